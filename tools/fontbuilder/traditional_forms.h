#pragma once
// The traditional form of a simplified character, by OpenCC's simplified-to-traditional mapping (s2t).

#include <memory>
#include <optional>
#include <string>

namespace tavelin::fontbuilder {

class TraditionalForms {
public:
    // OpenCC with its s2t data, or nullptr with the reason in error.
    static std::unique_ptr<TraditionalForms> Open(std::string &error);
    ~TraditionalForms();
    TraditionalForms(const TraditionalForms &) = delete;
    TraditionalForms &operator=(const TraditionalForms &) = delete;

    // The traditional form of ch taken on its own (OpenCC's first choice); ch itself when it has none.
    char32_t Of(char32_t ch) const;

private:
    explicit TraditionalForms(void *converter) : converter_(converter) {}
    void *converter_;
};

} // namespace tavelin::fontbuilder

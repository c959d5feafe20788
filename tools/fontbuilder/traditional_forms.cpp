/*
 * Wraps an OpenCC converter: Open loads it, Of sends one character through it as UTF-8, and the
 * destructor closes it.
 */
#include "traditional_forms.h"

#include <opencc.h>

#include "text/utf8.h"

namespace tavelin::fontbuilder {

std::unique_ptr<TraditionalForms> TraditionalForms::Open(std::string &error) {
    const opencc_t converter = opencc_open(OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD);
    // OpenCC signals a failed open with the handle -1, not with null.
    if (converter == reinterpret_cast<opencc_t>(-1)) {
        const char *reason = opencc_error();
        error = std::string("cannot load OpenCC's s2t mapping (package opencc)") + (reason ? ": " : "") +
                (reason ? reason : "");
        return nullptr;
    }
    return std::unique_ptr<TraditionalForms>(new TraditionalForms(converter));
}

TraditionalForms::~TraditionalForms() {
    opencc_close(static_cast<opencc_t>(converter_));
}

char32_t TraditionalForms::Of(char32_t ch) const {
    const std::string text = Utf8(ch);
    char *converted = opencc_convert_utf8(static_cast<opencc_t>(converter_), text.c_str(), text.size());
    if (!converted)
        return ch;
    const auto characters = CodePoints(converted);
    opencc_convert_utf8_free(converted);
    // A slot holds one character, so an empty result, a longer one or the replacement character
    // leaves ch as it was.
    return characters.size() == 1 && characters.front() != kReplacementCharacter ? characters.front() : ch;
}

} // namespace tavelin::fontbuilder

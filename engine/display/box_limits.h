#pragma once
// The box each string must fit, from a limits file: {"menu.*": "128x16", "alarm.text": "128x32"}.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/text_fit.h"

namespace tavelin {

struct BoxLimit {
    std::string pattern; // a key, or a pattern where * stands for any run of characters and ? for one
    FitBox box;
};

// The limits of a limits file's JSON text, in file order. False, with "line N: reason" in error, when
// it is not a JSON object of boxes.
bool ReadBoxLimits(std::string_view json, std::vector<BoxLimit> &limits, std::string &error);

// True when key matches the pattern as a whole.
bool KeyMatches(std::string_view pattern, std::string_view key);

// The box for a key: its own entry, else that of the longest pattern it matches (the most specific),
// else nothing.
std::optional<FitBox> BoxFor(const std::vector<BoxLimit> &limits, std::string_view key);

} // namespace tavelin

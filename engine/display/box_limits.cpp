/*
 * Reads box limits from JSON and picks the one that applies to a key. ReadBoxLimits turns each
 * string entry into a BoxLimit, and BoxFor searches that list with KeyMatches.
 */
#include "display/box_limits.h"

#include "text/json_strings.h"

namespace tavelin {

// Limits are appended as they are parsed, so after a false return the list may already hold the
// entries before the bad one.
bool ReadBoxLimits(std::string_view json, std::vector<BoxLimit> &limits, std::string &error) {
    std::vector<KeyedString> entries;
    if (!ReadJsonStrings(json, entries, error))
        return false;
    const auto start = json.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || json[start] != '{') {
        error = "line 1: the limits are a JSON object of \"key pattern\": \"WxH\"";
        return false;
    }
    for (const KeyedString &entry : entries) {
        const auto box = ParseFitBox(entry.text);
        if (!box) {
            error = "line " + std::to_string(entry.line) + ": " + entry.key + ": \"" + entry.text +
                    "\" is not a box WxH (e.g. \"128x16\")";
            return false;
        }
        limits.push_back({entry.key, *box});
    }
    return true;
}

bool KeyMatches(std::string_view pattern, std::string_view key) {
    // Greedy matching with one point to come back to: the last * seen.
    std::size_t p = 0, k = 0, star = std::string_view::npos, starKey = 0;
    while (k < key.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == key[k])) {
            ++p, ++k;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; its place and the key position are kept for a
            // retry.
            star = p++;
            starKey = k;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star takes one more character. For "a*c" and "abcc" it grows
            // to "b", then to "bc", and the match succeeds.
            p = star + 1;
            k = ++starKey;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::optional<FitBox> BoxFor(const std::vector<BoxLimit> &limits, std::string_view key) {
    const BoxLimit *best = nullptr;
    for (const BoxLimit &limit : limits) {
        // An exact key wins at once, wherever it stands in the list.
        if (limit.pattern == key)
            return limit.box;
        // Length counts the whole pattern, wildcards included: for "menu.file.open", "menu.file.*"
        // (11) beats "menu.*" (6). Among equal lengths the first in the list stays.
        if (KeyMatches(limit.pattern, key) && (!best || limit.pattern.size() > best->pattern.size()))
            best = &limit;
    }
    return best ? std::optional(best->box) : std::nullopt;
}

} // namespace tavelin

/*
 * Reads a gettext PO file line by line and collects its translated strings under keys built from
 * context and msgid. ReadPoStrings trims each line, has Unquote decode the quoted part and stores
 * it in the current Entry; field remembers which string a following bare quoted line extends.
 * Flush turns a finished entry into KeyedStrings and empties it, both when the next entry starts
 * and after the last line. The first error ends the read, and strings from entries already flushed
 * stay in the caller's vector.
 */
#include "text/po_strings.h"

#include <cctype>
#include <map>
#include <optional>

#include "text/utf8.h"

namespace tavelin {
namespace {

// Drops a trailing '\r' too, so files with CRLF line ends read like those with LF.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The text of one quoted string, escapes as C writes them; nothing when malformed.
std::optional<std::string> Unquote(std::string_view quoted, std::string &why) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        why = "a string in double quotes was expected";
        return std::nullopt;
    }
    std::string text;
    const std::string_view inside = quoted.substr(1, quoted.size() - 2);
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if (c == '"') {
            why = "a quote inside a string must be written \\\"";
            return std::nullopt;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // Reached by "abc\", whose last quote was taken as the closing one, leaving a lone
        // backslash inside.
        if (++i == inside.size()) {
            why = "the string ends inside an escape";
            return std::nullopt;
        }
        const char e = inside[i];
        static constexpr std::string_view kFrom = "ntr\"\\abfv?'";
        static constexpr std::string_view kTo = "\n\t\r\"\\\a\b\f\v?'";
        if (const auto at = kFrom.find(e); at != std::string_view::npos) {
            text += kTo[at];
        } else if (e >= '0' && e <= '7') {
            // Takes up to three octal digits: \101 gives 1, 8, 65, the letter A. The inner loop
            // leaves i one past the last digit, so it steps back for the outer ++i.
            int value = 0;
            for (int n = 0; n < 3 && i < inside.size() && inside[i] >= '0' && inside[i] <= '7'; ++n, ++i)
                value = value * 8 + (inside[i] - '0');
            --i;
            text += char(value & 0xFF);
        } else if (e == 'x') {
            // Looks one character ahead, so i rests on the last digit taken. \xC3 gives 12, then
            // 195; a third hex digit would be ordinary text.
            int value = 0, digits = 0;
            while (i + 1 < inside.size() && std::isxdigit(static_cast<unsigned char>(inside[i + 1])) && digits < 2) {
                const char d = inside[++i];
                value = value * 16 + (d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
                ++digits;
            }
            if (digits == 0) {
                why = "\\x needs a hex digit";
                return std::nullopt;
            }
            text += char(value);
        } else {
            why = std::string("unknown escape \\") + e;
            return std::nullopt;
        }
    }
    return text;
}

// One entry as it is read: its fields and the line of each msgstr.
struct Entry {
    std::optional<std::string> context;
    std::optional<std::string> id;
    std::map<int, std::pair<std::string, int>> translations; // plural index (-1: plain msgstr) -> text, line
    bool obsolete = false;
    bool plural = false;
    std::string pluralId; // read, never shown: the translations stand for it
};

void Flush(Entry &entry, std::vector<KeyedString> &strings) {
    // An empty msgid without a context marks the PO header, which is no text to show.
    const bool header = entry.id && entry.id->empty() && !entry.context;
    if (entry.id && !header && !entry.obsolete) {
        // The context keeps equal msgids apart, as in "menu|Open" and "file|Open".
        const std::string key = entry.context ? *entry.context + "|" + *entry.id : *entry.id;
        for (const auto &[index, translation] : entry.translations) {
            if (translation.first.empty())
                continue; // untranslated: the firmware shows the msgid
            strings.push_back(
                {index < 0 ? key : key + "[" + std::to_string(index) + "]", translation.first, translation.second});
        }
    }
    // The caller's field may now point at a destroyed string, so ReadPoStrings must set it anew
    // before the next continuation line.
    entry = {};
}

} // namespace

bool ReadPoStrings(std::string_view bytes, std::vector<KeyedString> &strings, std::string &error) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    Entry entry;
    // Points into entry. Map elements do not move when further plural forms are added, so it holds
    // until Flush.
    std::string *field = nullptr; // where a continuation line's string goes
    int lineNumber = 0;
    const auto fail = [&](std::string_view why) {
        error = "line " + std::to_string(lineNumber) + ": " + std::string(why);
        return false;
    };
    while (!bytes.empty()) {
        ++lineNumber;
        const std::size_t end = bytes.find('\n');
        std::string_view line = Trim(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!IsValidUtf8(line))
            return fail("not UTF-8 text");
        bool obsolete = false;
        if (line.starts_with("#~")) {
            // With the marker cut off, the rest is parsed like a live line, and its errors count
            // too; the flag later keeps the entry out of the result.
            obsolete = true;
            line = Trim(line.substr(2));
        } else if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.empty())
            continue;
        std::string why;
        if (line.front() == '"') {
            if (!field)
                return fail("a string that continues no msgid, msgstr or msgctxt");
            const auto text = Unquote(line, why);
            if (!text)
                return fail(why);
            // Octal and hex escapes can make any byte, so the decoded text is checked again. Each
            // quoted string must be valid by itself: a character cannot be split over two lines.
            if (!IsValidUtf8(*text))
                return fail("an escape makes a string that is not UTF-8");
            *field += *text;
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
        const auto text = Unquote(rest, why);
        if (!text)
            return fail(std::string(keyword) + ": " + why);
        if (!IsValidUtf8(*text))
            return fail("an escape makes a string that is not UTF-8");
        // msgctxt, or a msgid after a translation, starts the next entry.
        if (keyword == "msgctxt" || (keyword == "msgid" && (entry.id || !entry.translations.empty())))
            Flush(entry, strings);
        // Comes after Flush, so that the flag falls on the entry this line starts, not on the one
        // before.
        entry.obsolete = entry.obsolete || obsolete;
        if (keyword == "msgctxt") {
            field = &entry.context.emplace(*text);
        } else if (keyword == "msgid") {
            field = &entry.id.emplace(*text);
        } else if (keyword == "msgid_plural") {
            if (!entry.id)
                return fail("msgid_plural before msgid");
            entry.plural = true;
            field = &entry.pluralId;
        } else if (keyword == "msgstr" || (keyword.starts_with("msgstr[") && keyword.ends_with("]"))) {
            if (!entry.id)
                return fail(std::string(keyword) + " before msgid");
            int index = -1;
            if (keyword != "msgstr") {
                index = 0;
                // "msgstr[2]" has 9 characters, so substr(7, 1) gives "2". At most three digits
                // are allowed, which keeps index below 1000.
                const std::string_view digits = keyword.substr(7, keyword.size() - 8);
                if (digits.empty() || digits.size() > 3 ||
                    digits.find_first_not_of("0123456789") != std::string_view::npos)
                    return fail("bad plural index in " + std::string(keyword));
                for (const char d : digits)
                    index = index * 10 + (d - '0');
            }
            // Refuses a plain msgstr in a plural entry and msgstr[N] in any other, so msgid_plural
            // has to come before msgstr[N].
            if ((index < 0) == entry.plural)
                return fail(entry.plural ? "a plural entry needs msgstr[N]" : "msgstr[N] needs msgid_plural");
            if (entry.translations.contains(index))
                return fail("a second " + std::string(keyword) + " in one entry");
            field = &(entry.translations[index] = {*text, lineNumber}).first;
        } else {
            return fail("unknown keyword " + std::string(keyword.substr(0, 40)));
        }
    }
    // No keyword follows the last entry to flush it.
    Flush(entry, strings);
    return true;
}

} // namespace tavelin

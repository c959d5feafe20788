/*
 * Measures text in pixels and breaks it into lines, and reads and writes box sizes as text. Fit
 * collects the characters and widths of one paragraph at a time, up to a newline, and then cuts
 * them greedily into lines at the wrap width. Widths come from the first font that has the
 * character and are cached across calls, so one TextMeasure can serve many strings cheaply.
 */
#include "display/text_fit.h"

#include <algorithm>
#include <charconv>

#include "text/utf8.h"

namespace tavelin {
namespace {

// The parse must end exactly at the end of the digits, so "12px" is refused, and so are an empty
// string and a number too large for int.
std::optional<int> Pixels(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<FitBox> ParseFitBox(std::string_view text) {
    // "128x16" splits at 3 and the height starts at 4. The sign "×" takes more than one byte in
    // UTF-8, so it is searched for as a string and skipped by its own length.
    std::size_t split = text.find('x');
    std::size_t after = split + 1;
    if (split == std::string_view::npos) {
        split = text.find("×");
        after = split + std::string_view("×").size();
    }
    if (split == std::string_view::npos)
        return std::nullopt;
    const auto width = Pixels(text.substr(0, split));
    const auto height = Pixels(text.substr(after));
    if (!width || !height)
        return std::nullopt;
    return FitBox{*width, *height};
}

std::string FitBoxText(const FitBox &box) {
    return std::to_string(box.width) + "x" + std::to_string(box.height);
}

int TextFit::widest() const {
    int widest = 0;
    for (const FittedLine &line : lines)
        widest = std::max(widest, line.width);
    return widest;
}

TextMeasure::TextMeasure(std::vector<const GlyphSource *> fonts) : fonts_(std::move(fonts)) {
    lineHeight_ = fonts_.empty() ? 0 : fonts_.front()->cellSize();
}

TextMeasure::Measured TextMeasure::Measure(char32_t ch) {
    // Misses are cached like hits, so the fonts are searched once per character.
    if (const auto known = widths_.find(ch); known != widths_.end())
        return known->second;
    const bool half = IsHalfWidthAscii(ch);
    Measured measured{0, false};
    Glyph glyph;
    for (const GlyphSource *font : fonts_) {
        if (font->Find(ch, glyph) == LookupResult::GlyphFound) {
            measured = {glyph.width, true};
            break;
        }
    }
    if (!measured.found && !fonts_.empty()) // drawn as an empty box of its cell
        measured.width = half ? fonts_.front()->asciiFont().entry().width : fonts_.front()->cellSize();
    widths_.emplace(ch, measured);
    return measured;
}

TextFit TextMeasure::Fit(std::string_view utf8Text, int wrapWidth) {
    TextFit fit;
    fit.lineHeight = lineHeight_;
    std::vector<char32_t> chars;
    std::vector<int> widths;

    // One line from chars[from, to), its trailing spaces dropped.
    const auto emit = [&](std::size_t from, std::size_t to) {
        while (to > from && chars[to - 1] == U' ')
            --to;
        FittedLine line;
        for (std::size_t i = from; i < to; ++i) {
            line.text += Utf8(chars[i]);
            line.width += widths[i];
        }
        fit.lines.push_back(std::move(line));
    };
    // Breaks between hanzi, and after the spaces of Latin text.
    const auto canBreakBefore = [&](std::size_t i) {
        // A space never starts a line by a break, so a run of spaces stays at the end of the line
        // before, where emit drops it. In "ab cd" the only break is before "c". The caller must
        // pass i > 0.
        return chars[i] != U' ' &&
               (chars[i - 1] == U' ' || !IsHalfWidthAscii(chars[i - 1]) || !IsHalfWidthAscii(chars[i]));
    };
    const auto paragraph = [&] {
        if (wrapWidth <= 0) {
            emit(0, chars.size());
            return;
        }
        std::size_t lineStart = 0;
        std::size_t breakAt = 0; // the last place after lineStart where a new line may start; 0: none
        int width = 0;           // of chars[lineStart, i)
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (i > lineStart && canBreakBefore(i))
                breakAt = i;
            // Spaces may hang past the edge: they draw nothing.
            if (chars[i] != U' ' && i > lineStart && width + widths[i] > wrapWidth) {
                // breakAt may be left over from an earlier line and counts only when past
                // lineStart. Otherwise the break falls before this character, and since i >
                // lineStart the line is not empty.
                const std::size_t next = breakAt > lineStart ? breakAt : i;
                emit(lineStart, next);
                lineStart = next;
                width = 0;
                // The characters carried over to the new line are measured again. With 8-pixel
                // letters and a width of 40, "ab cdefg" overflows at "e": "ab" is emitted and "cd"
                // carries over 16 pixels.
                for (std::size_t k = next; k < i; ++k)
                    width += widths[k];
                if (i > lineStart && width + widths[i] > wrapWidth) { // a word wider than the line
                    emit(lineStart, i);
                    lineStart = i;
                    width = 0;
                }
            }
            width += widths[i];
        }
        emit(lineStart, chars.size());
    };

    bool open = false; // a line has begun that is not yet emitted
    for (const char32_t ch : CodePoints(utf8Text)) {
        if (ch == U'\n') {
            paragraph();
            chars.clear(), widths.clear();
            open = false;
            continue;
        }
        // Set before control characters are dropped, so a lone tab still makes an empty line.
        // "a\n" gives one line, "a\n\nb" three, and an empty string none.
        open = true;
        if (ch < 0x20 || ch == 0x7F)
            continue;
        const Measured measured = Measure(ch);
        if (!measured.found && std::find(fit.missing.begin(), fit.missing.end(), ch) == fit.missing.end())
            fit.missing.push_back(ch);
        chars.push_back(ch);
        widths.push_back(measured.width);
    }
    if (open)
        paragraph();
    return fit;
}

} // namespace tavelin

/*
 * Walks a UTF-8 text once, with a byte cursor and a line counter, and feeds characters to a
 * CharacterSet. Plain text is taken whole; for C and assembler, ScanLiterals skips comments and
 * code and hands each quoted part to ScanLiteral or ScanRawString. Unescaped characters go through
 * TakeCharacter, the one place where malformed UTF-8 stops the run, so bad bytes in skipped code
 * pass unnoticed. With strings_ set, the same walk also builds whole strings, and two flags tell
 * whether a character belongs to one and whether the next literal continues it.
 */
#include "text/source_scanner.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "text/utf8.h"

namespace tavelin {
namespace {

// One character of UTF-8 at text[at]; its length in used. Nothing for a malformed sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t at, std::size_t &used) {
    // char may be signed; without the cast a byte such as 0xE6 would compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    used = 1;
    if (lead < 0x80)
        return lead;
    std::size_t extra = 0;
    char32_t ch = 0;
    char32_t lowest = 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, ch = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, ch = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, ch = lead & 0x07, lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    // at + extra is the index of the last byte needed, so a sequence cut off by the end of the
    // text is refused before it is read.
    if (at + extra >= text.size())
        return std::nullopt;
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        // Each trail byte adds six bits: E6 B8 A9 goes 0x6, 0x1B8, 0x6E29.
        ch = ch << 6 | (byte(at + i) & 0x3F);
    }
    // E0 80 AF would give 0x2F, below the 0x800 that three bytes must reach, and is refused as
    // overlong.
    if (ch < lowest || ch >= kCodePointLimit || (ch >= 0xD800 && ch <= 0xDFFF))
        return std::nullopt;
    used = extra + 1;
    return ch;
}

// The length of a line splice (a backslash and the line end after it, LF or CR LF) at text[at], or 0.
std::size_t SpliceLength(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '\\')
        return 0;
    if (at + 1 < text.size() && text[at + 1] == '\n')
        return 2;
    // A backslash before a lone CR is no splice: lines are counted by LF alone.
    if (at + 2 < text.size() && text[at + 1] == '\r' && text[at + 2] == '\n')
        return 3;
    return 0;
}

// Bytes from 0x80 up count, so a name with UTF-8 letters stays one word; digits count in first
// place too, so 0x1F is one word.
bool IsIdentifierByte(unsigned char c) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// Walks a UTF-8 source text, adding its characters: all of them, or those of the string and character
// literals of C or assembler code.
class SourceScanner {
public:
    // text and file are kept as views and set as a reference, so all three must outlive the
    // scanner.
    SourceScanner(CharacterSet &set, std::string_view text, std::string_view file, SourceLanguage language)
        : set_(set), text_(text), file_(file), language_(language) {}

    bool Run(std::string &error) {
        if (language_ == SourceLanguage::Text) {
            while (at_ < text_.size()) {
                if (!TakeCharacter(error))
                    return false;
            }
            return true;
        }
        return ScanLiterals(error);
    }

private:
    bool Assembler() const { return language_ == SourceLanguage::Assembler; }
    // Gives 0 past the end, so looking ahead needs no bounds check. A NUL byte in the text looks
    // the same, hence the separate tests of at_ in the loops.
    unsigned char Peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? static_cast<unsigned char>(text_[at_ + ahead]) : 0;
    }
    // For bytes that may be a line end; a bare ++at_ is used where the byte is known not to be LF.
    // The cursor must be inside the text.
    void Skip() {
        if (text_[at_] == '\n')
            ++line_;
        ++at_;
    }
    // Steps over a backslash that joins the next line to this one, as the compiler does first.
    bool SkipSplice() {
        const std::size_t length = SpliceLength(text_, at_);
        if (length == 0)
            return false;
        at_ += length;
        ++line_;
        return true;
    }
    std::string Where() const { return std::string(file_) + ":" + std::to_string(line_); }

    // Adds the character at the cursor and steps over it.
    bool TakeCharacter(std::string &error) {
        std::size_t used = 1;
        const auto ch = DecodeUtf8(text_, at_, used);
        if (!ch) {
            // The cursor has not moved, so the message names the line of the bad byte.
            error = Where() + ": not UTF-8 text";
            return false;
        }
        if (*ch == U'\n')
            ++line_;
        set_.Add(*ch, {std::string(file_), line_});
        // Does nothing outside a collected string, so plain text and character literals can share
        // this path.
        AddToString(*ch);
        at_ += used;
        return true;
    }

    // Comments are tested before quotes, so the apostrophe in "// don't" opens no literal.
    // lastWord is the word before the cursor with only blanks, line ends, splices or comments
    // between; it decides how a following quote is read.
    bool ScanLiterals(std::string &error) {
        bool lineStart = true;
        std::string_view lastWord;
        while (at_ < text_.size()) {
            const unsigned char c = Peek();
            if (c == '\n') {
                lineStart = true;
                Skip();
                continue;
            }
            // Blanks leave the state alone: an indented # still opens a directive, and literals on
            // successive lines still join.
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
                continue;
            }
            // lineStart is not set here, since the joined line goes on: a # after a splice in
            // mid-line is no directive.
            if (SkipSplice())
                continue;
            if (c == '/' && Peek(1) == '/') {
                SkipLineComment();
                continue;
            }
            if (c == '/' && Peek(1) == '*') {
                SkipBlockComment();
                continue;
            }
            // ";" comments in every assembler; "@ " in ARM's (8051's @R0 is an operand).
            if (Assembler() && (c == ';' || (c == '@' && (Peek(1) == ' ' || Peek(1) == '\t' || Peek(1) == '\n' ||
                                                          Peek(1) == '\r' || at_ + 1 == text_.size())))) {
                SkipToLineEnd();
                continue;
            }
            // A # further along the line is ordinary punctuation, so in MOV A,#'5' the literal is
            // still read.
            if (c == '#' && lineStart) {
                afterString_ = false;
                // "#include "x.h"" names a file, not a text of the firmware.
                ++at_;
                while (Peek() == ' ' || Peek() == '\t')
                    ++at_;
                const std::size_t start = at_;
                while (at_ < text_.size() && IsIdentifierByte(Peek()))
                    ++at_;
                const std::string_view directive = text_.substr(start, at_ - start);
                // Only directives that name a file lose the rest of their line. After any other,
                // scanning goes on behind the directive's word, so the "Hi" of #define TITLE "Hi"
                // is collected.
                if (directive == "include" || directive == "include_next" || directive == "import")
                    SkipLineComment();
                lineStart = false;
                continue;
            }
            lineStart = false;
            if (IsIdentifierByte(c)) {
                const std::size_t start = at_;
                while (at_ < text_.size() && IsIdentifierByte(Peek()))
                    ++at_;
                // The whole word is taken before the raw string test, so a name that merely ends
                // in R is not mistaken for a prefix.
                lastWord = text_.substr(start, at_ - start);
                afterString_ = false;
                // R"delim( ... )delim", with or without an encoding prefix.
                if (!Assembler() && Peek() == '"' && !lastWord.empty() && lastWord.back() == 'R' &&
                    (lastWord == "R" || lastWord == "u8R" || lastWord == "uR" || lastWord == "UR" ||
                     lastWord == "LR")) {
                    // Called before the scan, so that the key holds the line where the literal
                    // starts.
                    StartString();
                    if (!ScanRawString(error))
                        return false;
                    EndString(true);
                    lastWord = {};
                }
                continue;
            }
            if (c == '"' || c == '\'') {
                // extern "C" names a linkage and .include "x.inc" a file, not a text.
                const bool take = !(c == '"' && (lastWord == "extern" || (Assembler() && NamesAFile(lastWord))));
                if (take && c == '"')
                    StartString();
                if (!ScanLiteral(char(c), take, error))
                    return false;
                // A character literal or a skipped one breaks the chain, so a string after it
                // starts a new entry.
                EndString(c == '"' && take);
                lastWord = {};
                continue;
            }
            // Punctuation separates: "a", "b" stay two strings. The dot of .include also passes
            // here, which leaves lastWord as "include" without it.
            lastWord = {};
            afterString_ = false;
            ++at_;
        }
        return true;
    }

    // Compares in lower case, so INCLUDE and include both count. The unsigned char parameter
    // matters, as tolower is undefined for negative values.
    static bool NamesAFile(std::string_view word) {
        std::string lower(word);
        std::ranges::transform(lower, lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        return lower == "include" || lower == "incbin" || lower == "binary" || lower == "file";
    }

    // Ignores splices, unlike SkipLineComment: a backslash at the end of an assembler comment does
    // not extend it. The LF is left for ScanLiterals to count.
    void SkipToLineEnd() {
        while (at_ < text_.size() && Peek() != '\n')
            ++at_;
    }

    // Also skips the rest of an #include line. A splice carries on into the next line; the final
    // LF stays unread so that ScanLiterals sets lineStart.
    void SkipLineComment() {
        while (at_ < text_.size()) {
            if (SkipSplice())
                continue;
            if (Peek() == '\n')
                return;
            ++at_;
        }
    }

    void SkipBlockComment() {
        at_ += 2;
        while (at_ < text_.size() && !(Peek() == '*' && Peek(1) == '/'))
            Skip();
        at_ = std::min(at_ + 2, text_.size());
    }

    // A quoted literal from its opening quote; escapes give the character they stand for.
    bool ScanLiteral(char quote, bool take, std::string &error) {
        // Returns true at the closing quote, the line end or the end of the text; false means only
        // malformed UTF-8 in a literal that is taken.
        ++at_;
        while (at_ < text_.size()) {
            const unsigned char c = Peek();
            if (c == static_cast<unsigned char>(quote)) {
                ++at_;
                // 'it''s': assemblers write the quote twice inside its own literal.
                if (!Assembler() || Peek() != static_cast<unsigned char>(quote))
                    return true;
                // Only assembler gets here. In C the second quote opens the next literal, which
                // StartString joins to this one.
                if (take)
                    set_.Add(char32_t(quote), {std::string(file_), line_});
                ++at_;
                continue;
            }
            // The line end stays unread for ScanLiterals, so a stray apostrophe swallows no more
            // than the rest of its joined line.
            if (c == '\n' || (c == '\r' && Peek(1) == '\n')) // an unterminated literal ends with its line
                return true;
            // Must come before the escape test, which would otherwise take the splice's backslash.
            if (SkipSplice())
                continue;
            if (c == '\\') {
                // Read before Escape moves the cursor. Escape gives 0 for \n, so the set gets
                // nothing, while a whole string needs the line break.
                const bool newLine = Peek(1) == 'n';
                // Decoded even when nothing is taken, so that an escaped quote does not end the
                // literal.
                const char32_t ch = Escape();
                if (take && ch)
                    set_.Add(ch, {std::string(file_), line_});
                if (take)
                    AddToString(newLine ? U'\n' : ch);
                continue;
            }
            if (take) {
                if (!TakeCharacter(error))
                    return false;
            } else {
                // Going byte by byte cannot stop inside a character by mistake: UTF-8 trail bytes
                // never equal a quote or a backslash.
                ++at_;
            }
        }
        return true;
    }

    // Reads up to most digits. With fewer than least the result is nothing, but the digits read
    // stay consumed.
    std::optional<char32_t> HexDigits(std::size_t most, std::size_t least = 1) {
        char32_t value = 0;
        std::size_t count = 0;
        while (count < most) {
            const unsigned char d = Peek();
            const int digit = d >= '0' && d <= '9'   ? d - '0'
                              : d >= 'a' && d <= 'f' ? d - 'a' + 10
                              : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                     : -1;
            if (digit < 0)
                break;
            // Four bits a digit: the eight digits that callers ask for at most just fill 32 bits.
            value = value * 16 + char32_t(digit);
            ++at_, ++count;
        }
        if (count < least)
            return std::nullopt;
        return value;
    }

    // \uXXXX (and \UXXXXXXXX): a character, a surrogate pair joined, or nothing for a lone surrogate
    // or a value past U+10FFFF, which are named on standard error rather than collected.
    char32_t UniversalCharacter(bool longForm) {
        // The cursor is past the backslash and the u, so this is the backslash; the warning quotes
        // the escape from here.
        const std::size_t start = at_ - 2;
        const auto value = HexDigits(longForm ? 8 : 4, longForm ? 8 : 4);
        if (!value)
            return 0;
        char32_t ch = *value;
        if (ch >= 0xD800 && ch <= 0xDBFF && Peek() == '\\' && (Peek(1) == 'u' || Peek(1) == 'U')) {
            const std::size_t before = at_;
            const bool nextLong = Peek(1) == 'U';
            at_ += 2;
            const auto low = HexDigits(nextLong ? 8 : 4, nextLong ? 8 : 4);
            if (low && *low >= 0xDC00 && *low <= 0xDFFF)
                return 0x10000 + ((ch - 0xD800) << 10) + (*low - 0xDC00);
            at_ = before;
        }
        if ((ch >= 0xD800 && ch <= 0xDFFF) || ch >= kCodePointLimit) {
            set_.Warn(Where() + ": " + std::string(text_.substr(start, at_ - start)) +
                      (ch >= kCodePointLimit ? " is past U+10FFFF" : " is half of a surrogate pair, not a character") +
                      "; skipped");
            return 0;
        }
        return ch;
    }

    // The character an escape sequence stands for, 0 for a control character or a byte of no fixed meaning.
    char32_t Escape() {
        ++at_; // the backslash
        const unsigned char c = Peek();
        switch (c) {
        case '\\':
        case '"':
        case '\'':
        case '?':
            ++at_;
            // Being past the quote here keeps ScanLiteral from taking it as the closing one.
            return c;
        case 'x': {
            ++at_;
            const char32_t value = HexDigits(8).value_or(0);
            // Only printable ASCII counts: \x41 is A, while \xE6 is one byte of an encoding not
            // known here.
            return value >= 0x20 && value < 0x7F ? value : 0;
        }
        case 'u':
        case 'U':
            ++at_;
            return UniversalCharacter(c == 'U');
        default:
            if (c >= '0' && c <= '7') {
                char32_t value = 0;
                // At most three digits belong to the escape: \1012 is \101, value 65 or A,
                // followed by a plain 2.
                for (int count = 0; count < 3 && Peek() >= '0' && Peek() <= '7'; ++count, ++at_)
                    value = value * 8 + (Peek() - '0');
                return value >= 0x20 && value < 0x7F ? value : 0;
            }
            if (at_ < text_.size() && c != '\n' && c != '\r')
                ++at_; // \n \t \r and the like
            return 0;
        }
    }

    bool ScanRawString(std::string &error) {
        ++at_; // the quote
        const std::size_t open = text_.find('(', at_);
        if (open == std::string_view::npos) {
            at_ = text_.size();
            return true;
        }
        // With R"x(a)"b)x" the closing text is )x", so the )" inside does not end the literal.
        const std::string closing = ")" + std::string(text_.substr(at_, open - at_)) + "\"";
        const std::size_t close = text_.find(closing, open + 1);
        // A raw string that is never closed runs to the end of the text.
        const std::size_t end = close == std::string_view::npos ? text_.size() : close;
        at_ = open + 1;
        // No escapes or splices are decoded here; TakeCharacter counts the lines passed.
        while (at_ < end) {
            if (!TakeCharacter(error))
                return false;
        }
        at_ = std::min(end + closing.size(), text_.size());
        return true;
    }

    // Collecting whole strings (ScanSourceStrings): a literal right after another continues it.
    void StartString() {
        if (!strings_)
            return;
        // A continued literal adds no entry, so its text goes to the last one and the key keeps
        // the line of the first literal.
        if (!afterString_)
            strings_->push_back({std::string(file_) + ":" + std::to_string(line_), {}, line_});
        inString_ = true;
    }
    void EndString(bool wasString) {
        inString_ = false;
        // Stays set over blanks and comments, until ScanLiterals meets a word, a directive or
        // punctuation.
        afterString_ = wasString;
    }
    void AddToString(char32_t ch) {
        // A ch of 0 means that the escape gave no character. inString_ ensures that StartString
        // has left an entry for back().
        if (inString_ && strings_ && ch && !(ch >= 0xD800 && ch <= 0xDFFF)) // a lone surrogate escape is no character
            strings_->back().text += Utf8(ch);
    }

public:
    // Not owned; null turns the collecting of whole strings off. Set it before Run, since the
    // first literal already needs it.
    std::vector<KeyedString> *strings_ = nullptr;

private:
    bool inString_ = false;
    bool afterString_ = false;
    CharacterSet &set_;
    std::string_view text_;
    std::string_view file_;
    SourceLanguage language_;
    // A byte offset, not a count of characters.
    std::size_t at_ = 0;
    int line_ = 1;
};

} // namespace

namespace {
// Must be lower case: LanguageOfFile lowers the file's suffix before comparing.
constexpr std::string_view kCSuffixes[] = {".c",   ".h",   ".cc",  ".cpp", ".cxx", ".c++", ".hpp", ".hh",
                                           ".hxx", ".h++", ".inl", ".ipp", ".tpp", ".ino", ".def"};
// GNU as (.s, .sx and .S through cpp), Keil A51/A66, SDCC's asxxxx, IAR's AVR/MSP430/ARM, and include files.
constexpr std::string_view kAssemblerSuffixes[] = {".s",   ".sx",  ".asm", ".a51", ".s51", ".a66",
                                                   ".src", ".inc", ".mac", ".s90", ".s43", ".s79"};
} // namespace

std::span<const std::string_view> CSourceSuffixes() {
    return kCSuffixes;
}
std::span<const std::string_view> AssemblerSourceSuffixes() {
    return kAssemblerSuffixes;
}

// Only the last suffix counts: FONT.A51 is assembler, main.c.txt is plain text, and so is a name
// without a suffix.
SourceLanguage LanguageOfFile(const std::filesystem::path &path) {
    std::string suffix = path.extension().string();
    std::ranges::transform(suffix, suffix.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (std::ranges::find(kCSuffixes, suffix) != std::end(kCSuffixes))
        return SourceLanguage::C;
    if (std::ranges::find(kAssemblerSuffixes, suffix) != std::end(kAssemblerSuffixes))
        return SourceLanguage::Assembler;
    return SourceLanguage::Text;
}

bool ScanSource(CharacterSet &set, std::string_view text, std::string_view file, SourceLanguage language,
                std::string &error) {
    return SourceScanner(set, text, file, language).Run(error);
}

bool ScanSourceStrings(std::string_view text, std::string_view file, std::vector<KeyedString> &strings,
                       std::string &error) {
    // The scanner needs a set, but here its characters and its warnings are dropped; only strings
    // and error reach the caller.
    CharacterSet unused;
    SourceScanner scanner(unused, text, file, SourceLanguage::C);
    scanner.strings_ = &strings;
    return scanner.Run(error);
}

} // namespace tavelin

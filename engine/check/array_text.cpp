/*
 * Reads the bytes of glyph arrays out of pasted C or assembler source or a plain hex or decimal
 * dump. ReadArrayText runs the steps in order: IndexDataBlanker blanks code tables, constants and
 * functions, Tokenizer splits the rest into words, comments and separators, ModeOf decides from
 * the words how unmarked numbers are read, and Reader collects the bytes into pieces with a label
 * and a position. The pieces are then returned as they are or cut into glyphs of a given byte
 * count. The first error ends the reading, and no glyphs are returned with it.
 */
#include "check/array_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tavelin {
namespace {

enum class TokenKind {
    Word,      // a run of letters, digits, _ . $ (and a leading -), or of non-ASCII characters
    Comment,   // its text, trimmed
    Separator, // a brace, a preprocessor line, a blank line or a line that holds only comments
};

struct Token {
    TokenKind kind;
    // A view into the text given to the Tokenizer, so that text must outlive the tokens; empty for
    // a separator.
    std::string_view text;
    TextPosition at;
    bool nameContext = false; // a word followed by ':', '[', '=' or '(' names something
};

bool IsWordStart(char c) {
    // The cast matters: the cctype functions are undefined for negative values, which a plain char
    // above 0x7F can have. A $ can only start a word, as in $3F, and is not part of IsWordChar.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
}
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (IsSpace(text.back()) || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char &c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Splits a text into words, comments and separators, keeping line and column of each.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    std::vector<Token> Run() {
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (c == '\n') {
                EndLine();
                Advance();
            } else if (IsSpace(c)) {
                Advance();
            } else if (c == '#' && !lineContent_ && !lineComment_) {
                // A # opens a preprocessor line only when nothing but spaces stands before it on
                // the line; elsewhere it falls through to the last branch as plain content.
                Separator();
                SkipToLineEnd();
            } else if (Starts("//")) {
                const TextPosition at = here();
                const std::size_t start = i_ + 2;
                SkipToLineEnd();
                AddComment(text_.substr(start, i_ - start), at);
            } else if (Starts("/*")) {
                const TextPosition at = here();
                Advance(2);
                const std::size_t start = i_;
                while (i_ < text_.size() && !Starts("*/")) {
                    // Each line inside the comment is closed as it ends, so the comment's token
                    // belongs to the line on which the comment ends and can label the data after
                    // it.
                    if (text_[i_] == '\n')
                        EndLine();
                    Advance();
                }
                AddComment(text_.substr(start, i_ - start), at);
                Advance(2);
            } else if (c == ';') {
                // In assembler a ; starts a comment, so it is taken as C punctuation only when the
                // last significant character was a closing brace: }; is stepped over, while in DB
                // 3FH ; A the A becomes a comment.
                if (lastSignificant_ == '}') { // the end of a C declaration
                    lastSignificant_ = c;
                    Advance();
                    continue;
                }
                const TextPosition at = here();
                const std::size_t start = i_ + 1;
                SkipToLineEnd();
                AddComment(text_.substr(start, i_ - start), at);
            } else if (c == '"' || c == '\'') {
                // Text in quotes is stepped over, so digits in it are not read as bytes; a
                // backslash takes the next character with it, so an escaped quote does not end the
                // literal.
                Content(c);
                Advance();
                while (i_ < text_.size() && text_[i_] != c && text_[i_] != '\n')
                    Advance(text_[i_] == '\\' ? 2 : 1);
                Advance();
            } else if (c == '[') {
                // The bracket is stepped over whole, since the 32 in font[32] is a dimension and
                // would otherwise be read as a byte.
                Content(c);
                while (i_ < text_.size() && text_[i_] != ']') {
                    if (text_[i_] == '\n')
                        EndLine();
                    Advance();
                }
                Advance();
            } else if (c == '{' || c == '}') {
                Separator();
                Content(c);
                Advance();
            } else if (IsWordStart(c) || (c == '-' && i_ + 1 < text_.size() && std::isdigit(uchar(i_ + 1)))) {
                Word(IsWordChar);
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                Word([](char w) { return static_cast<unsigned char>(w) >= 0x80; });
            } else {
                Content(c);
                Advance();
            }
        }
        EndLine();
        return std::move(tokens_);
    }

private:
    unsigned char uchar(std::size_t k) const { return static_cast<unsigned char>(text_[k]); }
    TextPosition here() const { return {line_, column_}; }
    bool Starts(std::string_view s) const { return text_.substr(i_, s.size()) == s; }

    void Advance(std::size_t n = 1) {
        for (; n > 0 && i_ < text_.size(); --n) {
            if (text_[i_] == '\n') {
                ++line_;
                column_ = 1;
            } else if (i_ + 1 >= text_.size() || (uchar(i_ + 1) & 0xC0) != 0x80) {
                ++column_; // a character ends here (a multi-byte one at its last byte)
            }
            ++i_;
        }
    }

    void SkipToLineEnd() {
        while (i_ < text_.size() && text_[i_] != '\n')
            Advance();
    }

    void Content(char c) {
        lineContent_ = true;
        lastSignificant_ = c;
    }

    void Separator() { tokens_.push_back({TokenKind::Separator, {}, here()}); }

    void AddComment(std::string_view body, TextPosition at) {
        lineComment_ = true;
        tokens_.push_back({TokenKind::Comment, Trim(body), at});
    }

    template <typename Continues> void Word(Continues continues) {
        const TextPosition at = here();
        const std::size_t start = i_;
        Advance();
        while (i_ < text_.size() && continues(text_[i_]))
            Advance();
        Token token{TokenKind::Word, text_.substr(start, i_ - start), at};
        std::size_t k = i_;
        while (k < text_.size() && IsSpace(text_[k]))
            ++k;
        token.nameContext = k < text_.size() && std::string_view(":[=(").find(text_[k]) != std::string_view::npos;
        tokens_.push_back(token);
        Content(text_[i_ - 1]);
    }

    // The separator goes in front of the line's own tokens, at lineStart_, not behind them: a line
    // holding just // A becomes separator, comment A, so the glyph before it is closed first and A
    // stays for the next one. Callers run this before stepping over the line end, so here() is
    // still on the line being closed.
    void EndLine() {
        // A blank line, or one of comments only, separates glyphs; its comments then label the next one.
        if (!lineContent_)
            tokens_.insert(tokens_.begin() + std::ptrdiff_t(lineStart_), Token{TokenKind::Separator, {}, here()});
        lineContent_ = false;
        lineComment_ = false;
        lineStart_ = tokens_.size();
    }

    std::string_view text_;
    std::size_t i_ = 0;
    int line_ = 1;
    int column_ = 1;
    bool lineContent_ = false;
    bool lineComment_ = false;
    char lastSignificant_ = 0;
    std::vector<Token> tokens_;
    std::size_t lineStart_ = 0; // first token of the current line
};

constexpr std::array<std::string_view, 10> kDataWords{"db",   "defb", ".db",  ".byte", "byte",
                                                      "dc.b", "fcb",  ".dcb", "dcb",   ".data8"};
// Words of a C declaration that are not its name.
constexpr std::array<std::string_view, 20> kDeclarationWords{
    "const", "static", "unsigned", "signed", "char",  "int",    "short", "long",    "uint8_t", "int8_t",
    "u8",    "uchar",  "progmem",  "code",   "xdata", "__code", "flash", "__flash", "extern",  "volatile"};

bool IsDataWord(std::string_view word) {
    const std::string lower = Lower(word);
    return std::find(kDataWords.begin(), kDataWords.end(), lower) != kDataWords.end();
}
bool IsDeclarationWord(std::string_view word) {
    const std::string lower = Lower(word);
    return std::find(kDeclarationWords.begin(), kDeclarationWords.end(), lower) != kDeclarationWords.end();
}

bool AllOf(std::string_view text, bool (*is)(char)) {
    // An empty text fails, so 0xUL, where nothing is left after the suffix, is not taken for a
    // number.
    return !text.empty() && std::all_of(text.begin(), text.end(), is);
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBinaryDigit(char c) {
    return c == '0' || c == '1';
}

std::string_view WithoutCSuffix(std::string_view word) {
    // No hex digit is a u or an l, so no digit can be lost: 3FUL becomes 3F.
    while (!word.empty() && (word.back() == 'u' || word.back() == 'U' || word.back() == 'l' || word.back() == 'L'))
        word.remove_suffix(1);
    return word;
}

struct Marked {
    std::string_view digits;
    int radix;
};

// A number whose radix is written with it: 0x3F, 3Fh, $3F, 0b00111111.
std::optional<Marked> MarkedNumber(std::string_view word) {
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        const std::string_view digits = WithoutCSuffix(word.substr(2));
        if (AllOf(digits, IsHexDigit))
            return Marked{digits, 16};
    }
    // The test of the digits matters for 0BFh: it begins like a binary number, but Fh is not
    // binary, so it goes on to the h form below and yields BF.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'b' || word[1] == 'B') &&
        AllOf(WithoutCSuffix(word.substr(2)), IsBinaryDigit))
        return Marked{WithoutCSuffix(word.substr(2)), 2};
    // The h form must begin with a digit, as in assemblers: 0FFh is a number, FFh is a name.
    if (word.size() > 1 && IsDigit(word[0]) && (word.back() == 'h' || word.back() == 'H') &&
        AllOf(word.substr(0, word.size() - 1), IsHexDigit))
        return Marked{word.substr(0, word.size() - 1), 16};
    if (word.size() > 1 && word[0] == '$' && AllOf(word.substr(1), IsHexDigit))
        return Marked{word.substr(1), 16};
    return std::nullopt;
}

int DigitValue(char c) {
    if (IsDigit(c))
        return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// The value of digits in a radix, or 256 for anything above 255.
int ValueOf(std::string_view digits, int radix) {
    // Capping at each step keeps long runs of digits from overflowing: 1FF in radix 16 goes 1, 31,
    // 511 and is cut to 256, which AddValue then rejects.
    int value = 0;
    for (const char c : digits)
        value = std::min(256, value * radix + DigitValue(c));
    return value;
}

// How words without a radix mark are read. The Reader tests only for BareHex: Marked and Decimal
// are read alike, with plain digits taken as decimal.
enum class Mode { Marked, Decimal, BareHex };

bool IsBareHexWord(const Token &token) {
    // db and dcb consist of hex digits too, so the data words are excluded here to keep a
    // directive from being read as a byte; a word in name context, such as ab:, is a label.
    return AllOf(token.text, IsHexDigit) && !token.nameContext && !IsDataWord(token.text);
}

// Chooses one mode for the whole text, because a word alone can be ambiguous: 10 is sixteen in a
// hex dump and ten in a decimal list. The first marked number settles it at once; failing that, a
// name means decimal, and after that a hex letter means bare hex. With digits only, 00 10 20 is
// bare hex, while 0 16 255 (odd lengths) and 00,10,20 (a comma) are decimal.
Mode ModeOf(const std::vector<Token> &tokens, std::string_view text) {
    bool names = false;
    bool letters = false;
    bool twoDigitsEach = true;
    for (const Token &token : tokens) {
        if (token.kind != TokenKind::Word || IsDataWord(token.text))
            continue;
        if (MarkedNumber(token.text))
            return Mode::Marked;
        if (IsBareHexWord(token)) {
            letters = letters || !AllOf(token.text, IsDigit);
            twoDigitsEach = twoDigitsEach && token.text.size() % 2 == 0;
        } else if (!IsDigit(token.text[0]) && token.text[0] != '-') {
            names = true;
        }
    }
    if (names)
        return Mode::Decimal;
    if (letters)
        return Mode::BareHex;
    // Commas outside comments are hard to tell from commas inside them here; any comma means decimal.
    return twoDigitsEach && text.find(',') == std::string_view::npos ? Mode::BareHex : Mode::Decimal;
}

class Reader {
public:
    explicit Reader(Mode mode) : mode_(mode) {}

    std::optional<ArrayTextError> Read(const std::vector<Token> &tokens) {
        for (const Token &token : tokens) {
            switch (token.kind) {
            case TokenKind::Separator:
                Close();
                break;
            case TokenKind::Comment:
                // Only a comment met before the first byte of a piece can label it, and a later
                // one replaces an earlier one; just its first line is kept.
                if (current_.bytes.empty() && !token.text.empty())
                    label_ = Trim(token.text.substr(0, token.text.find('\n')));
                break;
            case TokenKind::Word:
                if (auto error = ReadWord(token))
                    return error;
                break;
            }
        }
        Close();
        return std::nullopt;
    }

    std::vector<ArrayGlyph> pieces;

private:
    std::optional<ArrayTextError> ReadWord(const Token &token) {
        const std::string_view word = token.text;
        if (IsDataWord(word))
            return std::nullopt;
        if (word[0] == '-')
            return ArrayTextError{token.at, "\"" + std::string(word) + "\" is negative, not a byte"};
        if (mode_ == Mode::BareHex && IsBareHexWord(token)) {
            // A word is a single digit or whole pairs: F is one byte, 003F80 gives 00, 3F and 80,
            // and 3F8 is refused because it does not split into pairs.
            if (word.size() > 2 && word.size() % 2 != 0)
                return ArrayTextError{token.at, "\"" + std::string(word) + "\" has an odd number of hex digits"};
            for (std::size_t k = 0; k < word.size(); k += 2)
                Add(std::uint8_t(ValueOf(word.substr(k, 2), 16)), {token.at.line, token.at.column + int(k)});
            return std::nullopt;
        }
        if (const auto marked = MarkedNumber(word))
            return AddValue(token, ValueOf(marked->digits, marked->radix));
        if (IsDigit(word[0])) {
            const std::string_view digits = WithoutCSuffix(word);
            if (AllOf(digits, IsDigit))
                return AddValue(token, ValueOf(digits, 10));
            std::string message = "\"" + std::string(word) + "\" is not a byte";
            if (AllOf(word, IsHexDigit))
                message += " (write hex as 0x" + std::string(word) + " or " + std::string(word) + "h)";
            return ArrayTextError{token.at, message};
        }
        // A name: a label or a declaration, which begins a new glyph.
        Close();
        // Declaration words leave label_ as it is, so in const unsigned char font[] PROGMEM the
        // label stays font.
        if (!IsDeclarationWord(word))
            label_ = std::string(word);
        return std::nullopt;
    }

    std::optional<ArrayTextError> AddValue(const Token &token, int value) {
        // ValueOf gives 256 for anything larger, so this one test catches every value that does
        // not fit a byte.
        if (value > 255)
            return ArrayTextError{token.at, "\"" + std::string(token.text) + "\" is above 255"};
        Add(std::uint8_t(value), token.at);
        return std::nullopt;
    }

    void Add(std::uint8_t byte, TextPosition at) {
        // The first byte fixes where the piece starts and which label it has; positions_ runs on
        // across the pieces and is not reset by Close.
        if (current_.bytes.empty()) {
            current_.at = at;
            current_.label = label_;
        }
        current_.bytes.push_back(byte);
        positions_.push_back(at);
    }

    void Close() {
        // Returns before clearing label_ when no byte has been read, so a label survives the brace
        // or separator between it and its data: after // A and an opening brace, the bytes still
        // get A.
        if (current_.bytes.empty())
            return;
        pieces.push_back(std::move(current_));
        current_ = {};
        label_.clear();
    }

    Mode mode_;
    ArrayGlyph current_;
    std::string label_;
    std::vector<TextPosition> positions_;

public:
    // Position of every byte read, in order: where a cut glyph starts.
    const std::vector<TextPosition> &positions() const { return positions_; }
};

// Words of data wider than a byte, and of constants, in C and in assemblers: such data is an index, not glyphs.
bool IsWideWord(std::string_view word) {
    static constexpr std::array<std::string_view, 22> kWide{
        "short", "int",   "long",  "uint16_t", "uint32_t", "int16_t", "int32_t", "wchar_t", "u16",    "u32",  "dw",
        "dd",    ".word", ".long", ".2byte",   ".4byte",   "defw",    "dc.w",    "dc.l",    ".short", ".int", ".hword"};
    return std::ranges::find(kWide, Lower(word)) != kWide.end();
}

bool IsConstantWord(std::string_view word) {
    const std::string lower = Lower(word);
    return lower == "equ" || lower == ".equ" || lower == ".set" || lower == "set" || lower == ".equiv";
}

// A generated table holds more than glyphs: sorted code arrays (wider than a byte, or named ..._codes),
// constants and lookup functions. Their text is blanked, line ends kept so that positions hold, before
// the glyphs are read; a pasted glyph array has none of them and is read as it is.
class IndexDataBlanker {
public:
    // out_ starts as a copy of equal length and Blank only overwrites characters, so an offset in
    // text_ is also valid in out_.
    explicit IndexDataBlanker(std::string_view text) : text_(text), out_(text) {}

    std::string Run() {
        BlankCBlocks();
        BlankAssemblerLines();
        return std::move(out_);
    }

private:
    void Blank(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < std::min(to, out_.size()); ++i)
            if (out_[i] != '\n')
                out_[i] = ' ';
    }

    // Steps over a comment or a literal at i; false when there is none.
    bool SkipInert(std::size_t &i) const {
        if (text_.substr(i, 2) == "//") {
            const std::size_t end = text_.find('\n', i);
            i = end == std::string_view::npos ? text_.size() : end;
            return true;
        }
        if (text_.substr(i, 2) == "/*") {
            const std::size_t end = text_.find("*/", i + 2);
            i = end == std::string_view::npos ? text_.size() : end + 2;
            return true;
        }
        if (text_[i] == '"') {
            ++i;
            while (i < text_.size() && text_[i] != '"' && text_[i] != '\n')
                i += text_[i] == '\\' ? 2 : 1;
            i = std::min(i + 1, text_.size());
            return true;
        }
        return false;
    }

    // The brace that closes the one at open, or the text's end.
    std::size_t Closing(std::size_t open) const {
        // Counts nested braces: in {{1},{2}} the depth goes 1, 2, 1, 2, 1, 0. The result is one
        // past the closing brace, so blanking up to it removes both outer braces.
        int depth = 0;
        for (std::size_t i = open; i < text_.size();) {
            if (SkipInert(i))
                continue;
            if (text_[i] == '{')
                ++depth;
            else if (text_[i] == '}' && --depth == 0)
                return i + 1;
            ++i;
        }
        return text_.size();
    }

    // Function bodies, and the initialisers of arrays of wide codes or named ..._codes.
    void BlankCBlocks() {
        std::string head; // the statement before a brace, comments and literals left out
        // head gathers the text since the last semicolon, brace or # line, so at an opening brace
        // it holds just the declaration before it. An index block is blanked and jumped over,
        // while any other brace is entered, so arrays nested in a namespace are examined as well.
        for (std::size_t i = 0; i < text_.size();) {
            if (SkipInert(i)) {
                head += ' ';
                continue;
            }
            const char c = text_[i];
            if (c == ';' || c == '}' || (c == '#' && (i == 0 || text_[i - 1] == '\n'))) {
                head.clear();
                if (c == '#') {
                    const std::size_t end = text_.find('\n', i);
                    i = end == std::string_view::npos ? text_.size() : end;
                    continue;
                }
            } else if (c == '{') {
                if (IsIndexHead(head)) {
                    const std::size_t close = Closing(i);
                    Blank(i, close);
                    i = close;
                    head.clear();
                    continue;
                }
                head.clear();
            } else {
                head += c;
            }
            ++i;
        }
    }

    static bool IsIndexHead(std::string_view head) {
        const std::string_view trimmed = Trim(head);
        if (trimmed.ends_with(')'))
            return true; // a function
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos)
            return false;
        const std::string_view declaration = trimmed.substr(0, equals);
        // The name is the last word before the first [ or, without one, before the =. For const
        // uint8_t gb_codes[94] = it is gb_codes.
        std::string_view name = declaration.substr(0, declaration.find('['));
        name = Trim(name);
        std::size_t start = name.size();
        while (start > 0 && IsWordChar(name[start - 1]))
            --start;
        if (name.substr(start).ends_with("_codes"))
            return true;
        // Whole words are compared, so uint16_t in static const uint16_t map[] marks the array,
        // while a name like point does not count as int.
        for (std::size_t i = 0; i < declaration.size();) {
            if (!IsWordChar(declaration[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < declaration.size() && IsWordChar(declaration[end]))
                ++end;
            if (IsWideWord(declaration.substr(i, end - i)))
                return true;
            i = end;
        }
        return false;
    }

    // DW and DD lines, EQU constants, and the data under a label named ..._codes.
    void BlankAssemblerLines() {
        // Stays set over the following lines until the next label decides anew, because the data
        // of one label may fill many lines.
        bool underCodes = false;
        for (std::size_t start = 0; start < out_.size();) {
            std::size_t end = out_.find('\n', start);
            if (end == std::string::npos)
                end = out_.size();
            const std::string_view line = std::string_view(out_).substr(start, end - start);
            // Only the text before the ; is examined and blanked, so a comment on the line stays
            // and can still label the next glyph.
            const std::string_view code = line.substr(0, line.find(';'));
            std::vector<std::string_view> words;
            for (std::size_t i = 0; i < code.size();) {
                if (!IsWordStart(code[i])) {
                    ++i;
                    continue;
                }
                std::size_t e = i + 1;
                while (e < code.size() && IsWordChar(code[e]))
                    ++e;
                words.push_back(code.substr(i, e - i));
                i = e;
            }
            std::size_t first = 0;    // the first word after a label
            std::size_t labelEnd = 0; // where the text after the label starts
            if (!words.empty()) {
                // words[0] is a view into code, so the difference of the data pointers gives its
                // offset; the colon must follow the word directly to make it a label.
                const std::size_t after = std::size_t(words[0].data() + words[0].size() - code.data());
                if (after < code.size() && code[after] == ':') {
                    underCodes = words[0].ends_with("_codes");
                    first = 1;
                    labelEnd = after + 1;
                }
            }
            const bool constant = std::ranges::any_of(words, IsConstantWord);
            const bool wide = first < words.size() && IsWideWord(words[first]);
            // From gb_codes: DW 0B0A1H just gb_codes: remains; a line without a label is blanked
            // from its start, as labelEnd is 0.
            if (constant || wide || (underCodes && first < words.size()))
                Blank(start + labelEnd, start + code.size());
            start = end + 1;
        }
    }

    std::string_view text_;
    std::string out_;
};

} // namespace

std::string ArrayTextError::text() const {
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + message;
}

ArrayText ReadArrayText(std::string_view original, std::size_t glyphByteCount) {
    // Kept in a named string because the tokens are views into it and are used until the Reader
    // has finished.
    const std::string blanked = IndexDataBlanker(original).Run();
    const std::string_view text = blanked;
    const std::vector<Token> tokens = Tokenizer(text).Run();
    Reader reader(ModeOf(tokens, text));
    if (auto error = reader.Read(tokens))
        return {{}, std::move(error)};
    if (reader.pieces.empty())
        return {{}, ArrayTextError{{1, 1}, "the text holds no bytes"}};
    if (glyphByteCount == 0)
        return {std::move(reader.pieces), std::nullopt};

    ArrayText out;
    std::size_t firstByte = 0;
    for (ArrayGlyph &piece : reader.pieces) {
        const std::size_t size = piece.bytes.size();
        // One piece that does not divide evenly fails the whole text, and the glyphs cut before it
        // are dropped: 40 bytes cannot be cut into 32-byte glyphs.
        if (size % glyphByteCount != 0)
            return {{},
                    ArrayTextError{piece.at, std::to_string(size) + " bytes from here, not a whole number of " +
                                                 std::to_string(glyphByteCount) + "-byte glyphs"}};
        for (std::size_t k = 0; k < size; k += glyphByteCount) {
            ArrayGlyph glyph;
            glyph.bytes.assign(piece.bytes.begin() + std::ptrdiff_t(k),
                               piece.bytes.begin() + std::ptrdiff_t(k + glyphByteCount));
            // Positions are kept per byte over the whole text, so the index is the bytes of the
            // earlier pieces plus k: after a first piece of 64 bytes, the second 32-byte glyph of
            // the next piece starts at index 64 + 32 = 96.
            glyph.at = reader.positions()[firstByte + k];
            if (k == 0)
                glyph.label = piece.label;
            out.glyphs.push_back(std::move(glyph));
        }
        firstByte += size;
    }
    return out;
}

} // namespace tavelin

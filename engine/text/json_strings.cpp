/*
 * Walks JSON text once by recursive descent and collects its string values without building a
 * tree. Value looks at the next character and hands over to Object, Array, String or Number, and
 * the first two call Value again. The methods share the position at_, the line count and one path
 * string, which containers extend before a value and cut back after it. On an error Fail stores
 * the reason and false runs straight up to Read, which adds the line number; strings collected
 * before that stay in the caller's vector.
 */
#include "text/json_strings.h"

#include "text/utf8.h"

namespace tavelin {
namespace {

// Deeper nesting than any translation file has; it keeps the recursion off the stack's end.
constexpr int kMostDepth = 200;

class JsonReader {
public:
    JsonReader(std::string_view text, std::vector<KeyedString> &strings) : text_(text), strings_(strings) {}

    bool Read(std::string &error) {
        if (text_.starts_with("\xEF\xBB\xBF"))
            at_ = 3;
        std::string path;
        // Blanks and line ends after the value are skipped first; anything else left over is an
        // error.
        const bool ok = Value(path, 0) && (SkipSpace(), at_ == text_.size() || Fail("text after the JSON value"));
        if (!ok)
            error = "line " + std::to_string(line_) + ": " + why_;
        return ok;
    }

private:
    bool Fail(std::string_view why) {
        why_ = why;
        return false;
    }
    // '\0' stands for the end of the text. A real NUL byte looks the same, but it matches nothing
    // the callers accept.
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void SkipSpace() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            // Lines can be counted here alone because String rejects raw newlines and no other
            // token contains one.
            if (c == '\n')
                ++line_;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++at_;
        }
    }
    bool Expect(char c) {
        SkipSpace();
        if (Peek() != c)
            return Fail(std::string("'") + c + "' expected");
        ++at_;
        return true;
    }

    bool Value(std::string &path, int depth) {
        // The top value has depth 0, so a value inside 200 containers is read and one inside 201
        // is refused.
        if (depth > kMostDepth)
            return Fail("nested too deeply");
        SkipSpace();
        const char c = Peek();
        if (c == '{')
            return Object(path, depth);
        if (c == '[')
            return Array(path, depth);
        if (c == '"') {
            const int line = line_;
            std::string text;
            if (!String(text))
                return false;
            strings_.push_back({path, std::move(text), line});
            return true;
        }
        for (const std::string_view word : {"true", "false", "null"}) {
            // A longer word such as nullx passes here, but the x left over then fails in the
            // caller, which wants a comma, a closing bracket or the end.
            if (text_.substr(at_).starts_with(word)) {
                at_ += word.size();
                return true;
            }
        }
        if (c == '-' || (c >= '0' && c <= '9'))
            return Number();
        return Fail(at_ == text_.size() ? "the text ends where a value was expected" : "a value was expected");
    }

    bool Object(std::string &path, int depth) {
        ++at_;
        SkipSpace();
        if (Peek() == '}') {
            ++at_;
            return true;
        }
        // The callers share path, so each member is added after base and cut off again. With path
        // "menu", the member "title" makes "menu.title", and resize(4) restores "menu".
        const std::size_t base = path.size();
        while (true) {
            SkipSpace();
            std::string name;
            if (Peek() != '"')
                return Fail("a member name in double quotes was expected");
            if (!String(name) || !Expect(':'))
                return false;
            if (base > 0)
                path += '.';
            path += name;
            if (!Value(path, depth + 1))
                return false;
            path.resize(base);
            SkipSpace();
            if (Peek() == ',') {
                // The loop now demands another name, so a comma before the closing brace is
                // refused.
                ++at_;
                continue;
            }
            return Expect('}');
        }
    }

    bool Array(std::string &path, int depth) {
        ++at_;
        SkipSpace();
        if (Peek() == ']') {
            ++at_;
            return true;
        }
        const std::size_t base = path.size();
        // An index needs no dot: "items" becomes "items[0]", then "items[1]".
        for (int index = 0;; ++index) {
            path += "[" + std::to_string(index) + "]";
            if (!Value(path, depth + 1))
                return false;
            path.resize(base);
            SkipSpace();
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            return Expect(']');
        }
    }

    bool Number() {
        const std::size_t start = at_;
        if (Peek() == '-')
            ++at_;
        const auto digits = [&] {
            const std::size_t first = at_;
            while (Peek() >= '0' && Peek() <= '9')
                ++at_;
            return at_ > first;
        };
        // A leading zero stands alone: for 01 the 1 is left over and the caller refuses it.
        if (Peek() == '0')
            ++at_;
        else if (!digits())
            return Fail("a number was expected");
        if (Peek() == '.' && (++at_, !digits()))
            return Fail("digits after the decimal point were expected");
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-')
                ++at_;
            if (!digits())
                return Fail("digits of the exponent were expected");
        }
        return at_ > start;
    }

    // Four hex digits of a \u escape.
    bool Hex4(char32_t &value) {
        value = 0;
        for (int n = 0; n < 4; ++n, ++at_) {
            const char d = Peek();
            const int digit = d >= '0' && d <= '9'   ? d - '0'
                              : d >= 'a' && d <= 'f' ? d - 'a' + 10
                              : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return Fail("\\u needs four hex digits");
            value = value * 16 + char32_t(digit);
        }
        return true;
    }

    bool String(std::string &text) {
        ++at_; // the opening quote
        const std::size_t start = at_;
        while (true) {
            if (at_ >= text_.size())
                return Fail("the text ends inside a string");
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"')
                break;
            if (c < 0x20)
                return Fail("a control character inside a string (write \\n)");
            if (c != '\\') {
                text += char(c);
                ++at_;
                continue;
            }
            ++at_;
            const char e = Peek();
            // At the end of the text this steps past it, but e is then '\0' and the unknown-escape
            // failure below ends the read before at_ is used again.
            ++at_;
            static constexpr std::string_view kFrom = "\"\\/bfnrt";
            static constexpr std::string_view kTo = "\"\\/\b\f\n\r\t";
            if (const auto k = kFrom.find(e); k != std::string_view::npos && e != '\0') {
                text += kTo[k];
                continue;
            }
            if (e != 'u')
                return Fail(std::string("unknown escape \\") + (e ? std::string(1, e) : std::string()));
            char32_t ch = 0;
            if (!Hex4(ch))
                return false;
            if (ch >= 0xD800 && ch <= 0xDBFF) { // a surrogate pair stands for one character
                char32_t low = 0;
                // The order matters: at_ moves on only after the character before it has matched.
                // Whatever fails here, the message speaks of a lone surrogate, replacing one that
                // Hex4 may have set.
                if (Peek() != '\\' || (++at_, Peek() != 'u') || (++at_, !Hex4(low)) || low < 0xDC00 || low > 0xDFFF)
                    return Fail("a lone surrogate in \\u escapes");
                ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
            } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
                return Fail("a lone surrogate in \\u escapes");
            }
            text += Utf8(ch);
        }
        if (!IsValidUtf8(text_.substr(start, at_ - start)))
            return Fail("not UTF-8 text");
        ++at_; // the closing quote
        return true;
    }

    std::string_view text_;
    std::vector<KeyedString> &strings_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::string why_;
};

} // namespace

bool ReadJsonStrings(std::string_view bytes, std::vector<KeyedString> &strings, std::string &error) {
    return JsonReader(bytes, strings).Read(error);
}

} // namespace tavelin

/*
 * Reads bitmap fonts in the BDF text format and the PCF binary format, gzipped or plain, into one
 * BitmapFont, and places their glyphs in square cells. ReadBitmapFont loads the bytes under a size
 * limit and picks the parser by the first bytes. Both parsers store rows alike: no padding between
 * rows, the leftmost pixel in bit 7, and bits past the width cleared, which PlaceInCell relies on.
 * File contents are checked before they are used as sizes or positions, and a failure returns
 * nothing with the reason in error.
 */
#include "font/bitmap_font.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <zlib.h>

namespace tavelin {
namespace {

constexpr std::uintmax_t kLargestFontFile = 64u << 20; // far above any bitmap font of one size

// The copy is upper-cased in place, so "iso10646" passes too. An empty registry does not, so a
// font that names none is refused.
bool IsUnicodeRegistry(std::string registry) {
    std::ranges::transform(registry, registry.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return registry == "ISO10646" || registry == "ISO8859";
}

// ---- BDF ----

std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into the line and live no longer than its text. The carriage return
    // counts as a separator, so files with CRLF line ends read the same.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        auto end = line.find_first_of(" \t\r", start);
        end = end == std::string_view::npos ? line.size() : end;
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// The whole word must be a number: "12a" returns false, though value has then already been set to
// 12. A number too large for int fails as well.
bool Number(std::string_view word, int &value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// Takes the rest of the whole line, not its second word, so a quoted value may hold spaces:
// CHARSET_REGISTRY "ISO10646" gives ISO10646. The line must begin with key, because key's length
// is cut off unchecked.
std::string Unquoted(std::string_view line, std::string_view key) {
    std::string_view value = line.substr(key.size());
    const auto start = value.find_first_not_of(" \t");
    value = start == std::string_view::npos ? std::string_view() : value.substr(start);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
        value.remove_suffix(1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hands out the text line by line without the line feeds, and counts the lines for error messages.
// The last line may lack its line feed.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool Next(std::string_view &line) {
        if (at_ >= text_.size())
            return false;
        auto end = text_.find('\n', at_);
        end = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(at_, end - at_);
        // This may point one past the end of the text; the test at the top of Next allows for it.
        at_ = end + 1;
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

// Metrics far outside any glyph are held just outside the limits, so that sums of them cannot overflow
// and the checks refuse them.
int Bounded(int value) {
    return std::clamp(value, -4 * kLargestBitmapGlyph, 4 * kLargestBitmapGlyph);
}

// Zero is allowed, so a glyph without ink can have an empty box. A negative size, as ParsePcf gets
// when right is less than left, is refused.
bool ValidBox(int width, int height) {
    return width >= 0 && height >= 0 && width <= kLargestBitmapGlyph && height <= kLargestBitmapGlyph;
}

// The pixel size from the ascent and descent when the file names none; false when they are unusable.
bool SettleSize(BitmapFont &font) {
    // Needs the final ascent and descent, so the parsers call it last. Without a named size,
    // ascent 14 and descent 2 give 16.
    if (font.pixelSize <= 0)
        font.pixelSize = font.ascent + font.descent;
    return font.pixelSize > 0 && font.pixelSize <= kLargestBitmapGlyph && font.ascent >= 0 && font.descent >= 0 &&
           font.ascent + font.descent <= kLargestBitmapGlyph;
}

} // namespace

// Reads the header lines in the outer loop and one whole glyph per STARTCHAR inside it. A null
// only keeps all glyphs that have a valid code; otherwise just the codes in the set are kept.
std::optional<BitmapFont> ParseBdf(std::string_view text, std::string &error, const std::set<char32_t> *only) {
    BitmapFont font;
    std::string registry;
    Lines lines(text);
    std::string_view line;
    // Returns nullopt so that callers can report and leave in one statement. The number is that of
    // the line read last.
    const auto fail = [&](std::string_view why) {
        error = "line " + std::to_string(lines.number()) + ": " + std::string(why);
        return std::nullopt;
    };
    if (!lines.Next(line) || !line.starts_with("STARTFONT"))
        return fail("not a BDF font (no STARTFONT)");
    // Kept from FONTBOUNDINGBOX as a fallback, for a font that gives neither ascent nor descent.
    int boxHeight = 0, boxBottom = 0;
    bool ended = false;
    while (!ended && lines.Next(line)) {
        const auto words = Words(line);
        if (words.empty())
            continue;
        const std::string_view key = words[0];
        // SIZE and PIXEL_SIZE set the same field, so whichever comes later in the file wins.
        if (key == "SIZE" && words.size() >= 2) {
            if (!Number(words[1], font.pixelSize))
                return fail("bad SIZE");
            font.pixelSize = Bounded(font.pixelSize);
        } else if (key == "FONTBOUNDINGBOX" && words.size() >= 5) {
            // The width and left edge are read just to check the line; nothing below uses them.
            int width = 0, left = 0;
            if (!Number(words[1], width) || !Number(words[2], boxHeight) || !Number(words[3], left) ||
                !Number(words[4], boxBottom))
                return fail("bad FONTBOUNDINGBOX");
        } else if (key == "PIXEL_SIZE" && words.size() >= 2) {
            if (!Number(words[1], font.pixelSize))
                return fail("bad PIXEL_SIZE");
            font.pixelSize = Bounded(font.pixelSize);
        } else if (key == "FONT_ASCENT" && words.size() >= 2) {
            if (!Number(words[1], font.ascent))
                return fail("bad FONT_ASCENT");
        } else if (key == "FONT_DESCENT" && words.size() >= 2) {
            if (!Number(words[1], font.descent))
                return fail("bad FONT_DESCENT");
        } else if (key == "CHARSET_REGISTRY") {
            registry = Unquoted(line, key);
        } else if (key == "ENDFONT") {
            ended = true;
        } else if (key == "STARTCHAR") {
            // The registry line must come before the first glyph, because codes are stored as
            // Unicode from here on.
            if (!IsUnicodeRegistry(registry))
                return fail("the font's characters are not indexed by Unicode (CHARSET_REGISTRY \"" + registry + "\")");
            // Stays -1 when the glyph has no ENCODING line; such a glyph is parsed but not stored.
            int encoding = -1;
            BitmapFontGlyph glyph;
            bool haveBox = false;
            // Reads the glyph's own header up to BITMAP. If the file ends first, the loop just
            // stops and one of the checks after it reports the failure.
            while (lines.Next(line)) {
                const auto charWords = Words(line);
                if (charWords.empty())
                    continue;
                if (charWords[0] == "ENCODING" && charWords.size() >= 2) {
                    if (!Number(charWords[1], encoding))
                        return fail("bad ENCODING");
                } else if (charWords[0] == "DWIDTH" && charWords.size() >= 2) {
                    if (!Number(charWords[1], glyph.advance))
                        return fail("bad DWIDTH");
                    glyph.advance = Bounded(glyph.advance);
                } else if (charWords[0] == "BBX" && charWords.size() >= 5) {
                    // The box is checked here, before its size is used to allocate the rows.
                    if (!Number(charWords[1], glyph.width) || !Number(charWords[2], glyph.height) ||
                        !Number(charWords[3], glyph.xOffset) || !Number(charWords[4], glyph.yOffset) ||
                        !ValidBox(glyph.width, glyph.height))
                        return fail("bad BBX");
                    glyph.xOffset = Bounded(glyph.xOffset);
                    glyph.yOffset = Bounded(glyph.yOffset);
                    haveBox = true;
                } else if (charWords[0] == "BITMAP") {
                    break;
                } else if (charWords[0] == "ENDCHAR" || charWords[0] == "STARTCHAR") {
                    return fail("a glyph without BITMAP");
                }
            }
            if (!haveBox)
                return fail("a glyph without BBX");
            const int rowBytes = (glyph.width + 7) / 8;
            // Zero-filled, so rows that are missing or too short come out blank. A width of 12
            // takes 2 bytes a row.
            glyph.rows.assign(std::size_t(rowBytes * glyph.height), 0);
            int row = 0;
            for (;;) {
                if (!lines.Next(line))
                    return fail("the file ends inside a glyph");
                const auto rowWords = Words(line);
                if (rowWords.empty())
                    continue;
                if (rowWords[0] == "ENDCHAR")
                    break;
                // Without this check an extra row would be written past the end of glyph.rows.
                if (row >= glyph.height)
                    return fail("more bitmap rows than BBX says");
                const std::string_view hex = rowWords[0];
                // Takes two digits per byte and stops at the row's width or the last full pair:
                // digits beyond the width are ignored, and so is an odd one at the end.
                for (int b = 0; b < rowBytes && std::size_t(2 * b + 1) < hex.size(); ++b) {
                    const int high = HexDigit(hex[std::size_t(2 * b)]), low = HexDigit(hex[std::size_t(2 * b + 1)]);
                    if (high < 0 || low < 0)
                        return fail("bad bitmap row");
                    glyph.rows[std::size_t(row * rowBytes + b)] = std::uint8_t(high << 4 | low);
                }
                // For a width of 12 the last byte is masked with 0xF0, which keeps pixels 8 to 11.
                if (glyph.width % 8 != 0 && rowBytes > 0) // bits past the width are not ink
                    glyph.rows[std::size_t(row * rowBytes + rowBytes - 1)] &=
                        std::uint8_t(0xFF << (8 - glyph.width % 8));
                ++row;
            }
            // Tested only after the glyph has been read to its end, so damage in an unwanted glyph
            // still fails the file. A repeated code replaces the earlier glyph.
            if (encoding >= 0 && encoding < 0x110000 && (!only || only->contains(char32_t(encoding)))) {
                if (font.glyphs.size() >= kMostBitmapGlyphs)
                    return fail("too many glyphs");
                font.glyphs[char32_t(encoding)] = std::move(glyph);
            }
        }
    }
    // A file cut off between two glyphs would otherwise pass as a smaller font.
    if (!ended)
        return fail("the file ends before ENDFONT");
    font.ascent = Bounded(font.ascent);
    font.descent = Bounded(font.descent);
    boxHeight = Bounded(boxHeight);
    boxBottom = Bounded(boxBottom);
    // The box's bottom is counted upwards from the baseline: a height of 16 with bottom -2 gives
    // ascent 14 and descent 2.
    if (font.ascent == 0 && font.descent == 0) {
        font.ascent = boxHeight + boxBottom;
        font.descent = -boxBottom;
    }
    if (!SettleSize(font))
        return fail("no usable pixel size, ascent and descent");
    return font;
}

// ---- PCF ----

namespace {

// Type numbers as they stand in the table of contents, one bit for each kind of table.
enum PcfTable : std::uint32_t {
    kPcfProperties = 1 << 0,
    kPcfAccelerators = 1 << 1,
    kPcfBdfAccelerators = 1 << 8,
    kPcfMetrics = 1 << 2,
    kPcfBitmaps = 1 << 3,
    kPcfEncodings = 1 << 5,
};
// Flags in a table's format word: the short form of the metrics, numbers with the high byte first,
// and pixels with the leftmost in the high bit.
constexpr std::uint32_t kPcfCompressedMetrics = 0x100;
constexpr std::uint32_t kPcfByteMsb = 1 << 2;
constexpr std::uint32_t kPcfBitMsb = 1 << 3;

// A bounds-checked reader of one table; every read past its end sets bad.
class PcfReader {
public:
    // The offset is tested first so that the subtraction cannot wrap round. A range outside the
    // file leaves the reader empty, and reads from it then give zeros.
    PcfReader(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
        if (offset <= bytes.size() && size <= bytes.size() - offset)
            bytes_ = bytes.subspan(offset, size);
        else
            bad = true;
    }
    // Must be the first read of a table. The format word itself is little-endian, and its flag
    // sets the byte order of the U32 and I16 calls that follow.
    std::uint32_t Format() {
        format_ = U32(false);
        return format_;
    }
    std::uint32_t U32() { return U32(format_ & kPcfByteMsb); }
    std::int32_t I32() { return std::int32_t(U32()); }
    std::int16_t I16() {
        std::uint8_t b[2]{};
        Take(b, 2);
        return std::int16_t(format_ & kPcfByteMsb ? b[0] << 8 | b[1] : b[1] << 8 | b[0]);
    }
    std::uint8_t U8() {
        std::uint8_t b = 0;
        Take(&b, 1);
        return b;
    }
    // The position counts from the start of the table, format word included. A position past the
    // end is held at the end, which keeps at_ within the table.
    void Seek(std::size_t at) {
        if (at > bytes_.size())
            bad = true;
        at_ = std::min(at, bytes_.size());
    }
    std::size_t at() const { return at_; }
    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(at_); }
    std::uint32_t format() const { return format_; }
    bool bad = false;

private:
    std::uint32_t U32(bool msb) {
        std::uint8_t b[4]{};
        Take(b, 4);
        // The byte moved into the top place is widened first, because shifting a plain int by 24
        // could reach its sign bit.
        return msb ? std::uint32_t(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]
                   : std::uint32_t(b[3]) << 24 | b[2] << 16 | b[1] << 8 | b[0];
    }
    void Take(std::uint8_t *into, std::size_t count) {
        // at_ is never past the end, so the subtraction cannot wrap. On a short read the caller's
        // zeroed buffer stays as it is, so callers may do several reads and test bad once.
        if (bytes_.size() - at_ < count) {
            bad = true;
            at_ = bytes_.size();
            return;
        }
        std::memcpy(into, bytes_.data() + at_, count);
        at_ += count;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::uint32_t format_ = 0;
};

// Distances from the glyph's origin on the baseline: the width is right - left and the height
// ascent + descent.
struct PcfMetric {
    int left, right, advance, ascent, descent;
};

// Swaps the halves, then the pairs, then neighbouring bits: 0x01 becomes 0x10, 0x40 and at last
// 0x80.
std::uint8_t ReverseBits(std::uint8_t b) {
    b = std::uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = std::uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return std::uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

} // namespace

bool IsPcf(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && bytes[0] == 1 && bytes[1] == 'f' && bytes[2] == 'c' && bytes[3] == 'p';
}

// The length test must come first, since std::equal reads as many bytes as kStart has.
bool IsBdf(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kStart = "STARTFONT";
    return bytes.size() >= kStart.size() && std::equal(kStart.begin(), kStart.end(), bytes.begin());
}

// Reads the table of contents, then the properties, metrics, bitmaps and encodings in that order,
// since the later steps use the earlier ones: an encoding names a glyph index, which picks both a
// metric and a bitmap offset.
std::optional<BitmapFont> ParsePcf(std::span<const std::uint8_t> bytes, std::string &error,
                                   const std::set<char32_t> *only) {
    const auto fail = [&](std::string_view why) {
        error = std::string(why);
        return std::nullopt;
    };
    if (!IsPcf(bytes))
        return fail("not a PCF font");
    // Format is not called on this reader, so its format stays 0 and the table of contents is read
    // as little-endian. IsPcf has made sure that there are 4 bytes to skip.
    PcfReader header(bytes, 4, bytes.size() - 4);
    const std::uint32_t tableCount = header.U32();
    if (header.bad || tableCount > 64)
        return fail("damaged PCF table of contents");
    struct Toc {
        std::uint32_t format = 0, size = 0, offset = 0;
        bool found = false;
    };
    // Looking up an absent type adds an entry with found = false, so the tests below need no
    // separate search. If a type is listed twice, the later entry holds.
    std::map<std::uint32_t, Toc> tables;
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        const std::uint32_t type = header.U32();
        Toc toc;
        toc.format = header.U32();
        toc.size = header.U32();
        toc.offset = header.U32();
        toc.found = true;
        tables[type] = toc;
    }
    if (header.bad)
        return fail("damaged PCF table of contents");
    // The accelerator tables are not required here; they serve only as a fallback for ascent and
    // descent.
    for (const std::uint32_t needed : {kPcfProperties, kPcfMetrics, kPcfBitmaps, kPcfEncodings}) {
        if (!tables[needed].found)
            return fail("a PCF table is missing");
    }
    const auto open = [&](std::uint32_t type) {
        PcfReader reader(bytes, tables[type].offset, tables[type].size);
        reader.Format();
        return reader;
    };

    BitmapFont font;
    std::string registry;
    {
        PcfReader props = open(kPcfProperties);
        const std::int32_t count = props.I32();
        if (props.bad || count < 0 || count > 4096)
            return fail("damaged PCF properties");
        struct Prop {
            std::int32_t name;
            bool isString;
            std::int32_t value;
        };
        // The strings come after all the records, so names can be resolved only once the whole
        // list has been read.
        std::vector<Prop> list;
        for (std::int32_t i = 0; i < count; ++i) {
            // Braces evaluate their items from left to right, which keeps the three reads in file
            // order.
            Prop prop{props.I32(), props.U8() != 0, props.I32()};
            list.push_back(prop);
        }
        // A record takes 9 bytes and the list is padded to a multiple of 4: 5 records take 45
        // bytes, and 4 - 1 = 3 more make 48.
        if (count & 3)
            props.Seek(props.at() + std::size_t(4 - (count & 3)));
        const std::int32_t stringSize = props.I32();
        if (props.bad || stringSize < 0 || std::size_t(stringSize) > props.Rest().size())
            return fail("damaged PCF properties");
        const auto strings = props.Rest().first(std::size_t(stringSize));
        // An offset outside the strings gives an empty text, and strnlen stops at the table's end
        // when the terminating zero is missing.
        const auto text = [&](std::int32_t at) {
            if (at < 0 || std::size_t(at) >= strings.size())
                return std::string();
            const auto *start = reinterpret_cast<const char *>(strings.data()) + at;
            return std::string(start, strnlen(start, strings.size() - std::size_t(at)));
        };
        // A property of the wrong kind, such as a PIXEL_SIZE given as a string, is ignored.
        for (const Prop &prop : list) {
            const std::string name = text(prop.name);
            if (name == "CHARSET_REGISTRY" && prop.isString)
                registry = text(prop.value);
            else if (name == "PIXEL_SIZE" && !prop.isString)
                font.pixelSize = Bounded(prop.value);
            else if (name == "FONT_ASCENT" && !prop.isString)
                font.ascent = Bounded(prop.value);
            else if (name == "FONT_DESCENT" && !prop.isString)
                font.descent = Bounded(prop.value);
        }
    }
    if (!IsUnicodeRegistry(registry))
        return fail("the font's characters are not indexed by Unicode (CHARSET_REGISTRY \"" + registry + "\")");
    // Fonts without FONT_ASCENT and FONT_DESCENT properties keep them in the accelerator table.
    for (const std::uint32_t type : {kPcfAccelerators, kPcfBdfAccelerators}) {
        // The first table that yields a positive sum wins; the second is then skipped.
        if (font.ascent + font.descent > 0 || !tables[type].found)
            continue;
        PcfReader accelerators = open(type);
        accelerators.Seek(accelerators.at() + 8); // eight flag bytes
        font.ascent = Bounded(accelerators.I32());
        font.descent = Bounded(accelerators.I32());
        if (accelerators.bad)
            return fail("damaged PCF accelerators");
    }

    std::vector<PcfMetric> metrics;
    {
        PcfReader reader = open(kPcfMetrics);
        const bool compressed = reader.format() & kPcfCompressedMetrics;
        // The short form has a 16-bit count, which is read as signed and cast back so that counts
        // above 32767 stay positive. The long form has a 32-bit count.
        const std::size_t count = compressed ? std::size_t(std::uint16_t(reader.I16())) : reader.U32();
        // The count is checked against the bytes really there, 5 or 12 a record, before memory is
        // reserved for it.
        if (reader.bad || count > kMostBitmapGlyphs || count * (compressed ? 5 : 12) > reader.Rest().size())
            return fail("damaged PCF metrics");
        metrics.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (compressed) {
                // Short metrics are bytes offset by 0x80, so 0x88 means 8 and 0x7E means -2. The
                // declarators are evaluated in order, so the reads follow the file.
                const int left = reader.U8() - 0x80, right = reader.U8() - 0x80, advance = reader.U8() - 0x80;
                const int ascent = reader.U8() - 0x80, descent = reader.U8() - 0x80;
                metrics.push_back({left, right, advance, ascent, descent});
            } else {
                const int left = reader.I16(), right = reader.I16(), advance = reader.I16();
                const int ascent = reader.I16(), descent = reader.I16();
                reader.I16(); // attributes
                metrics.push_back({left, right, advance, ascent, descent});
            }
        }
    }

    PcfReader bitmaps = open(kPcfBitmaps);
    const std::uint32_t bitmapFormat = bitmaps.format();
    // There must be one offset for each metric, as one index is used for both.
    const std::uint32_t bitmapCount = bitmaps.U32();
    if (bitmaps.bad || bitmapCount != metrics.size() || std::size_t(bitmapCount) * 4 > bitmaps.Rest().size())
        return fail("damaged PCF bitmaps");
    std::vector<std::uint32_t> offsets(bitmapCount);
    for (auto &offset : offsets)
        offset = bitmaps.U32();
    // The table states the size of its data for all four row paddings; the one that matches the
    // format's low two bits is the size of the data that follows.
    std::uint32_t sizes[4];
    for (auto &size : sizes)
        size = bitmaps.U32();
    const std::uint32_t pad = bitmapFormat & 3;
    const std::size_t dataSize = sizes[pad];
    if (bitmaps.bad || dataSize > bitmaps.Rest().size())
        return fail("damaged PCF bitmaps");
    const auto data = bitmaps.Rest().first(dataSize);
    // The padding code 0 to 3 means rows padded to 1, 2, 4 or 8 bytes. The scan unit below is
    // coded the same way in bits 4 and 5.
    const std::size_t rowPad = std::size_t(1) << pad;
    const std::size_t unit = std::size_t(1) << (bitmapFormat >> 4 & 3);
    const bool bitMsb = bitmapFormat & kPcfBitMsb;
    const bool byteMsb = bitmapFormat & kPcfByteMsb;

    // Copies one glyph into unpadded rows with the leftmost pixel in bit 7. Returns false when its
    // box is out of range or its rows would run past the bitmap data.
    const auto glyphOf = [&](std::size_t index, BitmapFontGlyph &glyph) {
        const PcfMetric &m = metrics[index];
        glyph.width = m.right - m.left;
        glyph.height = m.ascent + m.descent;
        if (!ValidBox(glyph.width, glyph.height))
            return false;
        glyph.xOffset = m.left;
        // The box's bottom edge relative to the baseline, counted upwards as in BDF: a descent of
        // 2 gives -2.
        glyph.yOffset = -m.descent;
        glyph.advance = m.advance;
        // Rounds the row up to the padding: a width of 12 needs 2 bytes, and with rows padded to 4
        // the stride is (2 + 3) & ~3 = 4.
        const std::size_t stride = ((std::size_t(glyph.width) + 7) / 8 + rowPad - 1) & ~(rowPad - 1);
        const std::size_t rowBytes = (std::size_t(glyph.width) + 7) / 8;
        const std::size_t start = offsets[index];
        if (start > data.size() || stride * std::size_t(glyph.height) > data.size() - start)
            return false;
        glyph.rows.assign(rowBytes * std::size_t(glyph.height), 0);
        for (std::size_t y = 0; y < std::size_t(glyph.height); ++y) {
            for (std::size_t b = 0; b < rowBytes; ++b) {
                std::size_t at = y * stride + b;
                // With a unit of 4, byte 5 is read from 4 + (3 - 1) = 6.
                if (byteMsb != bitMsb && unit > 1) // bytes swapped within each scan unit
                    at = at / unit * unit + (unit - 1 - at % unit);
                // A unit larger than the glyph's data can turn a position round to one beyond its
                // last row, so the swapped position is checked again.
                if (at >= stride * std::size_t(glyph.height))
                    return false;
                std::uint8_t byte = data[start + at];
                glyph.rows[y * rowBytes + b] = bitMsb ? byte : ReverseBits(byte);
            }
            if (glyph.width % 8 != 0)
                glyph.rows[y * rowBytes + rowBytes - 1] &= std::uint8_t(0xFF << (8 - glyph.width % 8));
        }
        return true;
    };

    PcfReader encodings = open(kPcfEncodings);
    // The table is a grid of glyph indexes: the row is the high byte of the code and the column
    // the low byte, so row 0x4E, column 0x00 is U+4E00.
    const int firstCol = encodings.I16(), lastCol = encodings.I16();
    const int firstRow = encodings.I16(), lastRow = encodings.I16();
    encodings.I16(); // the default character
    if (encodings.bad || firstCol < 0 || lastCol > 255 || firstRow < 0 || lastRow > 255 || firstCol > lastCol ||
        firstRow > lastRow)
        return fail("damaged PCF encodings");
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            // The index is read before any skip, because the cells lie one after another and a
            // missed read would shift all that follow. The cast turns the -1 of an empty cell back
            // into 0xFFFF.
            const std::uint16_t index = std::uint16_t(encodings.I16());
            if (encodings.bad)
                return fail("damaged PCF encodings");
            if (index == 0xFFFF)
                continue;
            if (index >= metrics.size())
                return fail("damaged PCF encodings");
            // Skipped before the bitmap is decoded, so unlike in ParseBdf a damaged glyph outside
            // the set goes unnoticed.
            if (only && !only->contains(char32_t(row << 8 | col)))
                continue;
            BitmapFontGlyph glyph;
            if (!glyphOf(index, glyph))
                return fail("damaged PCF glyph");
            font.glyphs[char32_t(row << 8 | col)] = std::move(glyph);
        }
    }
    if (!SettleSize(font))
        return fail("no usable pixel size, ascent and descent");
    return font;
}

namespace {

// The file's bytes, gunzipped when compressed; nothing when it is no regular file or cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFontBytes(const std::filesystem::path &path, std::size_t most,
                                                       std::string &error) {
    std::error_code code;
    // Tested before opening, since opening a pipe could block. The error code overloads keep the
    // file system calls from throwing.
    if (!std::filesystem::is_regular_file(path, code)) {
        error = std::filesystem::exists(path, code) ? "not a regular file" : "no such file";
        return std::nullopt;
    }
    // zlib passes files that are not gzipped through unchanged, so both kinds take the same path.
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        // The limit applies to the unpacked bytes, so a small file that unpacks to a huge one is
        // stopped early. The size is below most at this point, so at least 2 bytes are asked for,
        // and the result may hold one byte more than most.
        const int got = gzread(file, buffer, unsigned(std::min(sizeof buffer, most + 1 - bytes.size())));
        if (got < 0) {
            gzclose(file);
            error = "cannot be read";
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (bytes.size() >= most)
            break;
    }
    gzclose(file);
    if (bytes.size() > kLargestFontFile) {
        error = "too large for a bitmap font";
        return std::nullopt;
    }
    return bytes;
}

} // namespace

bool LooksLikeBitmapFont(const std::filesystem::path &path) {
    std::string error;
    // 16 bytes are enough for either signature, and a gzipped file is unpacked no further than its
    // first bytes.
    const auto start = ReadFontBytes(path, 16, error);
    return start && (IsPcf(*start) || IsBdf(*start));
}

std::optional<BitmapFont> ReadBitmapFont(const std::filesystem::path &path, std::string &error,
                                         const std::set<char32_t> *only) {
    // One byte above the limit is allowed in, so that ReadFontBytes can tell a file that is too
    // large from one that just fits.
    const auto bytes = ReadFontBytes(path, kLargestFontFile + 1, error);
    if (!bytes)
        return std::nullopt;
    if (IsPcf(*bytes))
        return ParsePcf(*bytes, error, only);
    // The view points into bytes, which lasts until the parser returns; the font keeps its own
    // copies of the rows.
    if (IsBdf(*bytes))
        return ParseBdf(std::string_view(reinterpret_cast<const char *>(bytes->data()), bytes->size()), error, only);
    error = "neither a BDF nor a PCF font";
    return std::nullopt;
}

// Places the glyph without scaling it; only the baseline is scaled to the cell, so fonts of
// another size still sit at a fitting height.
Glyph PlaceInCell(const BitmapFont &font, const BitmapFontGlyph &glyph, int cellSize) {
    Glyph cell(cellSize, cellSize);
    const int fontHeight = std::max(1, font.ascent + font.descent);
    // Half the divisor is added to round to the nearest row: ascent 13, descent 3 and a cell of 24
    // give (312 + 8) / 16 = 20.
    const int baseline = (font.ascent * cellSize + fontHeight / 2) / fontHeight; // rows above the baseline
    const int advance = glyph.advance > 0 ? glyph.advance : glyph.width;
    // A glyph that would stick out of the cell is moved back inside, as the font builder does.
    const auto inside = [&](int at, int size) {
        // A glyph larger than the cell is centred and loses both edges: 20 pixels in a cell of 16
        // start at -2. The test also keeps clamp's upper bound from falling below 0.
        return size > cellSize ? (cellSize - size) / 2 : std::clamp(at, 0, cellSize - size);
    };
    // The advance width is centred, not the ink: a cell of 16, an advance of 8 and an offset of 1
    // start at column 5.
    const int left = inside((cellSize - advance) / 2 + glyph.xOffset, glyph.width);
    // The glyph's top edge lies yOffset + height above the baseline: with baseline 14, offset -2
    // and height 16 it starts at row 0.
    const int top = inside(baseline - (glyph.yOffset + glyph.height), glyph.height);
    const int rowBytes = (glyph.width + 7) / 8;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const int r = top + y, c = left + x;
            // The range test drops the parts of an oversized glyph that stick out. Pixel x = 10 is
            // in byte 1 of its row, shifted down by 5.
            if (r >= 0 && r < cellSize && c >= 0 && c < cellSize &&
                (glyph.rows[std::size_t(y * rowBytes + x / 8)] >> (7 - x % 8) & 1))
                cell.setPixel(r, c, true);
        }
    }
    return cell;
}

} // namespace tavelin

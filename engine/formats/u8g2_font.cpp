#include "formats/u8g2_font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <numeric>
#include <limits>

#include "formats/bit_widths.h"
#include "formats/line_metrics.h"
#include "formats/u8g2_runs.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

constexpr std::size_t kHeaderSize = 23;
// Glyphs a jump table entry covers, as u8g2's own converter does: the last entry takes the remainder.
constexpr std::size_t kGlyphsPerJump = 101;
constexpr std::size_t kMaxGlyphBytes = 255; // the size byte of a glyph
constexpr int kMostGlyphSide = 255;         // the font's widest glyph and its line height are bytes

// A glyph in u8g2's terms: its ink box from the baseline, and where its runs of blank and ink pixels, row
// by row from the top of the box, lie in the font's list of runs.
struct Shape {
    char32_t ch = 0;
    int width = 0, height = 0, x = 0, y = 0, advance = 0;
    std::size_t firstRun = 0, runCount = 0;
};

std::span<const U8g2Run> RunsOf(const Shape &shape, const std::vector<U8g2Run> &runs) {
    return std::span(runs).subspan(shape.firstRun, shape.runCount);
}

// Bytes with their bits in the opposite order: the font's leftmost pixel, bit 7, as bit 0.
constexpr std::array<std::uint8_t, 256> kMirrored = [] {
    std::array<std::uint8_t, 256> mirrored{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned bit = 0; bit < 8; ++bit)
            mirrored[byte] |= std::uint8_t((byte >> bit & 1) << (7 - bit));
    }
    return mirrored;
}();

// The glyph's shape, its runs appended to runs and counted in tally.
Shape ShapeOf(const TableGlyph &glyph, int ascent, std::vector<U8g2Run> &runs, U8g2RunTally &tally) {
    Shape shape;
    shape.ch = glyph.ch;
    shape.advance = glyph.glyph.width;
    shape.firstRun = runs.size();
    const int rowBytes = glyph.glyph.rowBytes();
    const auto rowAt = [&](int r) { return glyph.glyph.rows.data() + std::size_t(r * rowBytes); };

    // Rows of up to 64 pixels as words, their first pixel bit 0: the ink box from their OR, the runs from
    // where a pixel differs from the one before.
    constexpr int kMostWordRows = 64;
    const bool asWords = rowBytes <= 8 && glyph.glyph.height <= kMostWordRows;
    std::array<std::uint64_t, kMostWordRows> words; // rows below the glyph's height are never read
    InkBox box;
    if (asWords) {
        std::uint64_t any = 0;
        box.top = glyph.glyph.height;
        for (int r = 0; r < glyph.glyph.height; ++r) {
            std::uint64_t word = 0;
            for (int b = 0; b < rowBytes; ++b)
                word |= std::uint64_t(kMirrored[rowAt(r)[b]]) << (8 * b);
            words[std::size_t(r)] = word;
            if (word != 0) {
                box.top = std::min(box.top, r);
                box.bottom = r;
                any |= word;
            }
        }
        box.left = std::countr_zero(any);
        box.right = 63 - std::countl_zero(any);
    } else {
        box = GlyphInkBox(glyph.glyph);
    }
    if (box.empty()) {
        tally.AddGlyph({});
        return shape;
    }
    shape.width = box.width();
    shape.height = box.height();
    shape.x = box.left;
    shape.y = ascent - 1 - box.bottom;
    if (asWords) {
        // The box's rows one after another as one string of bits, its first pixel bit 0 of the first word:
        // runs go on across rows as u8g2 counts them. A run ends where a pixel differs from the one before
        // (blank before the first): those places are the set bits of the string XOR itself moved by one.
        const std::size_t width = std::size_t(shape.width), area = width * std::size_t(shape.height);
        const std::size_t wordCount = (area + 63) / 64;
        std::array<std::uint64_t, kMostWordRows + 1> stream;
        std::fill_n(stream.begin(), wordCount + 1, 0);
        for (std::size_t r = 0, at = 0; r < std::size_t(shape.height); ++r, at += width) {
            const std::uint64_t row = words[std::size_t(box.top) + r] >> box.left;
            stream[at / 64] |= row << (at % 64);
            stream[at / 64 + 1] |= at % 64 == 0 ? 0 : row >> (64 - at % 64);
        }
        std::array<std::uint32_t, kMostWordRows * kMostWordRows> changes; // at most one a pixel
        std::size_t changeCount = 0;
        std::uint64_t before = 0; // the pixel before a word's first
        for (std::size_t w = 0; w < wordCount; ++w) {
            std::uint64_t differ = stream[w] ^ (stream[w] << 1 | before);
            before = stream[w] >> 63;
            if (w + 1 == wordCount && area % 64 != 0)
                differ &= (std::uint64_t(1) << (area % 64)) - 1; // not the blank past the box
            for (; differ != 0; differ &= differ - 1)
                changes[changeCount++] = std::uint32_t(w * 64 + std::size_t(std::countr_zero(differ)));
        }
        // Blank to ink, ink to blank, and so on: each run from one blank-to-ink change to the next, the
        // last to the box's end, with no ink when the box ends blank.
        std::array<U8g2Run, kMostWordRows * kMostWordRows / 2 + 1> found;
        std::size_t count = 0;
        const auto run = [&](std::uint32_t zeros, std::uint32_t ones) {
            found[count++] = {std::uint16_t(zeros), std::uint16_t(ones)};
        };
        std::uint32_t runStart = 0;
        for (std::size_t c = 0; c + 1 < changeCount; c += 2) {
            run(changes[c] - runStart, changes[c + 1] - changes[c]);
            runStart = changes[c + 1];
        }
        if (changeCount % 2 != 0)
            run(changes[changeCount - 1] - runStart, std::uint32_t(area) - changes[changeCount - 1]);
        else
            run(std::uint32_t(area) - runStart, 0);
        runs.insert(runs.end(), found.begin(), found.begin() + std::ptrdiff_t(count));
    } else {
        U8g2Run run{};
        for (int r = box.top; r <= box.bottom; ++r) {
            for (int c = box.left; c <= box.right; ++c) {
                if (rowAt(r)[c >> 3] & (0x80 >> (c & 7))) {
                    ++run.ones;
                    continue;
                }
                if (run.ones != 0) {
                    runs.push_back(run);
                    run = {};
                }
                ++run.zeros;
            }
        }
        runs.push_back(run);
    }
    shape.runCount = runs.size() - shape.firstRun;
    tally.AddGlyph(RunsOf(shape, runs), std::uint32_t(shape.width * shape.height));
    return shape;
}

struct FieldBits {
    unsigned width = 1, height = 1, x = 1, y = 1, advance = 1;
    U8g2RunWidths runs;
};

std::size_t HeaderBits(const FieldBits &bits) {
    return bits.width + bits.height + bits.x + bits.y + bits.advance;
}

std::size_t EncodingBytes(char32_t ch) {
    return ch <= 0xFF ? 1 : 2;
}

std::size_t EncodedSize(const Shape &shape, const std::vector<U8g2Run> &runs, const FieldBits &bits) {
    return EncodingBytes(shape.ch) + 1 + (HeaderBits(bits) + U8g2RunBits(RunsOf(shape, runs), bits.runs) + 7) / 8;
}

// Every pair of run field widths u8g2 allows, in the order the choices below try them.
template <typename Visit> void ForEachRunWidths(Visit visit) {
    for (unsigned zeros = kU8g2MinRunBits; zeros <= kU8g2MaxZeroBits; ++zeros) {
        for (unsigned ones = kU8g2MinRunBits; ones <= kU8g2MaxOneBits; ++ones)
            visit(U8g2RunWidths{zeros, ones});
    }
}

// The run field widths that make the font smallest with every glyph in its 255 bytes, by trying
// each pair of widths on every glyph.
FieldBits ChooseRunBitsGlyphByGlyph(const std::vector<Shape> &shapes, const std::vector<U8g2Run> &runs,
                                    FieldBits bits) {
    std::size_t best = std::numeric_limits<std::size_t>::max();
    std::size_t bestOversized = std::numeric_limits<std::size_t>::max();
    FieldBits chosen = bits;
    ForEachRunWidths([&](U8g2RunWidths widths) {
        bits.runs = widths;
        std::size_t total = 0, oversized = 0;
        for (const Shape &shape : shapes) {
            const std::size_t size = EncodedSize(shape, runs, bits);
            total += size;
            oversized += size > kMaxGlyphBytes;
        }
        if (oversized < bestOversized || (oversized == bestOversized && total < best)) {
            best = total;
            bestOversized = oversized;
            chosen = bits;
        }
    });
    return chosen;
}

// The same choice, as u8g2's converter makes it, by the total bits of all runs.
FieldBits ChooseRunBits(const U8g2RunTally &tally, FieldBits bits) {
    std::size_t best = std::numeric_limits<std::size_t>::max();
    ForEachRunWidths([&](U8g2RunWidths widths) {
        const std::size_t total = tally.Bits(widths);
        if (total < best) {
            best = total;
            bits.runs = widths;
        }
    });
    return bits;
}

void PutGlyph(const Shape &shape, const std::vector<U8g2Run> &runs, const FieldBits &bits,
              const U8g2RunWriter &runWriter, std::vector<std::uint8_t> &out) {
    if (shape.ch > 0xFF)
        out.push_back(std::uint8_t(shape.ch >> 8));
    out.push_back(std::uint8_t(shape.ch));
    const std::size_t sizeAt = out.size() - EncodingBytes(shape.ch);
    out.push_back(0);
    U8g2BitWriter writer(out);
    writer.Put(bits.width, unsigned(shape.width));
    writer.Put(bits.height, unsigned(shape.height));
    writer.Put(bits.x, unsigned(shape.x + (1 << (bits.x - 1))));
    writer.Put(bits.y, unsigned(shape.y + (1 << (bits.y - 1))));
    writer.Put(bits.advance, unsigned(shape.advance + (1 << (bits.advance - 1))));
    runWriter.Put(RunsOf(shape, runs), writer);
    writer.Finish();
    out[sizeAt + EncodingBytes(shape.ch)] = std::uint8_t(out.size() - sizeAt);
}

void PutWord(std::vector<std::uint8_t> &bytes, std::size_t at, std::size_t value) {
    bytes[at] = std::uint8_t(value >> 8);
    bytes[at + 1] = std::uint8_t(value);
}

// "'温' U+6E29", a piece at a time.
template <typename Put> void PutLabel(char32_t ch, Put put) {
    put("'");
    put(Utf8(ch));
    put("' ");
    put(CodePointName(ch));
}

std::string CommentSafe(std::string text) {
    for (std::size_t at; (at = text.find("*/")) != std::string::npos;)
        text.replace(at, 2, "* /");
    std::ranges::replace(text, '\n', ' ');
    return text;
}

std::string Upper(std::string_view name) {
    std::string upper(name);
    for (char &c : upper)
        c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    return upper;
}

} // namespace

U8g2Font MakeU8g2Font(const GlyphTable &table) {
    U8g2Font font;
    const LineMetrics line = TableLineMetrics(table);
    std::vector<Shape> shapes;
    std::vector<U8g2Run> runs;
    U8g2RunTally tally;
    shapes.reserve(table.ascii.size() + table.glyphs.size());
    runs.reserve(table.ascii.size() * std::size_t(table.asciiHeight) +
                 table.glyphs.size() * std::size_t(table.height) * 3);
    for (const auto *glyphs : {&table.ascii, &table.glyphs}) {
        for (const TableGlyph &glyph : *glyphs) {
            if (glyph.ch > 0xFFFF || glyph.glyph.width > kMostGlyphSide || glyph.glyph.height > kMostGlyphSide)
                font.leftOut.push_back(glyph.ch);
            else
                shapes.push_back(ShapeOf(glyph, line.ascent, runs, tally));
        }
    }
    if (!std::ranges::is_sorted(shapes, {}, &Shape::ch)) // by Unicode already, unless indexed by GB2312
        std::ranges::sort(shapes, {}, &Shape::ch);

    FieldBits bits;
    int widest = 0, tallest = 0, lowX = 0, highX = 0, lowY = 0, highY = 0, lowAdvance = 0, highAdvance = 0;
    for (const Shape &shape : shapes) {
        widest = std::max(widest, shape.width);
        tallest = std::max(tallest, shape.height);
        lowX = std::min(lowX, shape.x), highX = std::max(highX, shape.x);
        lowY = std::min(lowY, shape.y), highY = std::max(highY, shape.y);
        lowAdvance = std::min(lowAdvance, shape.advance), highAdvance = std::max(highAdvance, shape.advance);
    }
    bits.width = unsigned(UnsignedBits(widest));
    bits.height = unsigned(UnsignedBits(tallest));
    bits.x = unsigned(SignedBits(lowX, highX));
    bits.y = unsigned(SignedBits(lowY, highY));
    bits.advance = unsigned(SignedBits(lowAdvance, highAdvance));
    bits = ChooseRunBits(tally, bits);
    // Every pair covers a pixel at least, so a small glyph needs no exact count.
    const auto oversized = [&](const Shape &shape) {
        const std::size_t mostBits =
            HeaderBits(bits) + std::size_t(shape.width * shape.height) * (bits.runs.zeros + bits.runs.ones + 1) + 1;
        return EncodingBytes(shape.ch) + 1 + (mostBits + 7) / 8 > kMaxGlyphBytes &&
               EncodedSize(shape, runs, bits) > kMaxGlyphBytes;
    };
    if (std::ranges::any_of(shapes, oversized)) {
        // Smallest by bits leaves some glyph over its 255 bytes: take the widths that leave out fewest.
        bits = ChooseRunBitsGlyphByGlyph(shapes, runs, bits);
        std::erase_if(shapes, [&](const Shape &shape) {
            const bool over = oversized(shape);
            if (over)
                font.leftOut.push_back(shape.ch);
            return over;
        });
    }
    std::ranges::sort(font.leftOut);
    font.bitsPerZeroRun = int(bits.runs.zeros);
    font.bitsPerOneRun = int(bits.runs.ones);

    // The reference heights u8g2 positions text by: the ink tops of 'A' (or '1') and '(' and the
    // bottoms of 'g' and '('; the line's own where the table has not got them.
    const auto find = [&](char32_t ch) {
        const auto found = std::ranges::find(shapes, ch, &Shape::ch);
        return found != shapes.end() && found->height > 0 ? &*found : nullptr;
    };
    const Shape *capital = find(U'A') ? find(U'A') : find(U'1');
    const Shape *descender = find(U'g');
    const Shape *paren = find(U'(');
    const int ascentA = capital ? capital->height + capital->y : line.ascent;
    const int descentG = descender ? descender->y : -line.descent;

    std::vector<std::uint8_t> &out = font.bytes;
    out = {std::uint8_t(std::min<std::size_t>(shapes.size(), 255)),
           0, // proportional: each glyph in its ink box
           std::uint8_t(bits.runs.zeros),
           std::uint8_t(bits.runs.ones),
           std::uint8_t(bits.width),
           std::uint8_t(bits.height),
           std::uint8_t(bits.x),
           std::uint8_t(bits.y),
           std::uint8_t(bits.advance),
           std::uint8_t(std::max({table.width, table.asciiWidth})),
           std::uint8_t(line.height),
           0,
           std::uint8_t(-line.descent),
           std::uint8_t(ascentA),
           std::uint8_t(descentG),
           std::uint8_t(paren ? paren->height + paren->y : ascentA),
           std::uint8_t(paren ? paren->y : descentG),
           0,
           0,
           0,
           0,
           0,
           0};
    // Room for every glyph at once, the whole font being known by now: encodings, sizes and headers
    // beside the runs' bits, which the tally counted.
    out.reserve(kHeaderSize + 8 + (tally.Bits(bits.runs) + 7) / 8 + shapes.size() * (4 + (HeaderBits(bits) + 7) / 8) +
                4 * (shapes.size() / kGlyphsPerJump + 1));
    font.pieces.reserve(shapes.size() + 4);
    font.pieces.push_back({0, 0, "header"});
    const U8g2RunWriter runWriter(bits.runs);

    const auto firstWide = std::ranges::find_if(shapes, [](const Shape &shape) { return shape.ch > 0xFF; });
    for (auto shape = shapes.begin(); shape != firstWide; ++shape) {
        if (shape->ch == U'A')
            PutWord(out, 17, out.size() - kHeaderSize);
        if (shape->ch == U'a')
            PutWord(out, 19, out.size() - kHeaderSize);
        font.pieces.push_back({out.size(), shape->ch, {}});
        PutGlyph(*shape, runs, bits, runWriter, out);
    }
    font.pieces.push_back({out.size(), 0, "end of the codes up to 255"});
    out.insert(out.end(), {0, 0});

    const std::size_t jumpTable = out.size();
    PutWord(out, 21, jumpTable - kHeaderSize);
    const std::size_t wide = std::size_t(shapes.end() - firstWide);
    const std::size_t entries = std::max<std::size_t>(1, wide / kGlyphsPerJump);
    font.pieces.push_back({jumpTable, 0, "jump table: offset to the next block, last code in it"});
    out.resize(out.size() + 4 * entries, 0);
    std::size_t previous = jumpTable, entry = 0;
    for (auto shape = firstWide; shape != shapes.end(); ++shape) {
        const std::size_t index = std::size_t(shape - firstWide);
        if (index % kGlyphsPerJump == 0 && index / kGlyphsPerJump < entries) {
            entry = jumpTable + 4 * (index / kGlyphsPerJump);
            PutWord(out, entry, out.size() - previous);
            previous = out.size();
            const bool last = index / kGlyphsPerJump == entries - 1;
            const auto blockEnd = std::min(shape + std::ptrdiff_t(kGlyphsPerJump) - 1, shapes.end() - 1);
            PutWord(out, entry + 2, last ? 0xFFFF : std::size_t(blockEnd->ch));
        }
        font.pieces.push_back({out.size(), shape->ch, {}});
        PutGlyph(*shape, runs, bits, runWriter, out);
    }
    if (wide == 0) {
        PutWord(out, jumpTable, 4);
        PutWord(out, jumpTable + 2, 0xFFFF);
    }
    font.pieces.push_back({out.size(), 0, "end of the font"});
    out.insert(out.end(), {0, 0});
    return font;
}

std::string U8g2FontLimit(const U8g2Font &font) {
    if (font.leftOut.empty())
        return {};
    constexpr std::size_t kNamed = 10;
    std::string message = "u8g2 cannot hold " + std::to_string(font.leftOut.size()) + " of the glyphs:";
    for (std::size_t at = 0; at < std::min(font.leftOut.size(), kNamed); ++at) {
        message += ' ';
        PutLabel(font.leftOut[at], [&](std::string_view piece) { message += piece; });
    }
    if (font.leftOut.size() > kNamed)
        message += " and " + std::to_string(font.leftOut.size() - kNamed) + " more";
    return message + " (a u8g2 glyph takes at most 255 bytes encoded, 255 pixels a side, and a code up to U+FFFF: "
                     "take a smaller size, or leave those characters out)";
}

void AppendU8g2Source(const GlyphTable &table, const U8g2Font &font, std::string_view headerInclude, std::string &out) {
    const LineMetrics line = TableLineMetrics(table);
    out += "/*\n * " + table.name + ": u8g2 font made by Tavelin; regenerate it, do not edit\n";
    if (!table.commandLine.empty())
        out += " * Made by:  " + CommentSafe(table.commandLine) + "\n";
    out += " * Font:     " + CommentSafe(table.fontDescription) + ", " + std::to_string(table.width) + "x" +
           std::to_string(table.height) + "; ASCII " + CommentSafe(table.asciiDescription) + ", " +
           std::to_string(table.asciiWidth) + "x" + std::to_string(table.asciiHeight) + "\n";
    const std::size_t glyphs = table.glyphs.size() + table.ascii.size() - font.leftOut.size();
    out += " * Glyphs:   " + std::to_string(glyphs) + ", " + std::to_string(font.bytes.size()) + " bytes\n";
    out += " * Line:     " + std::to_string(line.height) + " rows, baseline " + std::to_string(line.ascent) +
           " rows below its top: u8g2_DrawUTF8(&u8g2, x, top + " + std::to_string(line.ascent) + ", text)\n";
    out += " */\n#include \"" + std::string(headerInclude.empty() ? "u8g2.h" : headerInclude) + "\"\n\n";
    out += "const uint8_t " + table.name + "[" + std::to_string(font.bytes.size()) + "] U8G2_FONT_SECTION(\"" +
           table.name + "\") = {\n";

    // Twenty bytes a line in decimal, "171," (u8g2's own fonts are strings: no one reads these bytes, and
    // the file is half the size of hexadecimal ones).
    struct Decimal {
        std::array<char, 4> text; // "171,", "9," and what follows
        std::uint8_t length;
    };
    static constexpr auto kDecimal = [] {
        std::array<Decimal, 256> texts{};
        for (int byte = 0; byte < 256; ++byte) {
            std::uint8_t at = 0;
            if (byte >= 100)
                texts[byte].text[at++] = char('0' + byte / 100);
            if (byte >= 10)
                texts[byte].text[at++] = char('0' + byte / 10 % 10);
            texts[byte].text[at++] = char('0' + byte % 10);
            texts[byte].text[at++] = ',';
            texts[byte].length = at;
        }
        return texts;
    }();
    constexpr std::size_t kPerLine = 20;
    // Room for the most it can take at once, cut back at the end: the text is written through a pointer.
    // The bytes' own length counted, so that the room is little more than the text (and fits where the
    // runs were, freed just before).
    std::size_t most = std::transform_reduce(font.bytes.begin(), font.bytes.end(), std::size_t(0), std::plus<>(),
                                             [](std::uint8_t byte) { return std::size_t(kDecimal[byte].length); });
    most += (font.bytes.size() / kPerLine + font.pieces.size()) * 5 + 4;
    for (const U8g2Font::Piece &piece : font.pieces)
        most += 11 + (piece.label.empty() ? 24 : piece.label.size()); // "    /* '温' U+6E29 */\n"
    const std::size_t start = out.size();
    out.resize(start + most);
    char *at = out.data() + start;
    const auto put = [&](std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    };
    for (std::size_t piece = 0; piece < font.pieces.size(); ++piece) {
        const std::size_t begin = font.pieces[piece].offset;
        const std::size_t end = piece + 1 < font.pieces.size() ? font.pieces[piece + 1].offset : font.bytes.size();
        put("    /* ");
        if (font.pieces[piece].label.empty())
            PutLabel(font.pieces[piece].ch, put);
        else
            put(font.pieces[piece].label);
        put(" */");
        for (std::size_t line = begin; line < end; line += kPerLine) {
            put("\n    ");
            for (std::size_t i = line; i < std::min(line + kPerLine, end); ++i) {
                const Decimal &decimal = kDecimal[font.bytes[i]];
                std::memcpy(at, decimal.text.data(), 4); // a length from the table: no branch to mispredict
                at += decimal.length;
            }
        }
        put("\n");
    }
    put("};\n");
    out.resize(std::size_t(at - out.data()));
}

void AppendU8g2Header(const GlyphTable &table, const U8g2Font &font, std::string &out) {
    const std::string macro = Upper(table.name);
    const LineMetrics line = TableLineMetrics(table);
    out += "/* " + table.name + ": u8g2 font made by Tavelin; regenerate it, do not edit */\n";
    out += "#ifndef " + macro + "_U8G2_H\n#define " + macro + "_U8G2_H\n\n#include \"u8g2.h\"\n\n";
    out += "/* Rows of a line, and of it above the baseline: draw a line whose top is at y with\n"
           "   u8g2_DrawUTF8(&u8g2, x, y + " +
           macro + "_ASCENT, text). */\n";
    out += "#define " + macro + "_LINE_HEIGHT " + std::to_string(line.height) + "\n";
    out += "#define " + macro + "_ASCENT " + std::to_string(line.ascent) + "\n\n";
    out += "extern const uint8_t " + table.name + "[" + std::to_string(font.bytes.size()) + "] U8G2_FONT_SECTION(\"" +
           table.name + "\");\n\n#endif\n";
}

} // namespace tavelin

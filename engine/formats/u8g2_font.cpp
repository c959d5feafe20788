#include "formats/u8g2_font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <limits>

#include "formats/line_metrics.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

constexpr std::size_t kHeaderSize = 23;
// Glyphs a jump table entry covers, as u8g2's own converter does: the last entry takes the remainder.
constexpr std::size_t kGlyphsPerJump = 101;
constexpr std::size_t kMaxGlyphBytes = 255; // the size byte of a glyph

// Bits appended low bit first, as u8g2 reads them; Finish() pads the last byte with zeros.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t> &out) : out_(out) {}
    void Put(unsigned count, unsigned value) {
        pending_ |= std::uint64_t(value) << filled_;
        for (filled_ += count; filled_ >= 8; filled_ -= 8, pending_ >>= 8)
            out_.push_back(std::uint8_t(pending_));
    }
    void Finish() {
        if (filled_ != 0)
            out_.push_back(std::uint8_t(pending_));
        pending_ = 0;
        filled_ = 0;
    }

private:
    std::vector<std::uint8_t> &out_;
    std::uint64_t pending_ = 0;
    unsigned filled_ = 0;
};

struct Run {
    unsigned zeros, ones;
};

// A glyph in u8g2's terms: its ink box from the baseline and its runs of blank and ink pixels, row by
// row from the top of the box.
struct Shape {
    char32_t ch = 0;
    int width = 0, height = 0, x = 0, y = 0, advance = 0;
    std::vector<Run> runs;
};

Shape ShapeOf(const TableGlyph &glyph, int ascent) {
    Shape shape;
    shape.ch = glyph.ch;
    shape.advance = glyph.glyph.width;
    const InkBox box = GlyphInkBox(glyph.glyph);
    if (box.empty())
        return shape;
    shape.width = box.width();
    shape.height = box.height();
    shape.x = box.left;
    shape.y = ascent - 1 - box.bottom;
    Run run{0, 0};
    const int rowBytes = glyph.glyph.rowBytes();
    shape.runs.reserve(std::size_t(box.height()) * 2);
    const auto add = [&](bool ink, unsigned count) {
        if (ink) {
            run.ones += count;
        } else {
            if (run.ones != 0) {
                shape.runs.push_back(run);
                run = {0, 0};
            }
            run.zeros += count;
        }
    };
    for (int r = box.top; r <= box.bottom; ++r) {
        const std::uint8_t *row = glyph.glyph.rows.data() + std::size_t(r * rowBytes);
        if (rowBytes > 8) {
            for (int c = box.left; c <= box.right; ++c)
                add(row[c >> 3] & (0x80 >> (c & 7)), 1);
            continue;
        }
        // The row as one word, its box's first pixel the top bit: runs by counting leading bits.
        std::uint64_t bits = 0;
        for (int b = 0; b < rowBytes; ++b)
            bits |= std::uint64_t(row[b]) << (56 - 8 * b);
        bits <<= box.left;
        for (unsigned left = unsigned(shape.width); left > 0;) {
            const bool ink = bits >> 63;
            const unsigned count = std::min(left, unsigned(ink ? std::countl_one(bits) : std::countl_zero(bits)));
            add(ink, count);
            bits = count >= 64 ? 0 : bits << count;
            left -= count;
        }
    }
    shape.runs.push_back(run);
    return shape;
}

struct FieldBits {
    unsigned width = 1, height = 1, x = 1, y = 1, advance = 1;
    unsigned zeros = 2, ones = 2;
};

unsigned UnsignedBits(int high) {
    unsigned bits = 1;
    while ((1 << bits) <= high)
        ++bits;
    return bits;
}

unsigned SignedBits(int low, int high) {
    unsigned bits = 1;
    while (low < -(1 << (bits - 1)) || high > (1 << (bits - 1)) - 1)
        ++bits;
    return bits;
}

// The runs as u8g2's decoder takes them: a field pair (zeros, ones), then 1 for each repeat of the
// same pair, 0 before a new pair and at the end. Runs longer than a field holds are split.
void PutRuns(const std::vector<Run> &runs, const FieldBits &bits, BitWriter &writer) {
    const unsigned maxZeros = (1u << bits.zeros) - 1, maxOnes = (1u << bits.ones) - 1;
    bool first = true;
    Run last{0, 0};
    const auto pair = [&](unsigned zeros, unsigned ones) {
        if (!first && zeros == last.zeros && ones == last.ones) {
            writer.Put(1, 1);
            return;
        }
        if (!first)
            writer.Put(1, 0);
        writer.Put(bits.zeros, zeros);
        writer.Put(bits.ones, ones);
        first = false;
        last = {zeros, ones};
    };
    for (Run run : runs) {
        for (; run.zeros > maxZeros; run.zeros -= maxZeros)
            pair(maxZeros, 0);
        for (; run.ones > maxOnes; run.ones -= maxOnes, run.zeros = 0)
            pair(run.zeros, maxOnes);
        if (run.zeros != 0 || run.ones != 0)
            pair(run.zeros, run.ones);
    }
    writer.Put(1, 0);
}

// What PutRuns writes for one run, counted without writing: a new pair costs its fields and the bit
// before it (the first has none, the end bit makes up for it), a repeat one bit. last is the pair
// written before the run, and becomes the run's last.
std::size_t RunCost(Run run, Run &last, const FieldBits &bits) {
    const unsigned maxZeros = (1u << bits.zeros) - 1, maxOnes = (1u << bits.ones) - 1;
    const std::size_t fresh = bits.zeros + bits.ones + 1;
    std::size_t cost = 0;
    const auto pairs = [&](Run pair, unsigned times) {
        if (times == 0)
            return;
        cost += (pair.zeros == last.zeros && pair.ones == last.ones ? 1 : fresh) + (times - 1);
        last = pair;
    };
    const unsigned fullZeros = run.zeros == 0 ? 0 : (run.zeros - 1) / maxZeros;
    pairs({maxZeros, 0}, fullZeros);
    run.zeros -= fullZeros * maxZeros;
    const unsigned fullOnes = run.ones == 0 ? 0 : (run.ones - 1) / maxOnes;
    if (fullOnes > 0) {
        pairs({run.zeros, maxOnes}, 1);
        pairs({0, maxOnes}, fullOnes - 1);
        run = {0, run.ones - fullOnes * maxOnes};
    }
    if (run.zeros != 0 || run.ones != 0)
        pairs(run, 1);
    return cost;
}

constexpr Run kNoPair{~0u, ~0u};

std::size_t RunBits(const Shape &shape, const FieldBits &bits) {
    Run last = kNoPair;
    std::size_t total = 0;
    for (const Run &run : shape.runs)
        total += RunCost(run, last, bits);
    return total + (total == 0);
}

std::size_t HeaderBits(const FieldBits &bits) {
    return bits.width + bits.height + bits.x + bits.y + bits.advance;
}

std::size_t EncodingBytes(char32_t ch) {
    return ch <= 0xFF ? 1 : 2;
}

std::size_t EncodedSize(const Shape &shape, const FieldBits &bits) {
    return EncodingBytes(shape.ch) + 1 + (HeaderBits(bits) + RunBits(shape, bits) + 7) / 8;
}

// The run field widths that make the font smallest with every glyph in its 255 bytes, by trying
// each pair of widths on every glyph.
FieldBits ChooseRunBitsGlyphByGlyph(const std::vector<Shape> &shapes, FieldBits bits) {
    std::size_t best = std::numeric_limits<std::size_t>::max();
    std::size_t bestOversized = std::numeric_limits<std::size_t>::max();
    FieldBits chosen = bits;
    for (unsigned zeros = 2; zeros <= 8; ++zeros) {
        for (unsigned ones = 2; ones <= 6; ++ones) {
            bits.zeros = zeros;
            bits.ones = ones;
            std::size_t total = 0, oversized = 0;
            for (const Shape &shape : shapes) {
                const std::size_t size = EncodedSize(shape, bits);
                total += size;
                oversized += size > kMaxGlyphBytes;
            }
            if (oversized < bestOversized || (oversized == bestOversized && total < best)) {
                best = total;
                bestOversized = oversized;
                chosen = bits;
            }
        }
    }
    return chosen;
}

// The same choice, as u8g2's converter makes it, by total bits: a run's cost depends only on itself
// and the run before it, so each distinct pair of neighbouring runs is priced once per pair of
// widths.
FieldBits ChooseRunBits(const std::vector<Shape> &shapes, FieldBits bits) {
    // Pairs of neighbouring runs counted in an open-addressing table, small enough to stay in cache.
    constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
    std::vector<std::uint64_t> keys(1 << 14, kEmpty);
    std::vector<std::uint32_t> counts(keys.size(), 0);
    std::size_t used = 0;
    const auto slotOf = [&](std::uint64_t key) {
        std::size_t slot = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & (keys.size() - 1);
        while (keys[slot] != kEmpty && keys[slot] != key)
            slot = (slot + 1) & (keys.size() - 1);
        return slot;
    };
    const auto count = [&](std::uint64_t key) {
        std::size_t slot = slotOf(key);
        if (keys[slot] == kEmpty) {
            if (2 * (used + 1) > keys.size()) {
                std::vector<std::uint64_t> oldKeys(keys.size() * 2, kEmpty);
                std::vector<std::uint32_t> oldCounts(keys.size() * 2, 0);
                oldKeys.swap(keys);
                oldCounts.swap(counts);
                for (std::size_t i = 0; i < oldKeys.size(); ++i) {
                    if (oldKeys[i] != kEmpty) {
                        const std::size_t moved = slotOf(oldKeys[i]);
                        keys[moved] = oldKeys[i];
                        counts[moved] = oldCounts[i];
                    }
                }
                slot = slotOf(key);
            }
            keys[slot] = key;
            ++used;
        }
        ++counts[slot];
    };
    std::size_t fixedBits = 0;
    for (const Shape &shape : shapes) {
        std::uint64_t previous = 0xFFFFFFFF; // no run before
        for (const Run &run : shape.runs) {
            if (run.zeros == 0 && run.ones == 0)
                continue;
            if (run.zeros > 0xFFFE || run.ones > 0xFFFE)
                return ChooseRunBitsGlyphByGlyph(shapes, bits);
            const std::uint64_t current = std::uint64_t(run.zeros) << 16 | run.ones;
            count(previous << 32 | current);
            previous = current;
        }
        fixedBits += 1; // the end bit
    }
    struct Counted {
        Run previous, run;
        std::size_t count;
    };
    std::vector<Counted> distinct;
    distinct.reserve(used);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == kEmpty)
            continue;
        const std::uint64_t key = keys[i];
        Run previous{unsigned(key >> 48), unsigned(key >> 32 & 0xFFFF)};
        if (previous.zeros == 0xFFFF)
            previous = kNoPair;
        distinct.push_back({previous, {unsigned(key >> 16 & 0xFFFF), unsigned(key & 0xFFFF)}, counts[i]});
    }

    std::size_t best = std::numeric_limits<std::size_t>::max();
    FieldBits chosen = bits;
    for (unsigned zeros = 2; zeros <= 8; ++zeros) {
        for (unsigned ones = 2; ones <= 6; ++ones) {
            bits.zeros = zeros;
            bits.ones = ones;
            std::size_t total = fixedBits;
            for (const Counted &counted : distinct) {
                Run last = kNoPair;
                if (counted.previous.zeros != ~0u)
                    RunCost(counted.previous, last, bits);
                total += counted.count * RunCost(counted.run, last, bits);
            }
            if (total < best) {
                best = total;
                chosen = bits;
            }
        }
    }
    return chosen;
}

void PutGlyph(const Shape &shape, const FieldBits &bits, std::vector<std::uint8_t> &out) {
    if (shape.ch > 0xFF)
        out.push_back(std::uint8_t(shape.ch >> 8));
    out.push_back(std::uint8_t(shape.ch));
    const std::size_t sizeAt = out.size() - EncodingBytes(shape.ch);
    out.push_back(0);
    BitWriter writer(out);
    writer.Put(bits.width, unsigned(shape.width));
    writer.Put(bits.height, unsigned(shape.height));
    writer.Put(bits.x, unsigned(shape.x + (1 << (bits.x - 1))));
    writer.Put(bits.y, unsigned(shape.y + (1 << (bits.y - 1))));
    writer.Put(bits.advance, unsigned(shape.advance + (1 << (bits.advance - 1))));
    PutRuns(shape.runs, bits, writer);
    writer.Finish();
    out[sizeAt + EncodingBytes(shape.ch)] = std::uint8_t(out.size() - sizeAt);
}

void PutWord(std::vector<std::uint8_t> &bytes, std::size_t at, std::size_t value) {
    bytes[at] = std::uint8_t(value >> 8);
    bytes[at + 1] = std::uint8_t(value);
}

std::string Label(char32_t ch) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(ch));
    return "'" + Utf8(ch) + "' " + code;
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
    for (const auto *glyphs : {&table.ascii, &table.glyphs}) {
        for (const TableGlyph &glyph : *glyphs) {
            if (glyph.ch > 0xFFFF)
                font.leftOut.push_back(glyph.ch);
            else
                shapes.push_back(ShapeOf(glyph, line.ascent));
        }
    }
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
    bits.width = UnsignedBits(widest);
    bits.height = UnsignedBits(tallest);
    bits.x = SignedBits(lowX, highX);
    bits.y = SignedBits(lowY, highY);
    bits.advance = SignedBits(lowAdvance, highAdvance);
    bits = ChooseRunBits(shapes, bits);
    // Every pair covers a pixel at least, so a small glyph needs no exact count.
    const auto oversized = [&](const Shape &shape) {
        const std::size_t mostBits =
            HeaderBits(bits) + std::size_t(shape.width * shape.height) * (bits.zeros + bits.ones + 1) + 1;
        return EncodingBytes(shape.ch) + 1 + (mostBits + 7) / 8 > kMaxGlyphBytes &&
               EncodedSize(shape, bits) > kMaxGlyphBytes;
    };
    if (std::ranges::any_of(shapes, oversized)) {
        // Smallest by bits leaves some glyph over its 255 bytes: take the widths that leave out fewest.
        bits = ChooseRunBitsGlyphByGlyph(shapes, bits);
        std::erase_if(shapes, [&](const Shape &shape) {
            const bool over = oversized(shape);
            if (over)
                font.leftOut.push_back(shape.ch);
            return over;
        });
    }
    font.bitsPerZeroRun = int(bits.zeros);
    font.bitsPerOneRun = int(bits.ones);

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
           std::uint8_t(bits.zeros),
           std::uint8_t(bits.ones),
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
    font.pieces.push_back({0, "header"});

    const auto firstWide = std::ranges::find_if(shapes, [](const Shape &shape) { return shape.ch > 0xFF; });
    for (auto shape = shapes.begin(); shape != firstWide; ++shape) {
        if (shape->ch == U'A')
            PutWord(out, 17, out.size() - kHeaderSize);
        if (shape->ch == U'a')
            PutWord(out, 19, out.size() - kHeaderSize);
        font.pieces.push_back({out.size(), Label(shape->ch)});
        PutGlyph(*shape, bits, out);
    }
    font.pieces.push_back({out.size(), "end of the codes up to 255"});
    out.insert(out.end(), {0, 0});

    const std::size_t jumpTable = out.size();
    PutWord(out, 21, jumpTable - kHeaderSize);
    const std::size_t wide = std::size_t(shapes.end() - firstWide);
    const std::size_t entries = std::max<std::size_t>(1, wide / kGlyphsPerJump);
    font.pieces.push_back({jumpTable, "jump table: offset to the next block, last code in it"});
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
        font.pieces.push_back({out.size(), Label(shape->ch)});
        PutGlyph(*shape, bits, out);
    }
    if (wide == 0) {
        PutWord(out, jumpTable, 4);
        PutWord(out, jumpTable + 2, 0xFFFF);
    }
    font.pieces.push_back({out.size(), "end of the font"});
    out.insert(out.end(), {0, 0});
    return font;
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
    if (!font.leftOut.empty()) {
        out += " * Left out (u8g2 cannot hold them):";
        for (const char32_t ch : font.leftOut)
            out += " " + Label(ch);
        out += "\n";
    }
    out += " */\n#include \"" + std::string(headerInclude.empty() ? "u8g2.h" : headerInclude) + "\"\n\n";
    out += "const uint8_t " + table.name + "[" + std::to_string(font.bytes.size()) + "] U8G2_FONT_SECTION(\"" +
           table.name + "\") = {\n";

    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t piece = 0; piece < font.pieces.size(); ++piece) {
        const std::size_t begin = font.pieces[piece].offset;
        const std::size_t end = piece + 1 < font.pieces.size() ? font.pieces[piece + 1].offset : font.bytes.size();
        out += "    /* " + font.pieces[piece].label + " */";
        for (std::size_t at = begin; at < end; ++at) {
            out += (at - begin) % 16 == 0 ? "\n    " : " ";
            const std::uint8_t byte = font.bytes[at];
            out += {'0', 'x', kHex[byte >> 4], kHex[byte & 15], ','};
        }
        out += '\n';
    }
    out += "};\n";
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

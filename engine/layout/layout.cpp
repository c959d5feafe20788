#include "layout/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tavelin {
namespace {

bool Horizontal(Scan scan) {
    return scan == Scan::Rows || scan == Scan::RowColumns;
}

// Calls visit(first row, first column) for each byte in the layout's order. A horizontal byte holds the
// eight pixels from that point to the right, a vertical one the eight from that point down.
template <typename Visit> void ForEachByte(Scan scan, int width, int height, Visit visit) {
    const int byteColumns = (width + 7) / 8;
    const int bands = (height + 7) / 8;
    switch (scan) {
    case Scan::Rows:
        for (int r = 0; r < height; ++r)
            for (int j = 0; j < byteColumns; ++j)
                visit(r, 8 * j);
        break;
    case Scan::RowColumns:
        for (int j = 0; j < byteColumns; ++j)
            for (int r = 0; r < height; ++r)
                visit(r, 8 * j);
        break;
    case Scan::Columns:
        for (int c = 0; c < width; ++c)
            for (int k = 0; k < bands; ++k)
                visit(8 * k, c);
        break;
    case Scan::Pages:
        for (int k = 0; k < bands; ++k)
            for (int c = 0; c < width; ++c)
                visit(8 * k, c);
        break;
    }
}

int BitOf(BitOrder order, int i) {
    return order == BitOrder::MsbFirst ? 7 - i : i;
}

// Each byte with its bits in the other order.
constexpr std::array<std::uint8_t, 256> kMirrored = [] {
    std::array<std::uint8_t, 256> mirrored{};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if (byte >> bit & 1)
                mirrored[std::size_t(byte)] |= std::uint8_t(0x80 >> bit);
    return mirrored;
}();

// An 8x8 bit block, row i in byte i from the top and column j at bit 7 - j, turned over its diagonal
// (Hacker's Delight, transpose8): byte j from the top becomes column j, row i at bit 7 - i.
std::uint64_t Transposed(std::uint64_t x) {
    std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x = x ^ t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x = x ^ t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    return x ^ t ^ (t << 28);
}

constexpr std::array<Scan, 4> kScans{Scan::Rows, Scan::Columns, Scan::Pages, Scan::RowColumns};
constexpr std::array<BitOrder, 2> kBitOrders{BitOrder::MsbFirst, BitOrder::LsbFirst};
constexpr std::array<Ink, 2> kInks{Ink::Positive, Ink::Inverted};

constexpr std::array<std::string_view, 4> kScanWords{"rows", "columns", "pages", "row-columns"};
constexpr std::array<std::string_view, 4> kScanChinese{"逐行", "逐列", "列行", "行列"};
constexpr std::array<std::string_view, 2> kBitOrderWords{"msb-first", "lsb-first"};
constexpr std::array<std::string_view, 2> kBitOrderChinese{"顺向", "逆向"};
constexpr std::array<std::string_view, 2> kInkWords{"positive", "inverted"};
constexpr std::array<std::string_view, 2> kInkChinese{"阴码", "阳码"};

constexpr Layout kPages{Scan::Pages, BitOrder::LsbFirst, Ink::Positive};
constexpr std::array<LayoutPreset, 7> kPresets{{
    {"ssd1306", kPages, "SSD1306 OLED: 8-row pages top to bottom, columns left to right, top pixel = bit 0"},
    {"sh1106", kPages, "SH1106 OLED: pages like the SSD1306"},
    {"st7565", kPages, "ST7565 LCD: pages, top pixel = bit 0"},
    {"uc1701", kPages, "UC1701 LCD: pages, top pixel = bit 0"},
    {"ks0108", kPages, "KS0108 LCD: pages, top pixel = bit 0"},
    {"pcd8544", kPages, "PCD8544 (Nokia 5110) LCD: pages, top pixel = bit 0"},
    {"st7920",
     {Scan::Rows, BitOrder::MsbFirst, Ink::Positive},
     "ST7920 LCD graphic RAM: rows top to bottom, left pixel = bit 7"},
}};

template <typename Enum, std::size_t N>
std::optional<Enum> ParseWord(std::string_view word, const std::array<std::string_view, N> &words,
                              const std::array<Enum, N> &values) {
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == word)
            return values[i];
    return std::nullopt;
}

} // namespace

std::span<const Layout> AllLayouts() {
    static const auto layouts = [] {
        std::vector<Layout> all;
        for (const Scan scan : kScans)
            for (const BitOrder order : kBitOrders)
                for (const Ink ink : kInks)
                    all.push_back({scan, order, ink});
        return all;
    }();
    return layouts;
}

std::size_t LayoutByteCount(Layout layout, int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    return Horizontal(layout.scan) ? std::size_t(height) * std::size_t((width + 7) / 8)
                                   : std::size_t(width) * std::size_t((height + 7) / 8);
}

void EncodeGlyph(const Glyph &glyph, Layout layout, std::span<std::uint8_t> out) {
    if (layout == kRowLayout) { // the glyph's own order
        std::copy_n(glyph.rows.begin(), std::min(out.size(), glyph.rows.size()), out.begin());
        return;
    }
    // Bytes are gathered msb-first from the row bytes, a whole byte at a time (flash images encode
    // every glyph of six fonts), then inverted and mirrored as the layout asks.
    const int rowBytes = glyph.rowBytes();
    const bool inverted = layout.ink == Ink::Inverted;
    const bool lsbFirst = layout.bitOrder == BitOrder::LsbFirst;
    // Inverted ink is the whole byte's complement, spare bits included: they are paper in either ink, so
    // a byte-wise blit of a 12-pixel glyph paints no bar past the cell.
    const auto finish = [&](std::uint8_t msbFirst) {
        if (inverted)
            msbFirst = std::uint8_t(~msbFirst);
        return lsbFirst ? kMirrored[msbFirst] : msbFirst;
    };
    std::size_t next = 0;
    if (Horizontal(layout.scan)) {
        ForEachByte(layout.scan, glyph.width, glyph.height,
                    [&](int r0, int c0) { out[next++] = finish(glyph.rows[std::size_t(r0 * rowBytes + c0 / 8)]); });
        return;
    }
    // A vertical byte is a column of an 8x8 block: turning each block over gives its eight at once.
    const int bands = (glyph.height + 7) / 8;
    thread_local std::vector<std::uint8_t> columns;
    columns.assign(std::size_t(bands) * std::size_t(rowBytes) * 8, 0);
    for (int k = 0; k < bands; ++k) {
        for (int j = 0; j < rowBytes; ++j) {
            std::uint64_t block = 0;
            for (int r = 8 * k; r < 8 * k + 8; ++r)
                block = block << 8 | (r < glyph.height ? glyph.rows[std::size_t(r * rowBytes + j)] : 0u);
            block = Transposed(block);
            for (int c = 0; c < 8; ++c)
                columns[std::size_t((k * rowBytes + j) * 8 + c)] = std::uint8_t(block >> (56 - 8 * c));
        }
    }
    ForEachByte(layout.scan, glyph.width, glyph.height, [&](int r0, int c0) {
        out[next++] = finish(columns[std::size_t((r0 / 8 * rowBytes + c0 / 8) * 8 + c0 % 8)]);
    });
}

std::vector<std::uint8_t> EncodeGlyph(const Glyph &glyph, Layout layout) {
    std::vector<std::uint8_t> bytes(LayoutByteCount(layout, glyph.width, glyph.height));
    EncodeGlyph(glyph, layout, bytes);
    return bytes;
}

std::optional<Glyph> DecodeGlyph(std::span<const std::uint8_t> bytes, int width, int height, Layout layout) {
    if (width <= 0 || height <= 0 || bytes.size() != LayoutByteCount(layout, width, height))
        return std::nullopt;
    const bool horizontal = Horizontal(layout.scan);
    const bool inverted = layout.ink == Ink::Inverted;
    Glyph glyph(width, height);
    std::size_t next = 0;
    ForEachByte(layout.scan, width, height, [&](int r0, int c0) {
        const std::uint8_t byte = bytes[next++];
        for (int i = 0; i < 8; ++i) {
            const int r = horizontal ? r0 : r0 + i;
            const int c = horizontal ? c0 + i : c0;
            if (r < height && c < width && ((byte >> BitOf(layout.bitOrder, i) & 1) != 0) != inverted)
                glyph.setPixel(r, c, true);
        }
    });
    return glyph;
}

std::string_view ScanWord(Scan scan) {
    return kScanWords[std::size_t(scan)];
}
std::string_view BitOrderWord(BitOrder order) {
    return kBitOrderWords[std::size_t(order)];
}
std::string_view InkWord(Ink ink) {
    return kInkWords[std::size_t(ink)];
}
std::string_view ScanChinese(Scan scan) {
    return kScanChinese[std::size_t(scan)];
}
std::string_view BitOrderChinese(BitOrder order) {
    return kBitOrderChinese[std::size_t(order)];
}
std::string_view InkChinese(Ink ink) {
    return kInkChinese[std::size_t(ink)];
}
std::optional<Scan> ParseScan(std::string_view word) {
    return ParseWord(word, kScanWords, kScans);
}
std::optional<BitOrder> ParseBitOrder(std::string_view word) {
    return ParseWord(word, kBitOrderWords, kBitOrders);
}
std::optional<Ink> ParseInk(std::string_view word) {
    return ParseWord(word, kInkWords, kInks);
}

std::string DescribeLayout(Layout layout) {
    std::string text;
    for (const std::string_view part :
         {ScanWord(layout.scan), std::string_view(", "), BitOrderWord(layout.bitOrder), std::string_view(", "),
          InkWord(layout.ink), std::string_view(" ("), ScanChinese(layout.scan), std::string_view(", "),
          BitOrderChinese(layout.bitOrder), std::string_view(", "), InkChinese(layout.ink), std::string_view(")")})
        text += part;
    return text;
}

std::span<const LayoutPreset> LayoutPresets() {
    return kPresets;
}

const LayoutPreset *FindLayoutPreset(std::string_view name) {
    const auto found = std::ranges::find(kPresets, name, &LayoutPreset::name);
    return found == kPresets.end() ? nullptr : &*found;
}

} // namespace tavelin

/*
 * Finds which stored font glyph a run of bytes draws, by exact comparison of row-order bitmaps.
 * The constructor and AddFontFile read fonts into Tables, and Add drops blank records before
 * storing a table in tables_. Identify decodes the bytes under the layouts whose size fits, and
 * Look turns each hit into a GlyphMatch; the twelve-pixel font is also searched inside a 16x16
 * cell. Hash keys are views into a table's own records, so the records must be complete before
 * codes is filled. MatchText and LayoutName then put a match into words.
 */
#include "check/glyph_identify.h"

#include <algorithm>
#include <cstdio>

#include "font/ascii_font.h"
#include "font/font_catalogue.h"
#include "font/glyph_lookup.h"
#include "glyph_texts/arrangements.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

// The view borrows the glyph's rows, so the glyph must outlive it.
std::string_view RowsOf(const Glyph &glyph) {
    return {reinterpret_cast<const char *>(glyph.rows.data()), glyph.rows.size()};
}

bool Blank(const Glyph &glyph) {
    return std::all_of(glyph.rows.begin(), glyph.rows.end(), [](std::uint8_t b) { return b == 0; });
}

std::string Hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

} // namespace

GlyphIdentifier::GlyphIdentifier(const std::filesystem::path &folder) {
    for (int index = 0; index < int(kFontCatalogue.size()); ++index) {
        const FontEntry &entry = kFontCatalogue[std::size_t(index)];
        AddFont(FontImage(SelectFont(index, folder)), std::string(entry.comboText), index,
                index == kTwelvePixelFontIndex ? 12 : entry.cellSize);
    }
    for (const AsciiFontEntry &entry : kAsciiCatalogue) {
        const AsciiFont font(entry, folder);
        // The -1 marks an ASCII table: Look and MatchText then take the code as the character
        // itself and print it with two digits.
        Table table{std::string(entry.fileName), -1, entry.width, entry.height, {}, {}};
        std::vector<std::uint16_t> codes;
        Glyph glyph;
        for (char32_t ch = kFirstAscii; ch <= kLastAscii; ++ch) {
            if (font.Find(ch, glyph) != LookupResult::GlyphFound)
                continue;
            // records and codes grow in step, so the glyph of codes[k] starts at k times the
            // record size even when characters were skipped.
            table.records.insert(table.records.end(), glyph.rows.begin(), glyph.rows.end());
            codes.push_back(std::uint16_t(ch));
        }
        const std::size_t size = std::size_t(entry.recordSize());
        // Keys are made only after the last insert, because a growing vector may move its bytes
        // and leave earlier views dangling. With 16-byte records, k = 2 views bytes 32 to 47.
        for (std::size_t k = 0; k < codes.size(); ++k)
            table.codes.emplace(std::string_view(reinterpret_cast<const char *>(table.records.data()) + k * size, size),
                                codes[k]);
        if (!codes.empty())
            Add(std::move(table));
    }
}

void GlyphIdentifier::AddFontFile(const std::filesystem::path &path, int size) {
    AddFont(FontImage(SelectFontFile(path, size)),
            std::string(SizedFontEntry(size).comboText) + " (" + path.filename().string() + ")", kFontFileIndex, size);
}

void GlyphIdentifier::AddFont(const FontImage &image, std::string name, int fontIndex, int cell) {
    Table table{std::move(name), fontIndex, cell, cell, {}, {}};
    const std::size_t size = std::size_t(image.font().recordSize());
    GlyphBytes bytes;
    std::vector<std::uint16_t> codes;
    for (int record = 0; record < kGb2312CodeCount; ++record) {
        const std::uint16_t code = CodeOfRecord(record);
        const LookupResult result = image.GetDzByCode(code, bytes);
        // A font fault ends the reading and names the font in missing_; records read before it
        // still form a table.
        if (IsFontFault(result)) {
            missing_.push_back(table.name + " (" + std::string(LookupMessage(result)) + ")");
            break;
        }
        if (result != LookupResult::GlyphFound)
            continue; // past the end of a short file
        table.records.insert(table.records.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        codes.push_back(code);
    }
    if (codes.empty())
        return;
    for (std::size_t k = 0; k < codes.size(); ++k)
        table.codes.emplace(std::string_view(reinterpret_cast<const char *>(table.records.data()) + k * size, size),
                            codes[k]);
    // The table has to be moved, not copied: a moved vector keeps its buffer, so the keys still
    // point at live bytes, while a copy's keys would point into the source's records.
    Add(std::move(table));
}

void GlyphIdentifier::Add(Table table) {
    // Blank records (spaces, empty slots) would match every blank array: leave them out.
    for (auto it = table.codes.begin(); it != table.codes.end();)
        it = std::all_of(it->first.begin(), it->first.end(), [](char b) { return b == 0; }) ? table.codes.erase(it)
                                                                                            : std::next(it);
    tables_.push_back(std::move(table));
}

void GlyphIdentifier::Look(const Table &table, const Glyph &glyph, Layout layout, std::optional<Scheme> scheme,
                           std::vector<GlyphMatch> &out) const {
    const auto [first, last] = table.codes.equal_range(RowsOf(glyph));
    std::vector<std::uint16_t> codes;
    for (auto it = first; it != last; ++it)
        codes.push_back(it->second);
    // Equal glyphs can stand under several codes and the hash gives them in no set order; sorting
    // keeps the result stable.
    std::sort(codes.begin(), codes.end());
    for (const std::uint16_t code : codes) {
        // With a scheme the match reports the 16x16 cell the bytes fill, not the 12x12 size of the
        // table.
        GlyphMatch match{table.name, table.fontIndex, code, 0, scheme ? 16 : table.width, scheme ? 16 : table.height,
                         layout,     scheme};
        if (table.fontIndex < 0) {
            match.character = code;
        } else {
            // A code may stand for several characters, of which the first is reported; 0 means
            // none, and MatchText prints it as a question mark.
            const std::vector<char32_t> characters = Gb2312Characters(code);
            match.character = characters.empty() ? 0 : characters.front();
        }
        out.push_back(match);
    }
}

std::vector<GlyphMatch> GlyphIdentifier::Identify(std::span<const std::uint8_t> bytes) const {
    std::vector<GlyphMatch> out;
    for (const Table &table : tables_) {
        for (const Layout layout : AllLayouts()) {
            // The size test comes before decoding because the result is dereferenced unchecked.
            // One run of bytes can match under several layouts, and each match is kept.
            if (LayoutByteCount(layout, table.width, table.height) == bytes.size()) {
                const Glyph glyph = *DecodeGlyph(bytes, table.width, table.height, layout);
                if (!Blank(glyph))
                    Look(table, glyph, layout, std::nullopt, out);
            }
            if (table.fontIndex != kTwelvePixelFontIndex || LayoutByteCount(layout, 16, 16) != bytes.size())
                continue;
            // The window's 12x12 glyphs sit in a 16x16 cell where the scheme put them.
            const Glyph cell = *DecodeGlyph(bytes, 16, 16, layout);
            // The ink's bounding box starts out inside out, so a bottom still at -1 means the cell
            // has no ink.
            int top = 16, bottom = -1, left = 16, right = -1;
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 16; ++c)
                    if (cell.pixel(r, c)) {
                        top = std::min(top, r), bottom = std::max(bottom, r);
                        left = std::min(left, c), right = std::max(right, c);
                    }
            if (bottom < 0)
                continue;
            // Tries each offset whose 12x12 window covers all the ink. Ink in rows 3 to 13 allows
            // y from 2 to 3; ink taller than 12 rows makes the lower bound exceed the upper, so
            // nothing is tried. kSchemeMax may be at most 4, or r + y could pass row 15.
            for (int y = std::max(0, bottom - 11); y <= std::min<int>(top, kSchemeMax); ++y)
                for (int x = std::max(0, right - 11); x <= std::min<int>(left, kSchemeMax); ++x) {
                    Glyph twelve(12, 12);
                    for (int r = 0; r < 12; ++r)
                        for (int c = 0; c < 12; ++c)
                            twelve.setPixel(r, c, cell.pixel(r + y, c + x));
                    Look(table, twelve, layout, Scheme{std::int16_t(x), std::int16_t(y)}, out);
                }
        }
    }
    return out;
}

std::string LayoutName(Layout layout, int width, int height) {
    // Arrangements are compared with the ink set to positive, so an inverted layout still finds
    // its arrangement name and gets the ink word appended at the end.
    const Layout positive{layout.scan, layout.bitOrder, Ink::Positive};
    std::string name;
    // Arrangement names are looked up for square cells only; other cells, and square ones without
    // a matching arrangement, are named by scan and bit order.
    if (width == height)
        for (const Arrangement arrangement : kArrangements)
            if (LayoutOf(arrangement, width) == positive) {
                name = NamesOf(arrangement).name;
                break;
            }
    if (name.empty())
        name = std::string(ScanChinese(layout.scan)) + " " + std::string(BitOrderChinese(layout.bitOrder));
    if (layout.ink == Ink::Inverted)
        name += " " + std::string(InkChinese(Ink::Inverted));
    return name;
}

std::string MatchText(const GlyphMatch &match) {
    std::string text = match.character != 0 ? Utf8(match.character) + " " : std::string("? ");
    text += Hex(match.code, match.fontIndex < 0 ? 2 : 4) + ", " + match.fontName;
    if (match.scheme)
        text += " in 16*16 at " + std::to_string(match.scheme->x) + "," + std::to_string(match.scheme->y);
    return text + ", " + LayoutName(match.layout, match.width, match.height);
}

} // namespace tavelin

/*
 * Builds a glyph table from a set of characters: each one gets an index code, is looked up in the
 * font in code order, and ends up either among the table's glyphs or in the list of problems. The
 * chosen format's write function then turns the finished table into output. The rest supports
 * this: words for the index and format options, a check of table names, the command line as shell
 * text, and messages for problems.
 */
#include "formats/glyph_table.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "formats/table_formats.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

namespace tavelin {

namespace {

// A glyph without rows counts as blank too.
bool IsBlank(const Glyph &glyph) {
    return std::ranges::all_of(glyph.rows, [](std::uint8_t byte) { return byte == 0; });
}

// ASCII keeps its own code under either index. With the GB2312 index, a character that has no
// double-byte code gets 0, which sorts first and is turned into a problem later.
std::uint32_t IndexCode(char32_t ch, TableIndex index) {
    if (index == TableIndex::Unicode || IsHalfWidthAscii(ch))
        return ch;
    return DoubleByteCode(ch).value_or(0);
}

// Places in the character set in the order of their codes, ties in the set's order: a stable radix sort,
// since sorting thousands of codes by comparisons guesses wrong at almost every other step.
std::vector<std::uint32_t> PlacesByCode(const std::vector<std::uint32_t> &codes) {
    // Three digits of 11 bits cover a 32-bit code, and the 2048 counters stay small.
    constexpr unsigned kDigitBits = 11;
    constexpr std::uint32_t kDigits = 1u << kDigitBits;
    std::vector<std::uint32_t> order(codes.size()), sorted(codes.size());
    std::iota(order.begin(), order.end(), 0u);
    const std::uint32_t highest = codes.empty() ? 0 : *std::ranges::max_element(codes);
    // Stops once no code has bits left: codes up to 0xFFFF need two passes, since 0xFFFF >> 22 is
    // 0. The test on 32 comes first because shifting by that much or more is undefined.
    for (unsigned shift = 0; shift < 32 && (highest >> shift) != 0; shift += kDigitBits) {
        std::array<std::uint32_t, kDigits> start{};
        for (const std::uint32_t place : order)
            ++start[(codes[place] >> shift) % kDigits];
        // Turns counts into the first free slot of each digit: counts 2, 0, 3 become 0, 2, 2.
        std::exclusive_scan(start.begin(), start.end(), start.begin(), 0u);
        // Walking in the present order keeps equal digits in that order. Without this the passes
        // over higher digits would undo the lower ones.
        for (const std::uint32_t place : order)
            sorted[start[(codes[place] >> shift) % kDigits]++] = place;
        order.swap(sorted);
    }
    return order;
}

} // namespace

std::string_view IndexWord(TableIndex index) {
    return index == TableIndex::Unicode ? "unicode" : "gb2312";
}

std::string_view FormatWord(TableFormat format) {
    return FormatSpec(format).word;
}

std::optional<TableIndex> ParseIndex(std::string_view word) {
    if (word == "unicode")
        return TableIndex::Unicode;
    if (word == "gb2312")
        return TableIndex::Gb2312;
    return std::nullopt;
}

std::optional<TableFormat> ParseFormat(std::string_view word) {
    for (const TableFormatSpec &spec : TableFormats()) {
        if (word == spec.word)
            return spec.format;
    }
    return std::nullopt;
}

bool IsTableName(std::string_view name) {
    const auto letter = [](char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return !name.empty() && letter(name.front()) &&
           std::ranges::all_of(name, [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// Half-width ASCII and all other characters go to separate lists, each in code order. A character
// that fails is left out of both and reported, so one missing glyph does not stop the table.
TableOutput MakeGlyphTable(const CharacterSet &characters, const TableSettings &settings, const GlyphSource &source) {
    TableOutput output;
    GlyphTable &table = output.table;
    table.name = settings.name;
    table.layout = settings.layout;
    table.index = settings.index;
    table.commandLine = settings.commandLine;
    const FontEntry &font = source.font().entry();
    table.fontDescription =
        std::string(font.comboText) + " (" +
        (source.font().isFontFile() ? source.font().fontPath.filename().string() : std::string(font.fileName)) + ")";
    table.asciiDescription = std::string(source.asciiFont().entry().fileName);
    table.width = table.height = source.cellSize();
    table.asciiWidth = source.asciiFont().entry().width;
    table.asciiHeight = source.asciiFont().entry().height;

    const TableFormatSpec &format = FormatSpec(settings.format);
    // Looked up in the order of their codes, so that the table is in order as it is made; the problems go
    // back to the set's order after.
    const std::vector<CharacterEntry> &entries = characters.entries();
    std::vector<std::uint32_t> codes(entries.size());
    for (std::size_t place = 0; place < entries.size(); ++place)
        codes[place] = IndexCode(entries[place].ch, settings.index);
    std::vector<std::pair<std::uint32_t, LookupResult>> problems; // by place
    table.glyphs.reserve(entries.size());
    for (const std::uint32_t place : PlacesByCode(codes)) {
        const CharacterEntry &entry = entries[place];
        TableGlyph glyph{entry.ch, codes[place], {}, {}, {}};
        LookupResult result = source.Find(entry.ch, glyph.glyph, &glyph.origin);
        // A font may have an empty cell for a character it does not draw. That counts as missing,
        // except for space characters, which are meant to be blank.
        if (result == LookupResult::GlyphFound && IsBlank(glyph.glyph) && !IsSpaceCharacter(entry.ch))
            result = LookupResult::NotInFont;
        if (result == LookupResult::GlyphFound && glyph.code == 0) // a fallback glyph with no GB2312 code
            result = LookupResult::NotChinese;
        if (result != LookupResult::GlyphFound) {
            problems.emplace_back(place, result);
            continue;
        }
        // Formats that do not use layout bytes get a glyph with bytes left empty.
        if (format.layoutBytes)
            glyph.bytes = EncodeGlyph(glyph.glyph, settings.layout);
        (IsHalfWidthAscii(entry.ch) ? table.ascii : table.glyphs).push_back(std::move(glyph));
    }
    // Pairs compare by place first, and each place occurs once, so this restores the set's order.
    std::ranges::sort(problems);
    for (const auto &[place, result] : problems)
        output.problems.push_back({entries[place], result});

    // Comes last because the writer needs the complete table. table refers to output.table, so
    // both arguments reach the same object.
    format.write(table, settings, output);
    return output;
}

// The temporary source lives until the call returns. Use the other overload to share one source
// among several tables.
TableOutput MakeGlyphTable(const CharacterSet &characters, const TableSettings &settings) {
    return MakeGlyphTable(characters, settings, GlyphSource(settings.font));
}

// Quotes each argument that a POSIX shell might split or expand, so the line can be pasted back.
// Bytes from 0x80 count as plain, which leaves UTF-8 names readable; an empty argument becomes ''.
std::string TableCommandLine(std::span<const std::string> args) {
    constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_=./,:+@%";
    std::string line = "tavelin-cli table";
    for (const std::string &arg : args) {
        const bool plain = !arg.empty() && std::ranges::all_of(arg, [&](unsigned char c) {
            return c >= 0x80 || kPlain.find(char(c)) != std::string_view::npos;
        });
        line += ' ';
        if (plain) {
            line += arg;
            continue;
        }
        line += '\'';
        // A single quote cannot stand inside single quotes, so each one closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        for (std::size_t from = 0, quote; from <= arg.size(); from = quote + 1) {
            quote = std::min(arg.find('\'', from), arg.size());
            line.append(arg, from, quote - from);
            if (quote < arg.size())
                line += "'\\''";
        }
        line += '\'';
    }
    return line;
}

// The file and line come first only if the character was read from a file.
std::string ProblemMessage(const TableProblem &problem) {
    std::string message;
    if (!problem.entry.origin.file.empty())
        message += problem.entry.origin.file + ":" + std::to_string(problem.entry.origin.line) + ": ";
    message += "'" + Utf8(problem.entry.ch) + "' " + CodePointName(problem.entry.ch) + ": " +
               std::string(LookupMessage(problem.result));
    return message;
}

} // namespace tavelin

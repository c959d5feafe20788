/*
 * Builds a flash font image in memory and checks one that was read back. Each Make function
 * produces the records of one section and describes them in a FlashSection whose offset and crc
 * stay 0. AssembleFlashImage then places the sections, fills in those two fields and writes the
 * header, with the header's own CRC last. CheckFlashImage goes the other way: it gives up at the
 * first fault in the header, since later reads rely on it, but goes through all sections once the
 * header holds. Numbers are stored low byte first whatever the host, and PutSection and GetSection
 * must agree on each byte position.
 */
#include "formats/flash_image.h"

#include <algorithm>
#include <zlib.h>

#include "text/code_page_936.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

// Words for the font files' names in C identifiers, by catalogue index.
constexpr std::string_view kHanziSectionNames[] = {"hzk12_song", "hzk16_song", "hzk16_fan",
                                                   "hzk24_song", "hzk24_kai",  "hzk24_hei"};

// Both end codes count, hence the + 1. The results of RecordIndex are dereferenced without a test,
// so both codes must be ones it has an index for.
int RecordCountOf(FlashZones zones) {
    return *RecordIndex(kLastGb2312Code) - *RecordIndex(FirstCodeOf(zones)) + 1;
}

// Keeps the low 16 bits and drops the rest, which Put32 relies on when it passes its whole value
// for the first half.
void Put16(std::uint8_t *at, std::uint32_t value) {
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}
// 0x00006E29 becomes the bytes 29 6E 00 00.
void Put32(std::uint8_t *at, std::uint32_t value) {
    Put16(at, value);
    Put16(at + 2, value >> 16);
}
// Reads byte by byte, so the position needs no alignment. Each byte is widened to 32 bits before
// the shift.
std::uint32_t Get16(const std::uint8_t *at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8;
}
// The shift binds tighter than the |, so it moves just the upper half.
std::uint32_t Get32(const std::uint8_t *at) {
    return Get16(at) | Get16(at + 2) << 16;
}

// The next multiple of align, or value itself when it is one already: with 4096, 5000 gives 9095 /
// 4096 = 2, so 8192, and 4096 stays 4096. align must not be 0, but need not be a power of two.
std::uint64_t AlignUp(std::uint64_t value, std::uint32_t align) {
    return (value + align - 1) / align * align;
}

// The last 4 bytes are the header's CRC-32. Two sections give 24 + 2 * 32 + 4 = 92.
std::size_t HeaderSize(std::size_t sectionCount) {
    return kFlashHeaderFixedSize + sectionCount * kFlashSectionEntrySize + 4;
}

// Fills the kFlashSectionEntrySize bytes of one entry. Byte 5 and bytes 28 to 31 are written as 0
// and not read back. The cell sizes must fit in one byte and the record size in two, although
// their fields are wider.
void PutSection(std::uint8_t *at, const FlashSection &section) {
    at[0] = std::uint8_t(section.kind);
    at[1] = section.source;
    at[2] = std::uint8_t(section.layout.scan);
    at[3] = std::uint8_t(section.layout.bitOrder);
    at[4] = std::uint8_t(section.layout.ink);
    at[5] = 0;
    at[6] = std::uint8_t(section.width);
    at[7] = std::uint8_t(section.height);
    Put16(at + 8, section.recordSize);
    Put16(at + 10, section.firstCode);
    Put32(at + 12, section.recordCount);
    Put32(at + 16, section.offset);
    Put32(at + 20, section.length);
    Put32(at + 24, section.crc);
    Put32(at + 28, 0);
}

// Undoes PutSection. The enum bytes are checked before the casts, so a damaged or newer entry
// cannot yield a value outside the expected ranges. The offset, length and record size are taken
// as they stand; CheckFlashImage tests them against the image.
std::optional<FlashSection> GetSection(const std::uint8_t *at, std::string &problem) {
    FlashSection section;
    if (at[0] < 1 || at[0] > 4 || at[2] > 3 || at[3] > 1 || at[4] > 1) {
        problem = "a section entry of unknown kind or layout";
        return std::nullopt;
    }
    section.kind = FlashSectionKind(at[0]);
    section.source = at[1];
    section.layout = {Scan(at[2]), BitOrder(at[3]), Ink(at[4])};
    section.width = at[6];
    section.height = at[7];
    section.recordSize = Get16(at + 8);
    section.firstCode = std::uint16_t(Get16(at + 10));
    section.recordCount = Get32(at + 12);
    section.offset = Get32(at + 16);
    section.length = Get32(at + 20);
    section.crc = Get32(at + 24);
    return section;
}

} // namespace

std::uint16_t FirstCodeOf(FlashZones zones) {
    return zones == FlashZones::All ? 0xA1A1 : 0xB0A1;
}

// The last return is reached just for a value that is none of the enumerators.
std::string_view FlashSectionKindWord(FlashSectionKind kind) {
    switch (kind) {
    case FlashSectionKind::Hanzi:
        return "hanzi";
    case FlashSectionKind::Ascii:
        return "ascii";
    case FlashSectionKind::Bridge:
        return "bridge";
    case FlashSectionKind::Extra:
        return "extra";
    }
    return "?";
}

// The test for a font file comes first because those source bytes also lie past the end of the
// name array: 0x80 + 32 gives "hzk32", while an unknown index 9 gives "hanzi9".
std::string FlashSectionName(const FlashSection &section) {
    switch (section.kind) {
    case FlashSectionKind::Hanzi:
        if (section.source >= kFlashFontFileSource)
            return "hzk" + std::to_string(section.source - kFlashFontFileSource);
        // An image read back from a device may name a font this program does not know.
        if (section.source >= std::size(kHanziSectionNames))
            return "hanzi" + std::to_string(section.source);
        return std::string(kHanziSectionNames[section.source]);
    case FlashSectionKind::Ascii:
        return "asc" + std::to_string(section.source);
    case FlashSectionKind::Extra:
        return "extra" + std::to_string(section.source);
    case FlashSectionKind::Bridge:
        break;
    }
    return "bridge";
}

// The running CRC goes into each following call, so the pieces give the same result as one call
// over the whole span. An empty span skips the loop and gives zlib's start value, 0.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a uInt length: feed big spans in pieces.
    constexpr std::size_t kPiece = 1u << 30;
    for (std::size_t done = 0; done < bytes.size(); done += kPiece)
        crc = crc32(crc, bytes.data() + done, uInt(std::min(kPiece, bytes.size() - done)));
    return std::uint32_t(crc);
}

// Walks the record indexes of the zones in order, so record k belongs to the code k places after
// firstCode and a reader can find it by arithmetic alone. The first failed lookup ends the work
// with data empty; no partial section is returned.
FlashSectionOutcome MakeHanziSection(const GlyphSource &source, FlashZones zones, Layout layout) {
    const int cell = source.cellSize();
    FlashSection section;
    section.kind = FlashSectionKind::Hanzi;
    // One byte tells both origins apart: a 48-pixel font file is stored as 0x80 + 48 = 176, a
    // catalogue font as its plain index.
    section.source = std::uint8_t(source.font().isFontFile() ? kFlashFontFileSource + source.font().fileGlyphSize
                                                             : source.font().fontIndex);
    section.layout = layout;
    section.width = section.height = cell;
    section.recordSize = std::uint32_t(LayoutByteCount(layout, cell, cell));
    section.firstCode = FirstCodeOf(zones);
    section.recordCount = std::uint32_t(RecordCountOf(zones));

    FlashSectionOutcome outcome;
    std::vector<std::uint8_t> bytes(std::size_t(section.recordCount) * section.recordSize);
    // first is an index in the whole grid, while k counts from the start of this section;
    // CodeOfRecord needs their sum.
    const int first = *RecordIndex(section.firstCode);
    Glyph glyph;
    for (std::uint32_t k = 0; k < section.recordCount; ++k) {
        const std::uint16_t code = CodeOfRecord(first + int(k));
        const LookupResult result = source.Hanzi(code, glyph);
        if (result != LookupResult::GlyphFound) {
            const std::string path = source.font().fontPath.string();
            outcome.problem.result = result;
            // A missing record is reported in numbers. The count needed runs from index 0, not
            // from the section's first record, to match the count of records in the file.
            if (result == LookupResult::NotInFont) {
                std::error_code error;
                const auto size = std::filesystem::file_size(source.font().fontPath, error);
                outcome.problem.detail =
                    path + ": " + std::to_string(size / std::uintmax_t(source.font().recordSize())) +
                    " records, the image needs " + std::to_string(*RecordIndex(kLastGb2312Code) + 1);
            } else {
                outcome.problem.detail = path;
            }
            return outcome;
        }
        // The cast makes the product a size_t before it is used as an offset. Each glyph gets
        // exactly its own slice of the buffer.
        EncodeGlyph(glyph, layout, std::span(bytes).subspan(std::size_t(k) * section.recordSize, section.recordSize));
    }
    section.length = std::uint32_t(bytes.size());
    outcome.data = FlashSectionData{section, std::move(bytes)};
    return outcome;
}

// Works as MakeHanziSection does, with the character minus kFirstAscii as the record number. The
// cell may be narrower than high, so width and height come separately from the entry.
FlashSectionOutcome MakeAsciiSection(const AsciiFontEntry &entry, const std::filesystem::path &folder, Layout layout) {
    const AsciiFont font(entry, folder);
    FlashSection section;
    section.kind = FlashSectionKind::Ascii;
    section.source = std::uint8_t(entry.height);
    section.layout = layout;
    section.width = entry.width;
    section.height = entry.height;
    section.recordSize = std::uint32_t(LayoutByteCount(layout, entry.width, entry.height));
    section.firstCode = kFirstAscii;
    section.recordCount = kAsciiRecordCount;

    FlashSectionOutcome outcome;
    std::vector<std::uint8_t> bytes(std::size_t(section.recordCount) * section.recordSize);
    Glyph glyph;
    for (char32_t ch = kFirstAscii; ch <= kLastAscii; ++ch) {
        const LookupResult result = font.Find(ch, glyph);
        if (result != LookupResult::GlyphFound) {
            outcome.problem.result = result;
            outcome.problem.detail = font.path().string();
            // The loop goes upwards, so the number of the first missing record is also the number
            // of records found before it.
            if (result == LookupResult::NotInFont)
                outcome.problem.detail += ": " + std::to_string(ch - kFirstAscii) + " records, the image needs " +
                                          std::to_string(kAsciiRecordCount);
            return outcome;
        }
        const std::size_t k = ch - kFirstAscii;
        EncodeGlyph(glyph, layout, std::span(bytes).subspan(k * section.recordSize, section.recordSize));
    }
    section.length = std::uint32_t(bytes.size());
    outcome.data = FlashSectionData{section, std::move(bytes)};
    return outcome;
}

// recordIndex counts from 0xA1A1 even when the zones start at 0xB0A1. To reach a record in a hanzi
// section, a reader must subtract the index of that section's firstCode. A code with two
// characters makes two entries, so the number of entries need not equal the number of records.
std::vector<BridgeEntry> BridgeEntries(FlashZones zones) {
    std::vector<BridgeEntry> entries;
    const int first = *RecordIndex(FirstCodeOf(zones));
    for (int index = first; index <= *RecordIndex(kLastGb2312Code); ++index) {
        const std::uint16_t code = CodeOfRecord(index);
        // Both forms of A1A4 and A1AA, so that text from either converter finds them.
        for (const char32_t ch : Gb2312Characters(code))
            entries.push_back({ch, std::uint16_t(index), code});
    }
    // The loop yields GB2312 order, which is not code point order, and a binary search needs the
    // latter.
    std::ranges::sort(entries, {}, &BridgeEntry::codePoint);
    return entries;
}

// Takes characters in any order, with repeats. Each record carries its own code point, so
// firstCode stays 0. One character that cannot be found refuses the whole section.
FlashSectionOutcome MakeExtraSection(const GlyphSource &source, std::span<const char32_t> characters, Layout layout) {
    std::vector<char32_t> wanted(characters.begin(), characters.end());
    // Sorting has to come before unique, which removes just neighbouring duplicates. It also puts
    // the records in code point order, as they are appended in this order below.
    std::ranges::sort(wanted);
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    const int cell = source.cellSize();
    FlashSection section;
    section.kind = FlashSectionKind::Extra;
    section.source = std::uint8_t(cell);
    section.layout = layout;
    section.width = section.height = cell;
    const std::size_t glyphSize = LayoutByteCount(layout, cell, cell);
    // A 32-byte glyph makes a 36-byte record.
    section.recordSize = std::uint32_t(kFlashExtraCodeSize + glyphSize);

    FlashSectionOutcome outcome;
    std::vector<std::uint8_t> bytes;
    Glyph glyph;
    std::string origin;
    for (const char32_t ch : wanted) {
        if (ch < 0x20 || IsHalfWidthAscii(ch) || IsSpaceCharacter(ch) || (ch >= 0x7F && ch < 0xA0))
            continue;
        const LookupResult result = source.Find(ch, glyph, &origin);
        // An empty origin means the glyph came from the font itself, not from a fallback.
        if (result == LookupResult::GlyphFound && origin.empty())
            continue; // the hanzi section has it
        if (result != LookupResult::GlyphFound) {
            outcome.problem = {result, CodePointName(ch) + " is in no --fallback font"};
            return outcome;
        }
        const std::size_t at = bytes.size();
        // Growing the vector may move its storage, so the position is kept as an offset and the
        // pointer taken afresh afterwards.
        bytes.resize(at + section.recordSize);
        Put32(bytes.data() + at, std::uint32_t(ch));
        EncodeGlyph(glyph, layout, std::span(bytes).subspan(at + kFlashExtraCodeSize, glyphSize));
        ++section.recordCount;
    }
    // data is empty here as it is after a refusal; the caller tells the two apart by the result.
    if (section.recordCount == 0) {
        outcome.problem = {LookupResult::GlyphFound, ""};
        return outcome;
    }
    section.length = std::uint32_t(bytes.size());
    outcome.data = FlashSectionData{section, std::move(bytes)};
    return outcome;
}

// An entry for U+6E29, GB2312 CEC2, starts 29 6E 00 00, then has two bytes of index and ends C2
// CE: the code's bytes are in the reverse of their order in GB2312 text. Source, cell and
// firstCode keep their zero defaults.
FlashSectionData MakeBridgeSection(FlashZones zones) {
    const auto entries = BridgeEntries(zones);
    FlashSectionData data;
    data.section.kind = FlashSectionKind::Bridge;
    data.section.recordSize = kFlashBridgeEntrySize;
    data.section.recordCount = std::uint32_t(entries.size());
    data.bytes.resize(entries.size() * kFlashBridgeEntrySize);
    std::uint8_t *at = data.bytes.data();
    for (const BridgeEntry &entry : entries) {
        Put32(at, entry.codePoint);
        Put16(at + 4, entry.recordIndex);
        Put16(at + 6, entry.code);
        at += kFlashBridgeEntrySize;
    }
    data.section.length = std::uint32_t(data.bytes.size());
    return data;
}

// Takes the same steps as the placing loop in AssembleFlashImage, and the two must stay alike, as
// this size allocates the buffer that loop fills. With two sections of 5000 and 100 bytes and
// align 4096: 92 goes up to 4096, 9096 up to 12288, and the size is 12388. Nothing is padded after
// the last section. The result has 64 bits so that a caller can see a size too big for the
// header's 32-bit fields.
std::uint64_t FlashImageSize(std::span<const FlashSectionData> sections, std::uint32_t align) {
    std::uint64_t size = HeaderSize(sections.size());
    for (const FlashSectionData &data : sections)
        size = AlignUp(size, align) + data.bytes.size();
    return size;
}

// Sections keep the order they are given in. Their offsets and CRCs must be known before the
// entries are written, and the entries before the header's CRC is taken.
FlashImage AssembleFlashImage(std::span<const FlashSectionData> sections, FlashPlacement placement) {
    FlashImage image;
    FlashHeader &header = image.header;
    header.headerSize = std::uint32_t(HeaderSize(sections.size()));
    header.imageSize = std::uint32_t(FlashImageSize(sections, placement.align));
    header.base = placement.base;
    header.align = placement.align;
    // Filling everything first leaves the gaps as 0xFF without writing them separately.
    image.bytes.assign(header.imageSize, 0xFF);

    std::uint64_t offset = header.headerSize;
    for (const FlashSectionData &data : sections) {
        // A copy, so the caller's sections stay unplaced and can be used again with another
        // placement.
        FlashSection section = data.section;
        offset = AlignUp(offset, placement.align);
        section.offset = std::uint32_t(offset);
        section.length = std::uint32_t(data.bytes.size());
        section.crc = Crc32(data.bytes);
        std::ranges::copy(data.bytes, image.bytes.begin() + std::ptrdiff_t(offset));
        offset += data.bytes.size();
        header.sections.push_back(section);
    }

    std::uint8_t *at = image.bytes.data();
    std::copy_n(kFlashMagic, 4, at);
    Put16(at + 4, header.version);
    Put16(at + 6, std::uint32_t(sections.size()));
    Put32(at + 8, header.headerSize);
    Put32(at + 12, header.imageSize);
    Put32(at + 16, header.base);
    Put32(at + 20, header.align);
    // Writes the placed copies from the header, as the sections passed in have no offset or CRC.
    for (std::size_t k = 0; k < header.sections.size(); ++k)
        PutSection(at + kFlashHeaderFixedSize + k * kFlashSectionEntrySize, header.sections[k]);
    // The CRC covers all header bytes before itself, section CRCs included. With two sections it
    // sits at 92 - 4 = 88.
    const std::size_t crcAt = header.headerSize - 4;
    header.headerCrc = Crc32(std::span(image.bytes).first(crcAt));
    Put32(at + crcAt, header.headerCrc);
    return image;
}

// Each test makes the reads after it possible, so their order matters. An early return leaves
// header empty; a result with both a header and problems has a readable header but a wrong image
// size or bad sections.
FlashCheck CheckFlashImage(std::span<const std::uint8_t> image) {
    FlashCheck check;
    if (image.size() < 4 || !std::equal(kFlashMagic, kFlashMagic + 4, image.begin())) {
        check.problems.push_back("not a Tavelin flash image (no TVFI magic at offset 0)");
        return check;
    }
    // HeaderSize(0) is 28, which covers the fixed fields read below.
    if (image.size() < HeaderSize(0)) {
        check.problems.push_back("too short for a header: " + std::to_string(image.size()) + " bytes, a header has " +
                                 std::to_string(HeaderSize(0)) + " at least");
        return check;
    }
    FlashHeader header;
    header.version = std::uint16_t(Get16(&image[4]));
    // Tested before the other fields are read, since another version may arrange them differently.
    if (header.version != kFlashFormatVersion) {
        check.problems.push_back("format version " + std::to_string(header.version) + ", this program reads " +
                                 std::to_string(kFlashFormatVersion));
        return check;
    }
    const std::uint32_t count = Get16(&image[6]);
    header.headerSize = Get32(&image[8]);
    header.imageSize = Get32(&image[12]);
    header.base = Get32(&image[16]);
    header.align = Get32(&image[20]);
    // Once this holds, the CRC and all section entries lie inside the span, so the reads below
    // need no further bounds tests.
    if (count > kMaxFlashSections || header.headerSize != HeaderSize(count) || header.headerSize > image.size()) {
        check.problems.push_back("the header's size does not fit its section count or the file");
        return check;
    }
    const std::size_t crcAt = header.headerSize - 4;
    header.headerCrc = Get32(&image[crcAt]);
    // Checked before the entries are parsed, so a flipped bit shows up as a CRC mismatch and not
    // as an odd section.
    if (Crc32(image.first(crcAt)) != header.headerCrc) {
        check.problems.push_back("header CRC-32 mismatch");
        return check;
    }
    for (std::uint32_t k = 0; k < count; ++k) {
        std::string problem;
        const auto section = GetSection(&image[kFlashHeaderFixedSize + k * kFlashSectionEntrySize], problem);
        if (!section) {
            check.problems.push_back(problem);
            return check;
        }
        header.sections.push_back(*section);
    }
    // A longer span is no problem, but a shorter one is. In either case the sections are still
    // checked, which shows what survives in a cut-off image.
    if (image.size() > header.imageSize)
        check.trailingBytes = image.size() - header.imageSize;
    else if (image.size() < header.imageSize)
        check.problems.push_back("the image is " + std::to_string(image.size()) + " bytes, its header says " +
                                 std::to_string(header.imageSize));
    for (const FlashSection &section : header.sections) {
        // The sum and the product are made in 64 bits: in 32, offset 0xFFFFF000 plus length 0x2000
        // would wrap to 0x1000 and seem to fit.
        const bool inside = std::uint64_t(section.offset) + section.length <= image.size() &&
                            section.offset >= header.headerSize &&
                            std::uint64_t(section.recordSize) * section.recordCount == section.length;
        // The && matters: subspan past the end of the image is undefined, so the CRC is computed
        // just for a section that lies inside.
        const bool crcOk = inside && Crc32(image.subspan(section.offset, section.length)) == section.crc;
        // Pushed for bad sections too, so that the index here matches the one in header.sections.
        check.sectionCrcOk.push_back(crcOk);
        if (!inside)
            check.problems.push_back("section " + FlashSectionName(section) +
                                     " lies outside the image or has a wrong length");
        else if (!crcOk)
            check.problems.push_back("section " + FlashSectionName(section) + ": CRC-32 mismatch");
    }
    // Moved last, as the loop above still reads the sections from header.
    check.header = std::move(header);
    return check;
}

} // namespace tavelin

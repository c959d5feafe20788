/*
 * Turns the description of a flash image into two C texts for firmware: a header of #defines and
 * prototypes, and a source with the reading functions. Both walk header.sections, take their names
 * from NamesOf and branch on the section kind, so a change to one kind's functions has to be made
 * in both. They also have to be given the same header and options, or the declarations and
 * addresses of one will not fit the other. The source comes from raw string templates whose $words
 * Fill replaces section by section. Everything is returned as a string, and no state is kept
 * between calls.
 */
#include "formats/flash_reader_c.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tavelin {
namespace {

// digits is a minimum width, padded with zeros, and a larger value is written in full rather than
// cut: Hex(0x20, 4) gives "0x0020". The longest text is "0x", 8 digits and the terminator, 11
// bytes, so the buffer has room for any 32-bit value with the widths used here.
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, unsigned(value));
    return text;
}

// The lambda takes unsigned char because std::toupper is undefined for negative values other than
// EOF, which a plain char can hold for bytes from 0x80.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return upper;
}

// A C comment must not end early: "*/" in the command line would.
std::string CommentSafe(std::string text) {
    for (std::size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at))
        text.replace(at, 2, "* /");
    return text;
}

// The names and values one section's code uses.
struct SectionNames {
    std::string lower; // "font_flash_hzk16_song"
    std::string upper; // "FONT_FLASH_HZK16_SONG"
};

// The one place where section names are formed. Function names use the lower form and macros the
// upper one, so a function and a macro of the same section cannot collide even when they share a
// suffix, as long as the prefix has a lower case letter or the section name does.
SectionNames NamesOf(const FlashReaderOptions &options, const FlashSection &section) {
    const std::string lower = options.prefix + "_" + FlashSectionName(section);
    return {lower, Upper(lower)};
}

// Gives the text for both the top comment and the comment above a section's #defines. Bridge and
// extra sections are searched by code point, so they are described by their sort order; ASCII and
// hanzi sections are indexed by arithmetic, so the code of their first record is given instead.
std::string Describe(const FlashSection &section) {
    if (section.kind == FlashSectionKind::Bridge)
        return "Unicode code point -> GB2312 record, " + std::to_string(section.recordCount) + " entries of " +
               std::to_string(section.recordSize) + " bytes sorted by code point";
    if (section.kind == FlashSectionKind::Extra)
        return std::to_string(section.width) + "x" + std::to_string(section.height) + " glyphs outside the fonts, " +
               DescribeLayout(section.layout) + ", " + std::to_string(section.recordCount) + " entries of " +
               std::to_string(section.recordSize) + " bytes (code point, record) sorted by code point";
    // An ASCII code is one byte and a GB2312 code two, hence 2 or 4 hex digits: 0x20 against
    // 0xB0A1.
    return std::to_string(section.width) + "x" + std::to_string(section.height) + " " +
           std::string(FlashSectionKindWord(section.kind)) + ", " + DescribeLayout(section.layout) + ", " +
           std::to_string(section.recordCount) + " records of " + std::to_string(section.recordSize) + " bytes from " +
           Hex(section.firstCode, section.kind == FlashSectionKind::Ascii ? 2 : 4);
}

// The extra section whose glyphs a hanzi section's Unicode lookup falls back on: same cell and layout.
const FlashSection *ExtraFor(const FlashHeader &header, const FlashSection &hanzi) {
    // The first match in section order wins. The pointer leads into header.sections, so it is
    // valid only while that container is left unchanged; null means that the hanzi section has no
    // fallback.
    for (const FlashSection &s : header.sections)
        if (s.kind == FlashSectionKind::Extra && s.height == hanzi.height && s.layout == hanzi.layout)
            return &s;
    return nullptr;
}

// Header and source both ask this before they write a hanzi section's _glyph_unicode, so the
// function is declared and defined under the same condition. Without a bridge there is no way from
// Unicode to a GB2312 code, and the function is left out.
bool HasBridge(const FlashHeader &header) {
    return std::ranges::any_of(header.sections,
                               [](const FlashSection &s) { return s.kind == FlashSectionKind::Bridge; });
}

// Opens both generated files with the same facts about the image, so that a reader can tell which
// image they belong to. madeBy comes from outside and goes through CommentSafe; what is put in as
// it is, so it must not contain the end of a comment.
std::string TopComment(const FlashHeader &header, const FlashReaderOptions &options, std::string_view what) {
    std::string out = "/* " + std::string(what) + "\n";
    out += " * Made by Tavelin: " + CommentSafe(options.madeBy) + "\n";
    out += " * Image: " + std::to_string(header.imageSize) + " bytes at " + Hex(header.base, 8) + ", format " +
           std::to_string(header.version) + ", sections aligned to " + std::to_string(header.align) +
           " bytes, header CRC-32 " + Hex(header.headerCrc, 8) + ".\n";
    // A section's offset counts from the start of the image; adding header.base gives the address
    // on the flash, the same sum as in the _ADDRESS macros.
    for (const FlashSection &section : header.sections)
        out += " *   " + FlashSectionName(section) + " at " + Hex(header.base + section.offset, 8) + ": " +
               Describe(section) + "\n";
    out += " * The addresses are this image's: make the image and this file again together. */\n";
    return out;
}

} // namespace

// The empty case is tested first because front() on an empty view is undefined. "2font" is refused
// for its leading digit. A C keyword passes, and still gives usable names such as int_check, since
// the prefix is only ever used with a suffix.
bool IsCPrefix(std::string_view prefix) {
    if (prefix.empty() || std::isdigit(static_cast<unsigned char>(prefix.front())))
        return false;
    // The ranges are spelled out instead of using std::isalnum, whose answer depends on the
    // locale; bytes of non-ASCII characters are therefore refused everywhere.
    return std::ranges::all_of(prefix, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Writes the #defines of the image, then those of each section, the return codes and last the
// prototypes. The function bodies in the templates use these macros by name, so renaming or
// dropping one here breaks the generated source. The prefix is pasted in unchecked, so it should
// have passed IsCPrefix.
std::string FlashReaderHeader(const FlashHeader &header, const FlashReaderOptions &options) {
    const std::string p = options.prefix;
    const std::string P = Upper(p);
    std::string out = TopComment(header, options, "The reader of a Tavelin SPI flash font image.");
    out += "#ifndef " + P + "_H\n#define " + P + "_H\n\n#include <stdint.h>\n\n";
    // The extern "C" block and the include guard opened here are closed by the last piece
    // appended, so everything added in between is covered by both.
    out += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    out += "#define " + P + "_BASE " + Hex(header.base, 8) + "UL\n";
    out += "#define " + P + "_IMAGE_SIZE " + std::to_string(header.imageSize) + "UL\n";
    out += "#define " + P + "_FORMAT_VERSION " + std::to_string(header.version) + "u\n";
    out += "#define " + P + "_HEADER_SIZE " + std::to_string(header.headerSize) + "UL\n";
    // The generated check compares this with the CRC it computes from the flash. The header holds
    // each section's own CRC-32, so new glyph data changes this value too, and firmware built for
    // an older image reports _OTHER_IMAGE instead of reading from stale addresses.
    out += "#define " + P + "_HEADER_CRC " + Hex(header.headerCrc, 8) + "UL\n";
    for (const FlashSection &section : header.sections) {
        const SectionNames n = NamesOf(options, section);
        out += "\n/* " + FlashSectionName(section) + ": " + Describe(section) + " */\n";
        // The UL suffix makes the address arithmetic at least 32 bits wide. On an MCU with a
        // 16-bit int, a product such as 1410 * 32 = 45120 would already overflow a plain int.
        out += "#define " + n.upper + "_ADDRESS " + Hex(header.base + section.offset, 8) + "UL\n";
        out += "#define " + n.upper + "_SIZE " + std::to_string(section.length) + "UL\n";
        // A bridge holds codes and no glyphs, so it has no width, height or first code to define.
        // Its macros say ENTRY where the others say RECORD, and the bridge template relies on
        // those names.
        if (section.kind == FlashSectionKind::Bridge) {
            out += "#define " + n.upper + "_ENTRY_SIZE " + std::to_string(section.recordSize) + "UL\n";
            out += "#define " + n.upper + "_ENTRY_COUNT " + std::to_string(section.recordCount) + "UL\n";
            continue;
        }
        out += "#define " + n.upper + "_RECORD_SIZE " + std::to_string(section.recordSize) + "UL\n";
        out += "#define " + n.upper + "_RECORD_COUNT " + std::to_string(section.recordCount) + "UL\n";
        out += "#define " + n.upper + "_WIDTH " + std::to_string(section.width) + "u\n";
        out += "#define " + n.upper + "_HEIGHT " + std::to_string(section.height) + "u\n";
        if (section.kind == FlashSectionKind::Extra) {
            // An extra record begins with its code point, which is not part of the glyph. A 16x16
            // glyph of 32 bytes has a record of 36, and the caller's buffer needs only the 32.
            out += "#define " + n.upper + "_GLYPH_SIZE " + std::to_string(section.recordSize - kFlashExtraCodeSize) +
                   "UL\n";
            continue;
        }
        out += "#define " + n.upper + "_FIRST_CODE " +
               Hex(section.firstCode, section.kind == FlashSectionKind::Ascii ? 2 : 4) + "u\n";
    }
    out += "\n/* What the functions return. */\n";
    // Success is 0 and every failure is negative, so a caller can test for either with one
    // comparison. The values are written out here only; the templates use the names.
    out += "#define " + P + "_OK 0\n";
    out += "#define " + P + "_READ_FAILED (-1)   /* the read callback failed */\n";
    out += "#define " + P + "_NOT_FOUND (-2)     /* no record for this code or character */\n";
    out += "#define " + P + "_BAD_MAGIC (-3)     /* no image at " + P + "_BASE */\n";
    out += "#define " + P + "_BAD_VERSION (-4)   /* an image of another format version */\n";
    out += "#define " + P + "_BAD_HEADER (-5)    /* the header's CRC-32 does not match */\n";
    out += "#define " + P + "_OTHER_IMAGE (-6)   /* a sound image, but not the one this file was made for */\n";
    out += "#define " + P + "_BAD_SECTION (-7)   /* a section's CRC-32 does not match */\n\n";
    out += "/* Reads length bytes of the flash at address into buffer; returns 0 on success. */\n";
    out += "typedef int (*" + p + "_read_fn)(uint32_t address, uint8_t *buffer, uint32_t length);\n\n";
    out += "/* Checks magic, version, the header's CRC-32, that the header is this file's, and every section's\n"
           " * CRC-32: " +
           P + "_OK or the first fault. Reads the whole image once, 64 bytes at a time. */\n";
    out += "int " + p + "_check(" + p + "_read_fn read_flash);\n";
    // With 4 sections the header is 28 + 32 * 4 = 156 bytes. This check reads its first 24 bytes,
    // then 152 bytes for the CRC in pieces of 64, 64 and 24, then the stored CRC of 4 bytes: 180
    // bytes in 5 reads.
    out += "/* The same without the sections' CRC-32s, for every boot: a few hundred bytes read, not the image. */\n";
    out += "int " + p + "_check_header(" + p + "_read_fn read_flash);\n";
    if (HasBridge(header)) {
        // Each step at least halves the range: 7445 entries shrink to at most 3722, 1861, 930,
        // 465, 232, 116, 58, 29, 14, 7 and 3, which is 11 reads, and one last read fetches the
        // remaining 3 together. Changing the limit of 4 in the template changes this count.
        out += "\n/* The GB2312 code of Unicode character ch through the bridge section: binary search by reads from\n"
               " * flash, 12 reads at most for the whole GB2312 set. */\n";
        out += "int " + p + "_gb2312_code(" + p + "_read_fn read_flash, uint32_t ch, uint16_t *code);\n";
    }
    for (const FlashSection &section : header.sections) {
        if (section.kind == FlashSectionKind::Bridge)
            continue;
        const SectionNames n = NamesOf(options, section);
        if (section.kind == FlashSectionKind::Extra) {
            out += "\n/* " + FlashSectionName(section) +
                   ": the flash address of Unicode character ch's record, by\n"
                   " * binary search over the section's code points; its glyph (" +
                   n.upper + "_GLYPH_SIZE bytes) into glyph. */\n";
            // Unlike the address functions of the other kinds, this one has to search the flash. A
            // read can fail on the way, so it takes the callback, returns a status and hands the
            // address back through a pointer.
            out += "int " + n.lower + "_address(" + p + "_read_fn read_flash, uint32_t ch, uint32_t *address);\n";
            out += "int " + n.lower + "_glyph(" + p + "_read_fn read_flash, uint32_t ch, uint8_t *glyph);\n";
            continue;
        }
        const bool ascii = section.kind == FlashSectionKind::Ascii;
        // 0 is free to mean "no record" even for an image at base 0, because the image's header
        // sits at that address.
        out += "\n/* " + FlashSectionName(section) + ": the flash address of the record of " +
               (ascii ? "ASCII byte ch" : "GB2312 code code") + ", 0 when it has none;\n * its glyph (" + n.upper +
               "_RECORD_SIZE bytes) into glyph. */\n";
        out += "uint32_t " + n.lower + "_address(" + (ascii ? "uint8_t ch" : "uint16_t code") + ");\n";
        out += "int " + n.lower + "_glyph(" + p + "_read_fn read_flash, " + (ascii ? "uint8_t ch" : "uint16_t code") +
               ", uint8_t *glyph);\n";
        // Only hanzi sections get the Unicode lookup. For ASCII bytes the code and the Unicode
        // value are the same, so their _glyph function already serves.
        if (!ascii && HasBridge(header)) {
            out += ExtraFor(header, section)
                       ? "/* The glyph of Unicode character ch, through the bridge, else from " +
                             FlashSectionName(*ExtraFor(header, section)) + ". */\n"
                       : std::string("/* The glyph of Unicode character ch, through the bridge. */\n");
            out += "int " + n.lower + "_glyph_unicode(" + p + "_read_fn read_flash, uint32_t ch, uint8_t *glyph);\n";
        }
    }
    out += "\n#ifdef __cplusplus\n}\n#endif\n\n#endif /* " + P + "_H */\n";
    return out;
}

namespace {

// The reader's fixed parts; $prefix and $PREFIX stand for the names' prefix.
constexpr std::string_view kSourceCommon =
    R"(/* The image is little-endian: fields are read byte by byte, whatever the MCU. */
static uint32_t $prefix_get16(const uint8_t *at)
{
    return (uint32_t)at[0] | (uint32_t)at[1] << 8;
}

static uint32_t $prefix_get32(const uint8_t *at)
{
    return $prefix_get16(at) | $prefix_get16(at + 2) << 16;
}

/* CRC-32 as zlib's crc32 and IEEE 802.3 (polynomial 0xEDB88320 reflected), a nibble at a time. */
static uint32_t $prefix_crc32_update(uint32_t crc, const uint8_t *bytes, uint32_t length)
{
    static const uint32_t table[16] = {
$table    };
    while (length-- > 0u) {
        crc ^= *bytes++;
        crc = (crc >> 4) ^ table[crc & 15u];
        crc = (crc >> 4) ^ table[crc & 15u];
    }
    return crc;
}

static int $prefix_crc32_of_flash($prefix_read_fn read_flash, uint32_t address, uint32_t length, uint32_t *crc)
{
    uint8_t buffer[64];
    uint32_t value = 0xFFFFFFFFUL;
    while (length > 0u) {
        uint32_t piece = length < (uint32_t)sizeof buffer ? length : (uint32_t)sizeof buffer;
        if (read_flash(address, buffer, piece) != 0)
            return $PREFIX_READ_FAILED;
        value = $prefix_crc32_update(value, buffer, piece);
        address += piece;
        length -= piece;
    }
    *crc = value ^ 0xFFFFFFFFUL;
    return $PREFIX_OK;
}

/* Header: magic "TVFI", version (2), section count (2), header size (4), image size (4), base (4),
 * alignment (4), then 32 bytes per section (offset at +16, length at +20, CRC-32 at +24), then the
 * CRC-32 of everything before it. */
static int $prefix_check_image($prefix_read_fn read_flash, int sections)
{
    uint8_t bytes[32];
    uint32_t count, header_size, crc, k;
    int result;
    if (read_flash($PREFIX_BASE, bytes, 24u) != 0)
        return $PREFIX_READ_FAILED;
    if (bytes[0] != 0x54u || bytes[1] != 0x56u || bytes[2] != 0x46u || bytes[3] != 0x49u)
        return $PREFIX_BAD_MAGIC;
    if ($prefix_get16(bytes + 4) != $PREFIX_FORMAT_VERSION)
        return $PREFIX_BAD_VERSION;
    count = $prefix_get16(bytes + 6);
    header_size = $prefix_get32(bytes + 8);
    if (count > $max_sectionsu || header_size != 28u + 32u * count)
        return $PREFIX_BAD_HEADER;
    result = $prefix_crc32_of_flash(read_flash, $PREFIX_BASE, header_size - 4u, &crc);
    if (result != $PREFIX_OK)
        return result;
    if (read_flash($PREFIX_BASE + header_size - 4u, bytes, 4u) != 0)
        return $PREFIX_READ_FAILED;
    if ($prefix_get32(bytes) != crc)
        return $PREFIX_BAD_HEADER;
    if (crc != $PREFIX_HEADER_CRC)
        return $PREFIX_OTHER_IMAGE;
    for (k = 0u; sections && k < count; ++k) {
        uint32_t section_crc;
        if (read_flash($PREFIX_BASE + 24u + 32u * k, bytes, 32u) != 0)
            return $PREFIX_READ_FAILED;
        result = $prefix_crc32_of_flash(read_flash, $PREFIX_BASE + $prefix_get32(bytes + 16), $prefix_get32(bytes + 20),
                                        &section_crc);
        if (result != $PREFIX_OK)
            return result;
        if (section_crc != $prefix_get32(bytes + 24))
            return $PREFIX_BAD_SECTION;
    }
    return $PREFIX_OK;
}

int $prefix_check($prefix_read_fn read_flash)
{
    return $prefix_check_image(read_flash, 1);
}

int $prefix_check_header($prefix_read_fn read_flash)
{
    return $prefix_check_image(read_flash, 0);
}
)";

// $NAME stands for the bridge section's macro prefix.
constexpr std::string_view kSourceBridge = R"(
/* Bridge entries: code point (4), record index from 0xA1A1 (2), GB2312 code (2), sorted by code point.
 * One read per step while more than 4 entries remain, then one read of the rest: 12 reads at most
 * for 7445 entries. */
int $prefix_gb2312_code($prefix_read_fn read_flash, uint32_t ch, uint16_t *code)
{
    uint8_t entries[4u * $NAME_ENTRY_SIZE];
    uint32_t low = 0u;
    uint32_t high = $NAME_ENTRY_COUNT; /* ch is in [low, high) if anywhere */
    uint32_t k;
    while (high - low > 4u) {
        uint32_t middle = low + (high - low) / 2u;
        uint32_t found;
        if (read_flash($NAME_ADDRESS + middle * $NAME_ENTRY_SIZE, entries, $NAME_ENTRY_SIZE) != 0)
            return $PREFIX_READ_FAILED;
        found = $prefix_get32(entries);
        if (found == ch) {
            *code = (uint16_t)$prefix_get16(entries + 6);
            return $PREFIX_OK;
        }
        if (found < ch)
            low = middle + 1u;
        else
            high = middle;
    }
    if (high == low)
        return $PREFIX_NOT_FOUND;
    if (read_flash($NAME_ADDRESS + low * $NAME_ENTRY_SIZE, entries, (high - low) * $NAME_ENTRY_SIZE) != 0)
        return $PREFIX_READ_FAILED;
    for (k = 0u; k < high - low; ++k) {
        if ($prefix_get32(entries + k * $NAME_ENTRY_SIZE) == ch) {
            *code = (uint16_t)$prefix_get16(entries + k * $NAME_ENTRY_SIZE + 6u);
            return $PREFIX_OK;
        }
    }
    return $PREFIX_NOT_FOUND;
}
)";

// $name and $NAME stand for a section's function and macro prefixes, $size for its record size.
constexpr std::string_view kSourceHanziAddress = R"(
/* address = $NAME_ADDRESS + ((zone - $zone) * 94 + (position - 0xA1)) * $size,
 * zone = code >> 8 ($zone..0xF7), position = code & 0xFF (0xA1..0xFE) */
uint32_t $name_address(uint16_t code)
{
    uint32_t zone = (uint32_t)code >> 8;
    uint32_t position = (uint32_t)code & 0xFFu;
    if (zone < $zoneu || zone > 0xF7u || position < 0xA1u || position > 0xFEu)
        return 0u;
    return $NAME_ADDRESS + ((zone - $zoneu) * 94u + (position - 0xA1u)) * $NAME_RECORD_SIZE;
}

int $name_glyph($prefix_read_fn read_flash, uint16_t code, uint8_t *glyph)
{
    uint32_t address = $name_address(code);
    if (address == 0u)
        return $PREFIX_NOT_FOUND;
    return read_flash(address, glyph, $NAME_RECORD_SIZE) == 0 ? $PREFIX_OK : $PREFIX_READ_FAILED;
}
)";

// Used when no extra section fits. A failed lookup is returned unchanged, so the caller can tell
// _READ_FAILED from _NOT_FOUND, and code is read only after the lookup has set it.
constexpr std::string_view kSourceHanziUnicode = R"(
int $name_glyph_unicode($prefix_read_fn read_flash, uint32_t ch, uint8_t *glyph)
{
    uint16_t code;
    int result = $prefix_gb2312_code(read_flash, ch, &code);
    return result == $PREFIX_OK ? $name_glyph(read_flash, code, glyph) : result;
}
)";

// The same lookup from the Unicode side as when no extra glyphs exist, then the extra section ($extra).
constexpr std::string_view kSourceHanziUnicodeWithExtra = R"(
int $name_glyph_unicode($prefix_read_fn read_flash, uint32_t ch, uint8_t *glyph)
{
    uint16_t code;
    int result = $prefix_gb2312_code(read_flash, ch, &code);
    if (result == $PREFIX_NOT_FOUND)
        return $extra_glyph(read_flash, ch, glyph);
    return result == $PREFIX_OK ? $name_glyph(read_flash, code, glyph) : result;
}
)";

// Entries of code point (4 bytes) then record, sorted by code point: one read of a code point per step.
constexpr std::string_view kSourceExtra = R"(
int $name_address($prefix_read_fn read_flash, uint32_t ch, uint32_t *address)
{
    uint8_t bytes[4];
    uint32_t low = 0u;
    uint32_t high = $NAME_RECORD_COUNT; /* ch is in [low, high) if anywhere */
    while (low < high) {
        uint32_t middle = low + (high - low) / 2u;
        uint32_t entry = $NAME_ADDRESS + middle * $NAME_RECORD_SIZE;
        uint32_t found;
        if (read_flash(entry, bytes, 4u) != 0)
            return $PREFIX_READ_FAILED;
        found = $prefix_get32(bytes);
        if (found == ch) {
            *address = entry + 4u;
            return $PREFIX_OK;
        }
        if (found < ch)
            low = middle + 1u;
        else
            high = middle;
    }
    return $PREFIX_NOT_FOUND;
}

int $name_glyph($prefix_read_fn read_flash, uint32_t ch, uint8_t *glyph)
{
    uint32_t address;
    int result = $name_address(read_flash, ch, &address);
    if (result != $PREFIX_OK)
        return result;
    return read_flash(address, glyph, $NAME_GLYPH_SIZE) == 0 ? $PREFIX_OK : $PREFIX_READ_FAILED;
}
)";

// The record number follows from the character: 'A' is 0x41 - 0x20 = 33, so with 16-byte records
// it lies 528 bytes into the section. The range 0x20 to 0x7E and the start at 0x20 are fixed in
// this text and not taken from firstCode, so the section has to hold those 95 records in that
// order.
constexpr std::string_view kSourceAscii = R"(
/* address = $NAME_ADDRESS + (ch - 0x20) * $size */
uint32_t $name_address(uint8_t ch)
{
    if (ch < 0x20u || ch > 0x7Eu)
        return 0u;
    return $NAME_ADDRESS + ((uint32_t)ch - 0x20UL) * $NAME_RECORD_SIZE;
}

int $name_glyph($prefix_read_fn read_flash, uint8_t ch, uint8_t *glyph)
{
    uint32_t address = $name_address(ch);
    if (address == 0u)
        return $PREFIX_NOT_FOUND;
    return read_flash(address, glyph, $NAME_RECORD_SIZE) == 0 ? $PREFIX_OK : $PREFIX_READ_FAILED;
}
)";

// The template with every "$word" of values replaced; longer words are listed first where one starts another.
std::string Fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    // The words are replaced one after another over the whole text. The search for a word goes on
    // behind the value just inserted, so a value containing its own word does not loop; a word
    // listed later would still be replaced inside an earlier value.
    std::string out(text);
    for (const auto &[word, value] : values)
        for (std::size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + value.size()))
            out.replace(at, word.size(), value);
    return out;
}

// Builds the 16 rows of the nibble table that the generated crc32_update indexes with crc & 15, as
// C text with four values to a line. Computing it here keeps the table and the polynomial from
// drifting apart through a typing error.
std::string CrcTable() {
    std::string rows;
    for (int row = 0; row < 4; ++row) {
        rows += "       ";
        for (int k = row * 4; k < row * 4 + 4; ++k) {
            std::uint32_t value = std::uint32_t(k);
            // Four shifts, one for each bit of the nibble, with the polynomial mixed in whenever a
            // 1 falls out. For k = 1 the value goes 0xEDB88320, 0x76DC4190, 0x3B6E20C8,
            // 0x1DB71064, and the last is the table entry.
            for (int bit = 0; bit < 4; ++bit)
                value = value & 1 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
            rows += " " + Hex(value, 8) + "UL,";
        }
        // The newline after the last row puts the closing brace, which follows $table in the
        // template, on its own line.
        rows += "\n";
    }
    return rows;
}

} // namespace

// The common part comes first because its static helpers must be defined before the section
// functions call them. The public functions are declared by the included header, so sections may
// follow in any order: a hanzi section can call the bridge or extra function even if that is
// written later.
std::string FlashReaderSource(const FlashHeader &header, const FlashReaderOptions &options) {
    const std::string p = options.prefix;
    const std::string P = Upper(p);
    std::string out = TopComment(header, options, "The reader of a Tavelin SPI flash font image.");
    out += "#include \"" + CommentSafe(options.headerFileName) + "\"\n\n";
    // $max_sections is the limit for the section count found on the flash; the generated check
    // refuses a larger count as _BAD_HEADER before it trusts the header size.
    out += Fill(
        kSourceCommon,
        {{"$prefix", p}, {"$PREFIX", P}, {"$table", CrcTable()}, {"$max_sections", std::to_string(kMaxFlashSections)}});
    for (const FlashSection &section : header.sections) {
        const SectionNames n = NamesOf(options, section);
        const std::string size = std::to_string(section.recordSize);
        // Only the high byte of the first code enters the address formula; the position within a
        // zone always counts from 0xA1. With firstCode 0xB0A1 the zone is 0xB0, so code 0xB1A2 is
        // record (0xB1 - 0xB0) * 94 + 1 = 95.
        const std::string zone = Hex(section.firstCode >> 8, 2);
        // Only the hanzi template with a fallback uses $extra. For the other kinds the name stays
        // empty and is never written out.
        const FlashSection *extra = section.kind == FlashSectionKind::Hanzi ? ExtraFor(header, section) : nullptr;
        const std::string extraName = extra ? NamesOf(options, *extra).lower : "";
        // Captures this section's names by reference, so it must not outlive the loop round. The
        // values are plain identifiers and numbers without a $, provided the prefix is valid, so
        // no replacement creates a new word to replace.
        auto fill = [&](std::string_view text) {
            return Fill(text, {{"$extra", extraName},
                               {"$prefix", p},
                               {"$PREFIX", P},
                               {"$name", n.lower},
                               {"$NAME", n.upper},
                               {"$size", size},
                               {"$zone", zone}});
        };
        // There is no default, which lets a compiler warn when a new section kind is added without
        // a template. The header function needs a matching branch then.
        switch (section.kind) {
        case FlashSectionKind::Bridge:
            out += fill(kSourceBridge);
            break;
        case FlashSectionKind::Ascii:
            out += fill(kSourceAscii);
            break;
        case FlashSectionKind::Extra:
            out += fill(kSourceExtra);
            break;
        case FlashSectionKind::Hanzi:
            out += fill(kSourceHanziAddress);
            // Both variants call the bridge lookup, so neither can be written without a bridge
            // section, even when extra glyphs exist; those remain reachable through the extra
            // section's own functions.
            if (HasBridge(header))
                out += fill(extra ? kSourceHanziUnicodeWithExtra : kSourceHanziUnicode);
            break;
        }
    }
    return out;
}

} // namespace tavelin

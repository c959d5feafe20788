#include "formats/lvgl_flash_font.h"

#include <algorithm>

#include "formats/lvgl_glyphs.h"

namespace tavelin {

namespace {

std::string Upper(std::string text) {
    for (char &c : text)
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    return text;
}

std::string Replace(std::string text, std::string_view key, std::string_view value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

const FlashSection *Bridge(const FlashHeader &header) {
    const auto found = std::ranges::find(header.sections, FlashSectionKind::Bridge, &FlashSection::kind);
    return found != header.sections.end() ? &*found : nullptr;
}

// The generated C, with $p / $P for the reader's prefix, $n / $N for the font's name, $hz_ / $HZU_ for
// the hanzi section's names, $as_ / $ASU_ for the ASCII section's (its finder dropped when it has none).
constexpr std::string_view kSource = R"(#include "$header"

#include <string.h>

/* Every glyph is read into this one buffer, the size of the largest record; the last letter looked up
 * is remembered, so that LVGL's two calls for a glyph (its descriptor, then its bitmap) read it once. */
static uint8_t $n_cell[$N_CELL_BYTES];
static uint32_t $n_cell_letter;
static const struct $n_section *$n_cell_section;
static $p_read_fn $n_read;

/* Where a section's glyphs are and how big: one entry a section, tried in this order. A section of more
 * glyphs (an extras section) joins by a finder and a line here. */
struct $n_section {
    /* The flash address of ch's record, 0 when the section has not got it. */
    uint32_t (*find)(uint32_t ch);
    uint8_t width;
    uint8_t height;
    uint16_t record_size;
};
$ascii_finder
static uint32_t $n_find_hanzi(uint32_t ch)
{
    uint16_t code;
    if (ch < 0x80u || $p_gb2312_code($n_read, ch, &code) != $P_OK)
        return 0u;
    return $hz_address(code);
}

static const struct $n_section $n_sections[] = {
$ascii_entry    {$n_find_hanzi, $HZU_WIDTH, $HZU_HEIGHT, $HZU_RECORD_SIZE},
$extra_entry};

/* Finds ch and reads its record into the cell: 0 when no section has it with ink (blank records stand
 * for characters a font lacks, but a space) or the read fails, so that LVGL's fallback font takes over. */
static const struct $n_section *$n_load(uint32_t ch)
{
    uint32_t k, i, address;
    if ($n_read == NULL)
        return NULL;
    if (ch == $n_cell_letter && $n_cell_section != NULL)
        return $n_cell_section;
    $n_cell_section = NULL;
    for (k = 0u; k < sizeof $n_sections / sizeof $n_sections[0]; ++k) {
        const struct $n_section *section = &$n_sections[k];
        uint8_t ink = 0u;
        address = section->find(ch);
        if (address == 0u)
            continue;
        if ($n_read(address, $n_cell, section->record_size) != 0)
            return NULL;
        for (i = 0u; i < section->record_size; ++i)
            ink |= $n_cell[i];
        if (ink == 0u && ch != 0x20u && ch != 0x3000u)
            continue; /* blank here: a later section may have it */
        $n_cell_letter = ch;
        $n_cell_section = section;
        return section;
    }
    return NULL;
}

/* The pixel at row r, column c of the cell: records are rows of whole bytes, leftmost pixel in bit 7. */
static int $n_pixel(const struct $n_section *section, uint32_t r, uint32_t c)
{
    uint32_t row_bytes = ((uint32_t)section->width + 7u) / 8u;
    return ($n_cell[r * row_bytes + c / 8u] >> (7u - c % 8u)) & 1u;
}

static void $n_describe(const struct $n_section *section, lv_font_glyph_dsc_t *dsc)
{
    dsc->adv_w = section->width;
    dsc->box_w = section->width;
    dsc->box_h = section->height;
    dsc->ofs_x = 0;
    /* Top-aligned in the line, as on a dot-matrix display. */
    dsc->ofs_y = (int16_t)($N_LINE_HEIGHT - $N_BASE_LINE - (int)section->height);
    dsc->is_placeholder = 0;
}

static bool $n_glyph_dsc(const lv_font_t *font, lv_font_glyph_dsc_t *dsc, uint32_t letter, uint32_t letter_next)
{
    const struct $n_section *section = $n_load(letter);
    (void)font;
    (void)letter_next;
    if (section == NULL)
        return false;
    $n_describe(section, dsc);
#if LVGL_VERSION_MAJOR >= 9
    dsc->format = LV_FONT_GLYPH_FORMAT_A1;
    dsc->stride = 0;
    dsc->gid.index = letter;
#else
    dsc->bpp = 1;
#endif
    return true;
}

#if LVGL_VERSION_MAJOR >= 9
/* LVGL 9 wants 8-bit coverage in draw_buf (rows of lv_draw_buf_width_to_stride bytes), or with
 * req_raw_bitmap the 1-bit rows as they are. */
static const void *$n_glyph_bitmap(lv_font_glyph_dsc_t *dsc, lv_draw_buf_t *draw_buf)
{
    const struct $n_section *section = $n_load(dsc->gid.index);
    uint32_t r, c, stride;
    if (section == NULL)
        return NULL;
    if (dsc->req_raw_bitmap)
        return $n_cell;
    if (draw_buf == NULL)
        return NULL;
    stride = lv_draw_buf_width_to_stride(section->width, LV_COLOR_FORMAT_A8);
    for (r = 0u; r < section->height; ++r) {
        for (c = 0u; c < section->width; ++c)
            draw_buf->data[r * stride + c] = $n_pixel(section, r, c) ? 0xFFu : 0x00u;
    }
    return draw_buf; /* as LVGL's own fonts return it */
}

static void $n_release_glyph(const lv_font_t *font, lv_font_glyph_dsc_t *dsc)
{
    (void)font;
    (void)dsc;
}
#else
/* LVGL 8 wants the 1-bit rows without padding: a width that is not a whole number of bytes is packed
 * in place (the packed bits never overtake the ones still to be read). */
static const uint8_t *$n_glyph_bitmap(const lv_font_t *font, uint32_t letter)
{
    const struct $n_section *section = $n_load(letter);
    uint32_t r, c, bit = 0u;
    (void)font;
    if (section == NULL)
        return NULL;
    if (section->width % 8u != 0u) {
        for (r = 0u; r < section->height; ++r) {
            for (c = 0u; c < section->width; ++c, ++bit) {
                uint8_t mask = (uint8_t)(0x80u >> (bit % 8u));
                if ($n_pixel(section, r, c))
                    $n_cell[bit / 8u] |= mask;
                else
                    $n_cell[bit / 8u] &= (uint8_t)~mask;
            }
        }
        $n_cell_section = NULL; /* the cell no longer holds a record */
    }
    return $n_cell;
}
#endif

static lv_font_t $n;

lv_font_t *$n_create($p_read_fn read_flash)
{
    memset(&$n, 0, sizeof $n);
    $n_read = read_flash;
    $n_cell_section = NULL;
    $n.get_glyph_dsc = $n_glyph_dsc;
    $n.get_glyph_bitmap = $n_glyph_bitmap;
#if LVGL_VERSION_MAJOR >= 9
    $n.release_glyph = $n_release_glyph;
#endif
    $n.line_height = $N_LINE_HEIGHT;
    $n.base_line = $N_BASE_LINE;
    $n.subpx = LV_FONT_SUBPX_NONE;
    $n.underline_position = -1;
    $n.underline_thickness = 1;
    return &$n;
}
)";

constexpr std::string_view kAsciiFinder = R"(
static uint32_t $n_find_ascii(uint32_t ch)
{
    return ch >= 0x20u && ch <= 0x7Eu ? $as_address((uint8_t)ch) : 0u;
}
)";

constexpr std::string_view kExtraFinder = R"(
static uint32_t $n_find_extra(uint32_t ch)
{
    uint32_t address;
    return $ex_address($n_read, ch, &address) == $P_OK ? address : 0u;
}
)";

} // namespace

std::optional<LvglFlashSections> ChooseLvglFlashSections(const FlashHeader &header) {
    if (!Bridge(header))
        return std::nullopt;
    LvglFlashSections chosen;
    const auto hanzi = std::ranges::find(header.sections, FlashSectionKind::Hanzi, &FlashSection::kind);
    if (hanzi == header.sections.end())
        return std::nullopt;
    chosen.hanzi = *hanzi;
    for (const FlashSection &section : header.sections) {
        if (section.kind == FlashSectionKind::Ascii &&
            (!chosen.ascii || (section.height == hanzi->height && chosen.ascii->height != hanzi->height)))
            chosen.ascii = section;
    }
    for (const FlashSection &section : header.sections)
        if (section.kind == FlashSectionKind::Extra && !chosen.extra && section.height == hanzi->height &&
            section.layout == kRowLayout)
            chosen.extra = section;
    if (chosen.hanzi.layout != kRowLayout || (chosen.ascii && chosen.ascii->layout != kRowLayout))
        return std::nullopt;
    return chosen;
}

int LvglFlashReadsPerGlyph(const FlashHeader &header) {
    const FlashSection *bridge = Bridge(header);
    int reads = 1; // the record
    // The bridge's search: one read per halving while more than 4 entries remain, then one for the rest.
    for (std::uint32_t left = bridge ? bridge->recordCount : 0; left > 4; left /= 2)
        ++reads;
    // The extra section's search: one read of a code point per halving.
    const auto sections = ChooseLvglFlashSections(header);
    for (std::uint32_t left = sections && sections->extra ? sections->extra->recordCount : 0; left > 0; left /= 2)
        ++reads;
    return bridge ? reads + 1 : reads;
}

std::string LvglFlashFontHeader(const FlashHeader &header, const FlashReaderOptions &reader,
                                const LvglFlashFontOptions &) {
    const std::string name = reader.prefix + "_lvgl";
    const std::string guard = Upper(name) + "_H";
    const auto sections = ChooseLvglFlashSections(header);
    std::string out = "/* " + name + ": an LVGL font read from the flash image in place. Made by Tavelin from\n * " +
                      reader.madeBy +
                      "\n * Do not edit; regenerate it with the image.\n *\n"
                      " * At most " +
                      std::to_string(LvglFlashReadsPerGlyph(header)) + " flash reads a glyph (" +
                      (sections && sections->extra ? "the bridge's and the extras' searches" : "the bridge's search") +
                      " and the record); no heap, one static\n"
                      " * buffer of one record. A character the image lacks is not found, so a font set as\n"
                      " * fallback draws it:\n"
                      " *     lv_font_t *font = " +
                      name +
                      "_create(my_flash_read);\n"
                      " *     font->fallback = &lv_font_montserrat_14;\n"
                      " *     lv_obj_set_style_text_font(label, font, 0);\n */\n"
                      "#ifndef " +
                      guard + "\n#define " + guard +
                      "\n\n"
                      "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n#include \"lvgl/lvgl.h\"\n#endif\n"
                      "#include \"" +
                      reader.headerFileName +
                      "\"\n\n"
                      "#if !defined(LVGL_VERSION_MAJOR) || LVGL_VERSION_MAJOR < 8\n#error \"" +
                      name + " needs LVGL 8 or 9\"\n#endif\n\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    if (sections) {
        out += "#define " + Upper(name) + "_LINE_HEIGHT " + std::to_string(sections->hanzi.height) + "\n";
        out += "#define " + Upper(name) + "_BASE_LINE " + std::to_string(LvglBaseLine(sections->hanzi.height)) + "\n";
        out += "#define " + Upper(name) + "_READS_PER_GLYPH " + std::to_string(LvglFlashReadsPerGlyph(header)) + "\n\n";
    }
    out += "/* The font, reading through read_flash (the same callback as the reader's). Call once at start. */\n"
           "lv_font_t *" +
           name + "_create(" + reader.prefix +
           "_read_fn read_flash);\n\n"
           "#ifdef __cplusplus\n}\n#endif\n\n#endif /* " +
           guard + " */\n";
    return out;
}

std::string LvglFlashFontSource(const FlashHeader &header, const FlashReaderOptions &reader,
                                const LvglFlashFontOptions &options) {
    const auto sections = ChooseLvglFlashSections(header);
    if (!sections)
        return {};
    const std::string name = reader.prefix + "_lvgl";
    const std::string hanzi = reader.prefix + "_" + FlashSectionName(sections->hanzi);
    std::string text = "/* " + name + ": LVGL's callbacks over the flash image; see " + options.headerFileName +
                       ". Made by Tavelin; do not edit. */\n" + std::string(kSource);
    std::uint32_t cellBytes = sections->hanzi.recordSize;
    if (sections->ascii) {
        const std::string ascii = reader.prefix + "_" + FlashSectionName(*sections->ascii);
        text = Replace(text, "$ascii_finder", kAsciiFinder);
        text = Replace(text, "$ascii_entry", "    {$n_find_ascii, $ASU_WIDTH, $ASU_HEIGHT, $ASU_RECORD_SIZE},\n");
        text = Replace(text, "$ASU_", Upper(ascii) + "_");
        text = Replace(text, "$as_", ascii + "_");
        cellBytes = std::max(cellBytes, sections->ascii->recordSize);
    } else {
        text = Replace(text, "$ascii_finder", "");
        text = Replace(text, "$ascii_entry", "");
    }
    if (sections->extra) {
        const std::string extra = reader.prefix + "_" + FlashSectionName(*sections->extra);
        text = Replace(text, "\nstatic uint32_t $n_find_hanzi",
                       std::string(kExtraFinder) + "\nstatic uint32_t $n_find_hanzi");
        text = Replace(text, "$extra_entry", "    {$n_find_extra, $EXU_WIDTH, $EXU_HEIGHT, $EXU_GLYPH_SIZE},\n");
        text = Replace(text, "$EXU_", Upper(extra) + "_");
        text = Replace(text, "$ex_", extra + "_");
    } else {
        text = Replace(text, "$extra_entry", "");
    }
    text = Replace(text, "$HZU_", Upper(hanzi) + "_");
    text = Replace(text, "$hz_", hanzi + "_");
    text = Replace(text, "$N_CELL_BYTES", std::to_string(cellBytes));
    text = Replace(text, "$header", options.headerFileName);
    text = Replace(text, "$N_", Upper(name) + "_");
    text = Replace(text, "$n", name);
    text = Replace(text, "$P_", Upper(reader.prefix) + "_");
    text = Replace(text, "$p", reader.prefix);
    return text;
}

} // namespace tavelin

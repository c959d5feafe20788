/*
 * Opens a font through FreeType at one pixel size and copies its glyphs out as bitmaps of one byte
 * per pixel. Open goes through fixed steps: start the library, inflate a gzip file into memory,
 * find the face, open it, then set the size and the character map; a step that fails ends it with
 * nullptr and a reason. The state lives in Impl, where the character map chosen at opening decides
 * whether glyphs are asked for by Unicode character or by GB2312 code. Both ways end in Render,
 * which copies the pixels because FreeType reuses its glyph slot on the next load.
 */
#include "font_source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_TRUETYPE_TABLES_H
#include <zlib.h>

namespace tavelin::fontbuilder {

// FreeType reads a memory font in place, so memory must stay unchanged while face is open. The
// destructor's body runs before the members are destroyed, so the face is closed while its bytes
// still exist.
struct FontSource::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<FT_Byte> memory; // the inflated font, when the file is gzip-compressed
    std::optional<int> threshold;
    std::optional<std::uint16_t> gb2312Offset; // set for fonts indexed by GB2312: code - offset = char code

    ~Impl() {
        // The face belongs to the library and goes first. Either may still be null when Open gave
        // up early.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

constexpr std::size_t kMaxInflatedBytes = std::size_t(64) << 20;
// Keeps the ink buffer of one glyph to at most 1024 * 1024 bytes.
constexpr unsigned kMaxGlyphSide = 1024;

std::string Describe(FT_Error error) {
    if (error == FT_Err_Unknown_File_Format)
        return "not a font format that FreeType reads";
    // FreeType can be built without its error texts and then returns null here; the bare number is
    // the fallback.
    if (const char *text = FT_Error_String(error))
        return text;
    return "FreeType error " + std::to_string(error);
}

std::string Lower(std::string text) {
    // The parameter is unsigned because std::tolower is undefined for negative values, which the
    // bytes of non-ASCII names would be where char is signed.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool IsGzip(const std::filesystem::path &path) {
    std::ifstream file(path, std::ios::binary);
    char magic[2] = {};
    // A file shorter than two bytes fails the read and counts as not compressed.
    return file.read(magic, 2) && static_cast<unsigned char>(magic[0]) == 0x1F &&
           static_cast<unsigned char>(magic[1]) == 0x8B;
}

// FreeType's own gzip stream inflates from the start again on every backward seek, which makes a
// large compressed PCF take half a minute; inflating the whole file once takes milliseconds.
// A font that inflates past kMaxInflatedBytes is refused before more is inflated (the largest
// compressed bitmap font Debian ships is under 10 MiB).
bool Inflate(const std::filesystem::path &path, std::vector<FT_Byte> &bytes, std::string &error) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path.string();
        return false;
    }
    gzbuffer(file, 1 << 16);
    bytes.clear();
    std::size_t used = 0;
    for (;;) {
        // Each read gets a fresh 1 MiB of room. As the limit is tested after every read, the
        // buffer never grows past 65 MiB.
        bytes.resize(used + (1 << 20));
        const int got = gzread(file, bytes.data() + used, 1 << 20);
        if (got < 0) {
            int code = 0;
            // The text of gzerror belongs to the open file, so it is copied into error before
            // gzclose.
            error = path.string() + ": cannot inflate: " + gzerror(file, &code);
            gzclose(file);
            return false;
        }
        used += std::size_t(got);
        if (got == 0)
            break;
        if (used > kMaxInflatedBytes) {
            error = path.string() + ": inflates to more than " + std::to_string(kMaxInflatedBytes >> 20) +
                    " MiB, which is no bitmap font";
            gzclose(file);
            return false;
        }
    }
    gzclose(file);
    // Cuts off the unread tail, since OpenFace passes the vector's size as the length of the font.
    bytes.resize(used);
    return true;
}

// Every open goes through here, so the probe, the search by name and the final open all read the
// same data: the inflated bytes when there are some, else the file itself.
FT_Error OpenFace(FontSource::Impl &impl, const std::filesystem::path &path, FT_Long index, FT_Face *face) {
    if (!impl.memory.empty())
        return FT_New_Memory_Face(impl.library, impl.memory.data(), FT_Long(impl.memory.size()), index, face);
    return FT_New_Face(impl.library, path.c_str(), index, face);
}

std::string FamilyAndStyle(FT_Face face) {
    std::string name = face->family_name ? face->family_name : "(unnamed)";
    if (face->style_name)
        name += std::string(" ") + face->style_name;
    return name;
}

// The index of the face that request.face names, or nothing with the reason in error.
std::optional<FT_Long> FindFace(FontSource::Impl &impl, const SourceRequest &request, std::string &error) {
    if (request.face.empty())
        return 0;
    // Index -1 makes FreeType only check the format and count the faces; this probe is not usable
    // for rendering.
    FT_Face probe = nullptr;
    if (const FT_Error failure = OpenFace(impl, request.path, -1, &probe)) {
        error = request.path.string() + ": " + Describe(failure);
        return std::nullopt;
    }
    const FT_Long faceCount = probe->num_faces;
    FT_Done_Face(probe);

    // A name of digits alone is taken as an index, never as a family name. With three faces "2" is
    // accepted and "3" refused, as is a number too large for long.
    if (std::ranges::all_of(request.face, [](unsigned char c) { return std::isdigit(c); })) {
        long index = 0;
        const char *end = request.face.data() + request.face.size();
        const auto parsed = std::from_chars(request.face.data(), end, index);
        if (parsed.ec == std::errc() && parsed.ptr == end && index < faceCount)
            return index;
        error = request.path.string() + " has " + std::to_string(faceCount) + " face(s), no face " + request.face;
        return std::nullopt;
    }
    const std::string wanted = Lower(request.face);
    std::string names;
    for (FT_Long index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        // A face that does not open is passed over and is also absent from the list in the error
        // message.
        if (OpenFace(impl, request.path, index, &face))
            continue;
        // The first match wins, so a family name alone gives the lowest-numbered face of that
        // family, whatever its style. The names belong to the face and must be read before
        // FT_Done_Face.
        const bool match =
            (face->family_name && Lower(face->family_name) == wanted) || Lower(FamilyAndStyle(face)) == wanted;
        names += "\n  " + std::to_string(index) + ": " + FamilyAndStyle(face);
        FT_Done_Face(face);
        if (match)
            return index;
    }
    error = request.path.string() + " has no face named \"" + request.face + "\"; its faces:" + names;
    return std::nullopt;
}

// May return false with error left empty, when FreeType itself refuses the size; Open then words
// the message. A bitmap font must have a strike of exactly this size, because strikes are not
// scaled.
bool SelectPixelSize(FT_Face face, int pixelSize, std::string &error) {
    if (FT_IS_SCALABLE(face))
        return FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) == 0;
    std::string sizes;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const FT_Bitmap_Size &strike = face->available_sizes[i];
        // y_ppem is in 64ths of a pixel and is rounded: 1024 gives 16, and so does 1000, as (1000
        // + 32) >> 6 is 16. A strike that leaves it zero is matched by its height instead.
        const int ppem = int((strike.y_ppem + 32) >> 6);
        if (ppem == pixelSize || (strike.y_ppem == 0 && strike.height == pixelSize))
            return FT_Select_Size(face, i) == 0;
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(ppem ? ppem : strike.height);
    }
    error = "has no glyphs at " + std::to_string(pixelSize) +
            " pixels (its sizes: " + (sizes.empty() ? std::string("none") : sizes) + ")";
    return false;
}

// Unicode where the font has it; otherwise a GB2312-indexed map, as X11 bitmap fonts of registry
// GB2312.1980 carry it (encoding 0: codes minus 0x8080; encoding 1: the codes themselves).
bool SelectCharacterMap(FontSource::Impl &impl, std::string &error) {
    if (FT_Select_Charmap(impl.face, FT_ENCODING_UNICODE) == 0)
        return true;
    const char *encoding = nullptr;
    const char *registry = nullptr;
    if (impl.face->num_charmaps > 0 && FT_Get_BDF_Charset_ID(impl.face, &encoding, &registry) == 0 && registry &&
        Lower(registry).starts_with("gb2312")) {
        // With offset 0x8080 the code 0xB0A1 is looked up as 0x3021; with offset 0 it is looked up
        // unchanged.
        impl.gb2312Offset = encoding && std::string_view(encoding) == "1" ? 0 : 0x8080;
        // FreeType selects only a Unicode map by itself, so this one has to be set before
        // FT_Get_Char_Index can use it.
        FT_Set_Charmap(impl.face, impl.face->charmaps[0]);
        return true;
    }
    error = "has no Unicode or GB2312 character map";
    return false;
}

std::optional<GlyphBitmap> Render(FontSource::Impl &impl, FT_UInt glyphIndex) {
    // Index 0 is what FreeType returns for a character the map lacks. Rendering it would draw the
    // font's missing-glyph sign as if it were the character.
    if (glyphIndex == 0)
        return std::nullopt;
    // This is only a request: a bitmap strike can still come back with one-bit pixels in grey
    // mode, so the loop below goes by the pixel mode of the bitmap it gets.
    const FT_Int32 flags = FT_LOAD_RENDER | (impl.threshold ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Glyph(impl.face, glyphIndex, flags))
        return std::nullopt;
    const FT_GlyphSlot slot = impl.face->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return std::nullopt;
    if (bitmap.width > kMaxGlyphSide || bitmap.rows > kMaxGlyphSide)
        return std::nullopt; // a damaged font's claim, no glyph of a pixel size up to 256
    GlyphBitmap glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    // The advance is in 64ths of a pixel too, rounded to the nearest whole one.
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.ink.assign(std::size_t(glyph.width) * glyph.height, 0);
    // A BDF glyph with a BBX line but no BITMAP section comes without a buffer: a blank glyph.
    if (!bitmap.buffer)
        return glyph;
    // 128 applies when grey pixels arrive although no threshold was asked for.
    const int threshold = impl.threshold.value_or(128);
    for (int y = 0; y < glyph.height; ++y) {
        const int pitch = bitmap.pitch;
        // A negative pitch means the rows lie bottom to top in memory. With 3 rows and pitch -2,
        // row 0 is read at offset 4 and row 2 at offset 0.
        const FT_Byte *row = pitch >= 0 ? bitmap.buffer + std::ptrdiff_t(y) * pitch
                                        : bitmap.buffer + std::ptrdiff_t(glyph.height - 1 - y) * -pitch;
        for (int x = 0; x < glyph.width; ++x) {
            // One-bit rows keep the leftmost pixel in bit 7: x = 10 tests 0x20 in the second byte.
            const bool ink =
                bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0 : row[x] >= threshold;
            glyph.ink[std::size_t(y) * glyph.width + x] = ink ? 1 : 0;
        }
    }
    return glyph;
}

} // namespace

FontSource::FontSource(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because deleting impl_ needs the complete Impl, which the header only declares.
FontSource::~FontSource() = default;

std::unique_ptr<FontSource> FontSource::Open(const SourceRequest &request, std::string &error) {
    const std::string name = request.path.string();
    std::error_code fileError;
    // The error_code overloads keep a file system failure from throwing; it ends in the message
    // below instead.
    if (!std::filesystem::is_regular_file(request.path, fileError)) {
        error = "cannot open " + name +
                (std::filesystem::exists(request.path, fileError) ? ": not a file" : ": no such file");
        return nullptr;
    }
    // From here on an early return destroys impl, which releases whatever has been opened so far.
    auto impl = std::make_unique<Impl>();
    impl->threshold = request.threshold;
    if (const FT_Error failure = FT_Init_FreeType(&impl->library)) {
        error = "cannot start FreeType: " + Describe(failure);
        return nullptr;
    }
    // Must come before FindFace, whose OpenFace calls choose between memory and path by whether
    // memory is filled.
    if (IsGzip(request.path) && !Inflate(request.path, impl->memory, error))
        return nullptr;
    const auto faceIndex = FindFace(*impl, request, error);
    if (!faceIndex)
        return nullptr;
    if (const FT_Error failure = OpenFace(*impl, request.path, *faceIndex, &impl->face)) {
        error = "cannot open " + name + ": " + Describe(failure);
        return nullptr;
    }
    std::string reason;
    // The map is tried only after the size is set. Of the two only the size step can fail without
    // a reason, which is why the fallback text below speaks of pixels.
    if (!SelectPixelSize(impl->face, request.pixelSize, reason) || !SelectCharacterMap(*impl, reason)) {
        error = name + " (" + FamilyAndStyle(impl->face) + ") " +
                (reason.empty() ? "cannot be set to " + std::to_string(request.pixelSize) + " pixels" : reason);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<FontSource>(new FontSource(std::move(impl)));
}

std::string FontSource::faceName() const {
    return FamilyAndStyle(impl_->face);
}

bool FontSource::indexedByGb2312() const {
    return impl_->gb2312Offset.has_value();
}

int FontSource::suggestedBaseline(int cellSize) const {
    const FT_Face face = impl_->face;
    double ratio = 0.0;
    if (FT_IS_SCALABLE(face)) {
        // CJK fonts put the ideographic em box between the typographic ascender and descender.
        const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // Version 0xFFFF is FreeType's mark for a font without this table. An ascender of 880 and
        // a descender of -120 give 0.88, so a 16-row cell gets lround(14.08) = 14. If neither pair
        // of metrics spans a positive height, the result is row 0.
        if (os2 && os2->version != 0xFFFF && os2->sTypoAscender - os2->sTypoDescender > 0)
            ratio = double(os2->sTypoAscender) / (os2->sTypoAscender - os2->sTypoDescender);
        else if (face->ascender - face->descender > 0)
            ratio = double(face->ascender) / (face->ascender - face->descender);
        return int(std::lround(ratio * cellSize));
    }
    // For a bitmap font the ascender of the strike selected in Open is the answer, and cellSize
    // plays no part.
    const FT_Size_Metrics &metrics = face->size->metrics;
    return int((metrics.ascender + 32) >> 6);
}

std::optional<GlyphBitmap> FontSource::RenderCharacter(char32_t ch) {
    // In a GB2312-indexed map a Unicode value could hit an unrelated glyph, so each of the two
    // render calls returns nothing for the other kind of font.
    if (impl_->gb2312Offset)
        return std::nullopt;
    return Render(*impl_, FT_Get_Char_Index(impl_->face, FT_ULong(ch)));
}

std::optional<GlyphBitmap> FontSource::RenderGb2312(std::uint16_t code) {
    if (!impl_->gb2312Offset)
        return std::nullopt;
    return Render(*impl_, FT_Get_Char_Index(impl_->face, FT_ULong(code - *impl_->gb2312Offset)));
}

} // namespace tavelin::fontbuilder

/*
 * Builds GB2312 bitmap fonts, either by rendering a font source or by converting column-wise 24x24
 * files, and can also render loose records for chosen characters. Rendering takes two passes: the
 * glyphs come first, because the shared baseline is chosen from them, and only then are they
 * placed and drawn into records. Both ways of making a whole font end by counting coverage from
 * the finished bytes. Failures come back as an empty result with the reason in the error string.
 */
#include "font_builder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

#include "column24.h"
#include "font/glyph_lookup.h"
#include "gb2312_chart.h"
#include "glyph_cell.h"
#include "traditional_forms.h"

namespace tavelin::fontbuilder {

namespace {

// What the first pass of BuildFontFile hands to the second. The entry pointer is borrowed and is
// still used after the rendering loop, so the chart's entries must stay in place until drawing is
// done.
struct RenderedSlot {
    const ChartEntry *entry;
    std::optional<GlyphBitmap> glyph;
    char32_t character = 0;      // the character whose glyph was taken
    bool keptSimplified = false; // the traditional form was wanted but the font lacks it
};

// Chooses the glyph for one chart entry by trying candidate characters in order of preference. The
// result has no glyph when the source lacks them all, and a blank one when blank glyphs are all it
// offers.
RenderedSlot RenderSlot(FontSource &source, const ChartEntry &entry, const TraditionalForms *traditional) {
    RenderedSlot slot{&entry, std::nullopt, entry.characters.front()};
    // Such a source is asked by code, so there are no candidates to try and keptSimplified stays
    // false. The entry's first character still stands in slot.character, where the box drawing
    // test looks later.
    if (source.indexedByGb2312()) {
        slot.glyph = source.RenderGb2312(entry.code);
        return slot;
    }
    // A differing traditional form goes in front of the entry's own characters, which remain as
    // fallbacks.
    std::vector<char32_t> candidates;
    if (traditional && IsHanziCode(entry.code)) {
        if (const char32_t form = traditional->Of(entry.characters.front()); form != entry.characters.front())
            candidates.push_back(form);
    }
    candidates.insert(candidates.end(), entry.characters.begin(), entry.characters.end());
    // A blank glyph where ink belongs is as good as none: try the next candidate.
    for (const char32_t ch : candidates) {
        auto glyph = source.RenderCharacter(ch);
        if (!glyph)
            continue;
        const bool blank = glyph->blank();
        // The first glyph found is kept even if blank, and only an inked one may replace it. With
        // candidates that are missing, blank and inked in turn, the second is stored, then the
        // third replaces it and ends the search.
        if (!slot.glyph || !blank) {
            slot.glyph = std::move(glyph);
            slot.character = ch;
        }
        if (!blank)
            break;
    }
    // The list is longer than the entry's own only when a traditional form was put in front, so
    // candidates.front() is that form here. A blank traditional glyph passed over for an inked
    // simplified one also counts as kept simplified.
    slot.keptSimplified =
        candidates.size() > entry.characters.size() && slot.glyph && slot.character != candidates.front();
    return slot;
}

// The bytes of a column-wise file. A folder, FIFO or device is refused without waiting on it, and so is
// a file longer than the whole code grid in 72-byte records, before anything is read.
std::optional<std::string> ReadColumn24File(const std::filesystem::path &path, std::string &error) {
    // O_NONBLOCK lets the open return at once on a FIFO that has no writer, so that the type check
    // below can refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    // The check is made on the open descriptor, not the path, so it describes the very file that
    // is read afterwards.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path.string() + (S_ISDIR(info.st_mode) ? " is a folder" : " is not a regular file") +
                ", not a column-wise 24x24 file";
    } else if (info.st_size > std::int64_t(kAddressableRecords) * kColumn24RecordSize) {
        error = path.string() + " is not a column-wise 24x24 file: its " + std::to_string(info.st_size) +
                " bytes are more than the whole code grid holds";
    } else {
        bytes.resize(std::size_t(info.st_size));
        std::size_t done = 0;
        // A read may return fewer bytes than asked for, so it is repeated until the size seen by
        // fstat is reached. Bytes appended to the file meanwhile are ignored, and an end of file
        // before that size is an error.
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                error = "cannot read " + path.string() + ": " + (got < 0 ? std::strerror(errno) : "it got shorter");
                break;
            }
            done += std::size_t(got);
        }
        // An empty file gets here without any read and is returned as an empty string;
        // BuildFromColumn24 then refuses it by its size.
        if (done == bytes.size()) {
            ::close(fd);
            return bytes;
        }
    }
    ::close(fd);
    return std::nullopt;
}

} // namespace

// Needs report.size and report.fontFile to be set. It looks at the stored bytes, not at the
// glyphs, so it serves converted files too, and a glyph that left no pixel in its record counts as
// missed. At size 24 a record is 72 bytes, so record index 2 covers bytes 144 to 215.
void CountCoverage(BuildReport &report) {
    const int recordSize = RecordSize(report.size);
    report.filled = 0;
    report.missed.clear();
    for (const ChartEntry &entry : Gb2312Chart()) {
        const auto record =
            std::string_view(report.fontFile).substr(std::size_t(entry.recordIndex) * recordSize, recordSize);
        // A blank ideographic space is neither filled nor missed.
        if (record.find_first_not_of('\0') != std::string_view::npos)
            ++report.filled;
        else if (entry.code != kIdeographicSpaceCode)
            report.missed.push_back(entry.code);
    }
}

std::optional<BuildReport> BuildFontFile(const BuildOptions &options, std::string &error) {
    if (options.size < kSmallestGlyphSize || options.size > kLargestGlyphSize) {
        error = "the glyph size must be from 8 to 64";
        return std::nullopt;
    }
    // The rendering size may differ from the cell size; records and placement below still go by
    // options.size.
    const int pixelSize = options.pixelSize.value_or(options.size);
    auto source = FontSource::Open({options.source, options.face, pixelSize, options.threshold}, error);
    if (!source)
        return std::nullopt;
    std::unique_ptr<TraditionalForms> traditional;
    if (options.traditional) {
        if (source->indexedByGb2312()) {
            error = options.source.string() + " is indexed by GB2312 codes and has no traditional characters";
            return std::nullopt;
        }
        traditional = TraditionalForms::Open(error);
        if (!traditional)
            return std::nullopt;
    }

    BuildReport report;
    report.size = options.size;
    report.sourceName = source->faceName();
    std::vector<RenderedSlot> slots;
    slots.reserve(kGb2312CharacterCount);
    for (const ChartEntry &entry : Gb2312Chart())
        slots.push_back(RenderSlot(*source, entry, traditional.get()));

    // One baseline for the whole font, so that "，" and "。" sit low and every line of text is straight.
    std::vector<const GlyphBitmap *> hanzi;
    // These pointers lead into the elements of slots, so slots must not grow or be reassigned
    // until the baseline is chosen.
    for (const RenderedSlot &slot : slots) {
        if (slot.glyph && IsHanziCode(slot.entry->code) && !slot.glyph->blank())
            hanzi.push_back(&*slot.glyph);
    }
    report.baseline = ChooseBaseline(hanzi, options.size, source->suggestedBaseline(options.size));

    // Starting from zeros leaves a slot without a glyph as a blank record, which CountCoverage
    // then reports as missed.
    report.fontFile.assign(FontFileSize(options.size), '\0');
    const int recordSize = RecordSize(options.size);
    for (const RenderedSlot &slot : slots) {
        if (!slot.glyph)
            continue;
        if (slot.keptSimplified)
            report.keptSimplified.push_back(slot.entry->code);
        // The test uses the character whose glyph was taken, which need not be the entry's first
        // one.
        const Placement placement =
            PlaceGlyph(*slot.glyph, options.size, report.baseline, IsBoxDrawing(slot.character));
        auto *record = reinterpret_cast<std::uint8_t *>(report.fontFile.data()) +
                       std::size_t(slot.entry->recordIndex) * recordSize;
        const std::span<std::uint8_t> cell(record, recordSize);
        DrawIntoRecord(*slot.glyph, placement, options.size, cell);
        // This must follow DrawIntoRecord, since it is given only the cell and so works on the
        // pixels already drawn there.
        if (IsBoxDrawing(slot.character))
            ExtendStrokesToEdges(options.size, cell);
    }
    CountCoverage(report);
    // A source can open and still yield no ink for any chart entry; that is reported as an error,
    // not as an empty font.
    if (report.filled == 0) {
        error = options.source.string() + " (" + report.sourceName + ") has no glyphs for GB2312 characters at " +
                std::to_string(pixelSize) + " pixels";
        return std::nullopt;
    }
    return report;
}

// Records come in the order of characters, and a repeated character gives repeated records.
// Characters that are missing or blank are skipped without an error, so the result can be shorter
// than the request, even empty; match records by their character, not by position.
std::optional<std::vector<std::pair<char32_t, std::string>>>
BuildGlyphRecords(const BuildOptions &options, std::u32string_view characters, std::string &error) {
    if (options.size < kSmallestGlyphSize || options.size > kLargestGlyphSize) {
        error = "the glyph size must be from 8 to 64";
        return std::nullopt;
    }
    auto source = FontSource::Open(
        {options.source, options.face, options.pixelSize.value_or(options.size), options.threshold}, error);
    if (!source)
        return std::nullopt;
    // The baseline of a few common hanzi, so that the glyphs line up with a font built from this source.
    std::vector<GlyphBitmap> samples;
    for (const char32_t ch : std::u32string_view(U"中国汉字的是一了"))
        if (auto glyph = source->RenderCharacter(ch); glyph && !glyph->blank())
            samples.push_back(std::move(*glyph));
    // Pointers are taken only once samples is complete, because growing the vector could move its
    // elements.
    std::vector<const GlyphBitmap *> pointers;
    for (const GlyphBitmap &sample : samples)
        pointers.push_back(&sample);
    const int baseline = ChooseBaseline(pointers, options.size, source->suggestedBaseline(options.size));

    std::vector<std::pair<char32_t, std::string>> records;
    for (const char32_t ch : characters) {
        const auto glyph = source->RenderCharacter(ch);
        if (!glyph || glyph->blank())
            continue;
        std::string record(std::size_t(RecordSize(options.size)), '\0');
        const std::span<std::uint8_t> cell(reinterpret_cast<std::uint8_t *>(record.data()), record.size());
        DrawIntoRecord(*glyph, PlaceGlyph(*glyph, options.size, baseline, IsBoxDrawing(ch)), options.size, cell);
        records.emplace_back(ch, std::move(record));
    }
    return records;
}

// Reads and checks both files before converting. A symbol file that was asked for but cannot be
// read fails the whole build; it does not fall back to hanzi alone.
std::optional<BuildReport> BuildFromColumn24(const std::filesystem::path &hanzi,
                                             const std::optional<std::filesystem::path> &symbols, std::string &error) {
    const auto hanziBytes = ReadColumn24File(hanzi, error);
    if (!hanziBytes)
        return std::nullopt;
    std::optional<std::string> symbolBytes;
    if (symbols) {
        symbolBytes = ReadColumn24File(*symbols, error);
        if (!symbolBytes)
            return std::nullopt;
    }
    // ConvertColumn24 makes the same size check, but doing it here lets the message name the path.
    // When no symbol file is given, its pair holds no bytes and is skipped. A size of 720 passes
    // as ten records, while 730 is refused.
    for (const auto &[path, bytes] : {std::pair{hanzi, hanziBytes}, std::pair{symbols.value_or(""), symbolBytes}}) {
        if (bytes && !IsWholeColumn24File(bytes->size())) {
            error = path.string() + " is not a column-wise 24x24 file: its " + std::to_string(bytes->size()) +
                    " bytes are not a whole number of 72-byte records";
            return std::nullopt;
        }
    }
    const auto converted = ConvertColumn24(*hanziBytes, symbolBytes, error);
    if (!converted)
        return std::nullopt;
    BuildReport report;
    report.fontFile = *converted;
    report.size = 24;
    report.sourceName = hanzi.filename().string() + (symbols ? " + " + symbols->filename().string() : "");
    // Size and bytes are both set by now, as the count requires. Unlike in BuildFontFile, a count
    // of zero is not an error here.
    CountCoverage(report);
    return report;
}

} // namespace tavelin::fontbuilder

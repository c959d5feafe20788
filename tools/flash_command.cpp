// tavelin-cli flash: an SPI flash font image (hanzi fonts, ASCII companions, a Unicode bridge) with
// its C reader, and the check of an image read back from a device.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>

#include "batch_find.h"
#include "command_outputs.h"
#include "commands.h"
#include "fallback_fonts.h"
#include "formats/flash_image.h"
#include "formats/flash_reader_c.h"
#include "formats/lvgl_flash_font.h"
#include "io/atomic_file.h"
#include "layout_options.h"
#include "text/character_set.h"
#include "text_input.h"

namespace tavelin::cli {

namespace {
constexpr OptionSpec kOptions[] = {
    {"-o", "IMAGE",
     "write the image here, atomically (an old file is replaced only by a complete one); - is standard output", "",
     "-o font.bin"},
    {"--font", "N",
     "a hanzi section from the font at this place in the font list (0 12*12宋体 ... 5 24*24黑体); repeatable, or "
     "N,N,...",
     "none", "--font 1 --font 3"},
    {"--fonts", "all", "a hanzi section from each of the six fonts", "", "--fonts all"},
    kFontFileOption,
    kFontSizeOption,
    {"--ascii", "H", "a section from the ASCII companion file of this cell height (ascH, 8 to 64); repeatable", "none",
     "--ascii 16"},
    {"--extra-chars", "TEXT",
     "a section of the glyphs of these characters that the hanzi font lacks (outside GB2312, or blank there), "
     "from --fallback, sorted by Unicode; repeatable",
     "none", "--extra-chars '镕✓€'"},
    {"--extra-from", "PATH",
     "the same for the characters of a file or folder, read as table --from reads it; repeatable", "none",
     "--extra-from src/"},
    kFallbackOption,
    {"--bridge", "", "a section mapping Unicode to GB2312 record index, sorted for binary search on the device", "",
     "--bridge"},
    {"--zones", "all|hanzi",
     "GB2312 zones of the hanzi sections and the bridge: all from 0xA1A1, or hanzi from 0xB0A1 "
     "(the 15 symbol zones dropped)",
     "all", "--zones hanzi"},
    kPresetOption,
    kScanOption,
    kBitOrderOption,
    kInkOption,
    kTwelveCellOption,
    kSchemeOption,
    kFontDirOption,
    {"--align", "BYTES",
     "every section starts at a multiple of this from the image start (a power of two; K and M "
     "suffixes)",
     "4096, the erase sector", "--align 64K"},
    {"--base", "ADDRESS",
     "where the image sits in the flash, for the addresses printed and generated; a multiple of "
     "--align",
     "0", "--base 0x100000"},
    {"--max-size", "BYTES", "the flash's size: refuse an image that does not fit in it from --base", "none",
     "--max-size 2M"},
    {"--header", "FILE.h",
     "write the C header: #defines of every address and record size, the functions' "
     "declarations",
     "", "--header font_flash.h"},
    {"--source", "FILE.c",
     "write the C reader (needs --header): address functions, glyph reads through a read "
     "callback, the Unicode lookup, the boot check",
     "", "--source font_flash.c"},
    {"--name", "PREFIX", "the prefix of every name in the generated C", "font_flash", "--name hzk"},
    {"--lvgl", "",
     "also write an LVGL 8/9 font that reads glyphs from the image in place through the same read callback "
     "(needs --bridge, a hanzi font, --header and --source, and the font files' own layout)",
     "", "--lvgl"},
    {"--lvgl-source", "FILE.c", "where the LVGL font's C goes", "the --source name with _lvgl.c",
     "--lvgl-source font_lvgl.c"},
    {"--lvgl-header", "FILE.h", "where the LVGL font's header goes", "the --lvgl-source name with .h",
     "--lvgl-header font_lvgl.h"},
    {"--info", "IMAGE",
     "print an image's sections with addresses, sizes, layouts and CRC status; exit 1 when a "
     "check fails",
     "", "--info readback.bin"},
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli flash -o font.bin --font 1 --ascii 16 --bridge --header font_flash.h --source font_flash.c",
    "tavelin-cli flash -o w25q16.bin --font 0,1,3 --ascii 12 --ascii 16 --ascii 24 --bridge --max-size 2M",
    "tavelin-cli flash -o oled.bin --font 0 --preset ssd1306 --zones hanzi --base 0x10000",
    "tavelin-cli flash --info readback.bin",
    "tavelin-cli flash -o font.bin --font 1 --ascii 16 --bridge --header font_flash.h --source font_flash.c --lvgl",
    "tavelin-cli flash -o font.bin --font 1 --bridge --extra-chars '镕€' --fallback "
    "/usr/share/fonts/X11/misc/wenquanyi_12pt.pcf",
};

// A byte count or address: decimal, 0x hexadecimal, or with a K/KiB or M/MiB suffix (1024-based).
std::optional<std::uint64_t> ParseSize(std::string_view text) {
    // At most one suffix is taken off, then the radix is read, so both can be combined: "2M" is 2
    // * 1048576 = 2097152 and "0x10K" is 16 * 1024 = 16384.
    std::uint64_t scale = 1;
    for (const auto &[suffix, factor] : {std::pair<std::string_view, std::uint64_t>{"KiB", 1024},
                                         {"K", 1024},
                                         {"MiB", 1024 * 1024},
                                         {"M", 1024 * 1024}}) {
        if (text.ends_with(suffix)) {
            text.remove_suffix(suffix.size());
            scale = factor;
            break;
        }
    }
    int radix = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        radix = 16;
    }
    std::uint64_t value = 0;
    // The number must use up the whole text, so "12x" is refused; the test for empty text catches
    // a bare "K" or "0x". The limit of 2^40 applies before scaling: times the largest factor,
    // 2^20, it gives 2^60, which still fits in 64 bits.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, radix);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > (1ull << 40))
        return std::nullopt;
    return value * scale;
}

// digits is the least width, not a limit: 0x1000 with 8 digits gives 0x00001000, and a longer
// value is written in full. The prefix is written by hand, so std::uppercase changes the digits
// but leaves the x small.
std::string Hex(std::uint64_t value, int digits) {
    std::ostringstream out;
    out << "0x" << std::uppercase << std::hex << std::setfill('0') << std::setw(digits) << value;
    return out.str();
}

// The table --info and a build print: one line per section.
std::string SectionTable(const FlashHeader &header, const std::vector<bool> &crcOk) {
    // std::left lasts for the whole stream, but setw covers only the next item, so each column
    // repeats its width; the widths here and in the rows below must be changed together. crcOk
    // needs one entry for each section, in the same order: --info passes what the check found, and
    // a build passes true for the sections it has just made.
    std::ostringstream out;
    out << std::left << std::setw(12) << "section" << std::setw(8) << "kind" << std::setw(7) << "cell" << std::setw(28)
        << "layout" << std::setw(8) << "first" << std::setw(9) << "records" << std::setw(8) << "record" << std::setw(12)
        << "address" << std::setw(9) << "length"
        << "CRC-32\n";
    for (std::size_t k = 0; k < header.sections.size(); ++k) {
        const FlashSection &s = header.sections[k];
        // A bridge maps codes and holds no glyphs, so its cell, layout and first code are printed
        // as "-".
        const bool bridge = s.kind == FlashSectionKind::Bridge;
        const Layout l = s.layout;
        const std::string layout = bridge
                                       ? "-"
                                       : std::string(ScanWord(l.scan)) + ", " + std::string(BitOrderWord(l.bitOrder)) +
                                             ", " + std::string(InkWord(l.ink));
        // An ASCII first code takes two digits and a hanzi one four, as in 0xA1A1; an extra
        // section is sorted by Unicode and shows none. The address is the place in the flash, not
        // in the file: base 0x100000 and offset 0x1000 give 0x00101000. The base is widened to 64
        // bits first, so the sum cannot wrap.
        out << std::setw(12) << FlashSectionName(s) << std::setw(8) << FlashSectionKindWord(s.kind) << std::setw(7)
            << (bridge ? "-" : std::to_string(s.width) + "x" + std::to_string(s.height)) << std::setw(28) << layout
            << std::setw(8)
            << (bridge || s.kind == FlashSectionKind::Extra
                    ? "-"
                    : Hex(s.firstCode, s.kind == FlashSectionKind::Ascii ? 2 : 4))
            << std::setw(9) << s.recordCount << std::setw(8) << s.recordSize << std::setw(12)
            << Hex(std::uint64_t(header.base) + s.offset, 8) << std::setw(9) << s.length << Hex(s.crc, 8)
            << (crcOk[k] ? " ok" : " FAILED") << '\n';
    }
    return out.str();
}

std::string Summary(const FlashHeader &header, bool headerOk) {
    std::ostringstream out;
    // The end address is that of the last byte, hence the - 1: 4096 bytes at 0x00100000 end at
    // 0x00100FFF.
    out << "format " << header.version << ", " << header.imageSize << " bytes at " << Hex(header.base, 8) << " to "
        << Hex(std::uint64_t(header.base) + header.imageSize - 1, 8) << ", " << header.sections.size()
        << " sections aligned to " << header.align << " bytes, header CRC-32 " << Hex(header.headerCrc, 8)
        << (headerOk ? " ok" : " FAILED") << '\n';
    return out.str();
}

// The sections are printed even when the check found problems, so that a bad CRC can be traced to
// its section and address. The problems go to standard error, and the exit status follows
// check.ok() alone.
int RunInfo(std::string_view path) {
    int exitStatus = kExitOk;
    const auto bytes = ReadInput(path, kImageLimit, exitStatus);
    if (!bytes)
        return exitStatus;
    const FlashCheck check = CheckFlashImage({reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()});
    if (check.header) {
        std::cout << path << ": " << Summary(*check.header, true) << SectionTable(*check.header, check.sectionCrcOk);
        // A readback may be longer than the image, such as a dump of the whole chip, so the extra
        // bytes are mentioned on standard output and not listed here as a problem.
        if (check.trailingBytes > 0)
            std::cout << check.trailingBytes << " bytes past the image's end, not part of it\n";
    }
    for (const std::string &problem : check.problems)
        std::cerr << "tavelin-cli: " << path << ": " << problem << '\n';
    return check.ok() ? kExitOk : kExitFontProblem;
}

std::string CommandLine(std::span<const std::string> args) {
    std::string line = "tavelin-cli flash";
    for (const std::string &arg : args)
        line += " " + arg;
    return line;
}

// The generated C names its header without a folder: "src/font_flash.h" becomes "font_flash.h".
std::string FileName(std::string_view path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

const CommandSpec kFlashCommand{
    "flash",
    "Writes an SPI flash font image: a checked header, then hanzi, ASCII and bridge sections at aligned offsets, "
    "with the C that reads it (addresses, glyph reads, Unicode lookup, boot check); --info checks an image.",
    "-o IMAGE [OPTIONS] | --info IMAGE", kOptions, kExamples};

// Works in stages whose order matters: the options are checked and the paths registered, then the
// sections are made in memory, then the size is compared with the flash, and only then is anything
// written. A return before the first Write leaves no output behind, so a new check belongs above
// that point.
int RunFlash(std::span<const std::string> args) {
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kFlashCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    if (!parsed->positional.empty())
        return UsageError("flash takes no arguments besides its options", kFlashCommand);
    if (const auto info = parsed->value("--info")) {
        // values holds --info itself, so a size of one means that no other option with a value was
        // given; flags are kept apart and need their own test.
        if (parsed->values.size() > 1 || !parsed->flags.empty())
            return UsageError("--info takes no other option", kFlashCommand);
        return RunInfo(*info);
    }
    const auto output = parsed->value("-o");
    if (!output)
        return UsageError("flash needs -o IMAGE (or --info IMAGE)", kFlashCommand);

    // Which sections, in this order: hanzi fonts, ASCII companions, the bridge.
    std::vector<int> fonts;
    // This fills fonts with every index before --font is read, so "--fonts all --font 3" ends in
    // the message that font 3 is asked for twice.
    if (const auto all = parsed->value("--fonts")) {
        if (*all != "all")
            return UsageError("--fonts takes all (or use --font N)", kFlashCommand);
        for (int k = 0; k < int(kFontCatalogue.size()); ++k)
            fonts.push_back(k);
    }
    for (const std::string &value : parsed->all("--font")) {
        std::string_view rest = value;
        // Takes one index per turn from a list such as "0,1,3". At the last one comma is npos, so
        // substr takes all that is left, and the loop ends after the index has been added.
        while (true) {
            const auto comma = rest.find(',');
            const auto index = ParseInt(rest.substr(0, comma), 0, int(kFontCatalogue.size()) - 1);
            if (!index)
                return UsageError("--font takes font indexes from 0 to 5", kFlashCommand);
            if (std::ranges::find(fonts, *index) != fonts.end())
                return UsageError("font " + std::to_string(*index) + " is asked for twice", kFlashCommand);
            fonts.push_back(*index);
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }
    std::vector<const AsciiFontEntry *> asciiFonts;
    for (const std::string &value : parsed->all("--ascii")) {
        const auto height = ParseInt(value, kSmallestGlyphSize, kLargestGlyphSize);
        // entry is null only when the height did not parse. Duplicates are found by comparing
        // pointers to the entries, so two values that lead to the same entry count as one font
        // asked for twice.
        const AsciiFontEntry *entry = height ? &AsciiFontForSize(*height) : nullptr;
        if (!entry)
            return UsageError("--ascii takes a cell height from 8 to 64", kFlashCommand);
        if (std::ranges::find(asciiFonts, entry) != asciiFonts.end())
            return UsageError("--ascii " + value + " is asked for twice", kFlashCommand);
        asciiFonts.push_back(entry);
    }
    const bool bridge = parsed->flag("--bridge");
    // --extra-chars and --extra-from do not count as a section here, since their glyphs need the
    // cell of a hanzi section; a test further down asks for one.
    if (fonts.empty() && asciiFonts.empty() && !bridge && !parsed->value("--font-file"))
        return UsageError("flash needs a section: --font N, --fonts all, --font-file PATH, --ascii H or --bridge",
                          kFlashCommand);

    FlashZones zones = FlashZones::All;
    if (const auto text = parsed->value("--zones")) {
        if (*text == "hanzi")
            zones = FlashZones::Hanzi;
        else if (*text != "all")
            return UsageError("--zones takes all or hanzi", kFlashCommand);
    }
    const auto layout = ReadLayoutOptions(*parsed, kFlashCommand, exitStatus);
    if (!layout)
        return exitStatus;
    ParsedArgs folderAndScheme = *parsed; // --font here names several fonts, not the one ReadFontOptions reads
    // Erased from the copy only: parsed keeps its --font values.
    folderAndScheme.values.erase("--font");
    const auto fontOptions = ReadFontOptions(folderAndScheme, kFlashCommand, exitStatus);
    if (!fontOptions)
        return exitStatus;

    FlashPlacement placement;
    if (const auto text = parsed->value("--align")) {
        const auto align = ParseSize(*text);
        // n & (n - 1) clears the lowest set bit, so only a power of two leaves 0: 4096 & 4095 is
        // 0, but 6144 & 6143 is 4096. Zero would pass that test and then divide by zero in the
        // --base check, so it is refused by itself. The limit of 2^24 makes the cast to 32 bits
        // exact.
        if (!align || *align == 0 || *align > (1u << 24) || (*align & (*align - 1)) != 0)
            return UsageError("--align takes a power of two from 1 to 16M bytes", kFlashCommand);
        placement.align = std::uint32_t(*align);
    }
    // Read after --align, because the test needs the final alignment. Sections are aligned from
    // the image start, so only a base that is a multiple of it makes their flash addresses aligned
    // too. With 4096, base 0x1800 leaves 0x800 over, and the message offers (1 + 1) * 4096 =
    // 0x00002000.
    if (const auto text = parsed->value("--base")) {
        const auto base = ParseSize(*text);
        if (!base || *base > 0xFFFFFFFFu)
            return UsageError("--base takes an address below 4 GiB, e.g. 0x100000", kFlashCommand);
        if (*base % placement.align != 0)
            return UsageError("--base " + Hex(*base, 8) + " is not a multiple of --align " +
                                  std::to_string(placement.align) + " (the next one is " +
                                  Hex((*base / placement.align + 1) * placement.align, 8) + ")",
                              kFlashCommand);
        placement.base = std::uint32_t(*base);
    }
    // Only parsed here; the comparison has to wait until the sections exist and their size is
    // known.
    std::optional<std::uint64_t> maxSize;
    if (const auto text = parsed->value("--max-size")) {
        maxSize = ParseSize(*text);
        if (!maxSize || *maxSize == 0)
            return UsageError("--max-size takes a byte count, e.g. 2M or 0x200000", kFlashCommand);
    }
    const auto headerPath = parsed->value("--header");
    const auto sourcePath = parsed->value("--source");
    if (sourcePath && !headerPath)
        return UsageError("--source needs --header: the reader includes it", kFlashCommand);
    FlashReaderOptions reader;
    if (const auto name = parsed->value("--name")) {
        // The prefix begins the names in the generated C, so a bad one would give code that does
        // not compile.
        if (!IsCPrefix(*name))
            return UsageError("--name takes a C identifier (letters, digits, _; not a digit first)", kFlashCommand);
        reader.prefix = *name;
    }
    // The name is set even when no header is asked for: with --name hzk and no --header it is
    // hzk.h.
    reader.headerFileName = headerPath ? FileName(*headerPath) : reader.prefix + ".h";
    const std::vector<std::string> extraTexts = parsed->all("--extra-chars");
    const std::vector<std::string> extraPaths = parsed->all("--extra-from");
    const bool extras = !extraTexts.empty() || !extraPaths.empty();
    // Only the extra section uses fallback glyphs in this command, so without one the option would
    // have no effect; it is refused instead of being ignored.
    if (!extras && !fontOptions->fallbacks.empty())
        return UsageError("--fallback on flash draws the glyphs of --extra-chars or --extra-from", kFlashCommand);
    if (extras && fonts.empty() && !fontOptions->font.isFontFile())
        return UsageError("--extra-chars and --extra-from need a hanzi section (--font N or --font-file PATH) "
                          "for their cell",
                          kFlashCommand);
    // Inputs and outputs are registered here and below, and Refused() is asked once after the last
    // of them. A new path option has to be registered before that call to be judged with the
    // others.
    CommandOutputs outputs(kFlashCommand);
    for (const std::string &path : extraPaths)
        outputs.Input("--extra-from", path);
    outputs.Fonts(*fontOptions);
    const std::size_t imageOutput = outputs.Output("-o", std::string(*output));
    // Output returns the number by which Write later finds the file; an empty optional means that
    // the file was not asked for.
    std::optional<std::size_t> headerOutput, sourceOutput;
    if (headerPath)
        headerOutput = outputs.Output("--header", std::string(*headerPath));
    if (sourcePath)
        sourceOutput = outputs.Output("--source", std::string(*sourcePath));
    reader.madeBy = CommandLine(args);

    const bool lvgl = parsed->flag("--lvgl");
    if ((parsed->value("--lvgl-source") || parsed->value("--lvgl-header")) && !lvgl)
        return UsageError("--lvgl-source and --lvgl-header go with --lvgl", kFlashCommand);
    // fonts holds only what --font and --fonts gave, so a --font-file alone does not satisfy this
    // test.
    if (lvgl && (!sourcePath || !bridge || fonts.empty()))
        return UsageError("--lvgl needs --bridge, a hanzi font (--font N) and the reader (--header, --source)",
                          kFlashCommand);
    if (lvgl && layout->layout != kRowLayout)
        return UsageError("--lvgl reads records in the font files' own layout (rows, msb-first, positive): drop "
                          "--preset, --scan, --bit-order and --ink",
                          kFlashCommand);
    std::string lvglSourcePath, lvglHeaderPath;
    if (lvgl) {
        // replace_extension() without an argument drops the ending: "src/font_flash.c" gives
        // "src/font_flash_lvgl.c", and from that the header becomes "src/font_flash_lvgl.h". The
        // header follows --lvgl-source when that is given, so the source path must be settled
        // first.
        lvglSourcePath = parsed->value("--lvgl-source")
                             ? std::string(*parsed->value("--lvgl-source"))
                             : std::filesystem::path(*sourcePath).replace_extension().string() + "_lvgl.c";
        lvglHeaderPath = parsed->value("--lvgl-header")
                             ? std::string(*parsed->value("--lvgl-header"))
                             : std::filesystem::path(lvglSourcePath).replace_extension(".h").string();
    }
    std::optional<std::size_t> lvglHeaderOutput, lvglSourceOutput;
    if (lvgl) {
        lvglHeaderOutput = outputs.Output("--lvgl-header", lvglHeaderPath);
        lvglSourceOutput = outputs.Output("--lvgl-source", lvglSourcePath);
    }
    if (const auto refusedPaths = outputs.Refused())
        return *refusedPaths;

    // Every section is made before anything is written: one refused section writes nothing.
    std::vector<FlashSectionData> sections;
    bool refused = false;
    // Keeps a finished section, or prints why there is none and goes on, so that one run can
    // report several bad fonts. The refused flag then stops the command before anything is
    // written.
    auto take = [&](FlashSectionOutcome outcome) {
        if (outcome.data) {
            sections.push_back(std::move(*outcome.data));
            return;
        }
        std::cerr << LookupMessage(outcome.problem.result) << " (" << outcome.problem.detail << ")\n";
        refused = true;
    };
    // Sections are added in the order hanzi fonts, the font file, ASCII, extra characters, bridge,
    // and are passed to the assembler in that order.
    for (const int font : fonts) {
        GlyphSourceOptions options{font, fontOptions->font.fontPath.parent_path(), layout->twelveCell,
                                   fontOptions->scheme};
        take(MakeHanziSection(GlyphSource(options), zones, layout->layout));
    }
    if (fontOptions->font.isFontFile())
        take(MakeHanziSection(GlyphSource(fontOptions->SourceOptions(layout->twelveCell)), zones, layout->layout));
    for (const AsciiFontEntry *entry : asciiFonts)
        take(MakeAsciiSection(*entry, fontOptions->font.fontPath.parent_path(), layout->layout));
    // Skipped once a section was refused: nothing will be written, so reading the paths and
    // drawing fallback glyphs would be wasted work.
    if (extras && !refused) {
        // In the cell of the first hanzi section: the --font-file's, else the first --font's.
        GlyphSourceOptions options = fontOptions->font.isFontFile()
                                         ? fontOptions->SourceOptions(layout->twelveCell)
                                         : GlyphSourceOptions{fonts.front(), fontOptions->font.fontPath.parent_path(),
                                                              layout->twelveCell, fontOptions->scheme};
        CharacterSet characters;
        for (const std::string &text : extraTexts)
            characters.AddText(text);
        for (const std::string &path : extraPaths) {
            std::string error;
            const PathScan scanned = characters.AddPath(path, SourceScanOptions{}, error);
            // The first path that fails ends the command. One that cannot be read and one with bad
            // content get different exit statuses, so a script can tell them apart.
            if (scanned != PathScan::Ok) {
                std::cerr << "tavelin-cli: " << error << '\n';
                return scanned == PathScan::Unreadable ? kExitNoInput : kExitBadInput;
            }
        }
        for (const std::string &warning : characters.warnings())
            std::cerr << "tavelin-cli: " << warning << '\n';
        std::vector<char32_t> wanted;
        for (const CharacterEntry &entry : characters.entries())
            wanted.push_back(entry.ch);
        // Has to come before GlyphSource(options) is built below, since it puts the fallback
        // glyphs into options.
        if (!AddFallbackGlyphs(*fontOptions, options, wanted, exitStatus))
            return exitStatus;
        FlashSectionOutcome extra = MakeExtraSection(GlyphSource(options), wanted, layout->layout);
        // No data together with GlyphFound is not a failure: it means that the hanzi font already
        // has all the characters. That case gets a note and the build goes on without the section,
        // while other outcomes go through take as usual.
        if (extra.data || extra.problem.result != LookupResult::GlyphFound)
            take(std::move(extra));
        else
            std::cerr << "tavelin-cli: no extra section: the hanzi font has every character asked for\n";
    }
    if (refused) {
        std::cerr << "tavelin-cli: nothing written\n";
        return kExitFontProblem;
    }
    // Given the same zones as the hanzi sections: the bridge stores record indexes, which would
    // lead to other glyphs if the two started at different codes.
    if (bridge)
        sections.push_back(MakeBridgeSection(zones));

    // The size is worked out from the sections and the alignment, so an image that is too large is
    // refused before it is assembled.
    const std::uint64_t size = FlashImageSize(sections, placement.align);
    // This is the case where the image alone is larger than the flash, whatever the base: 2200000
    // bytes against 2M = 2097152 are 102848 too many. An image that fits but is pushed past the
    // end by --base is refused further down with a usage error.
    if (maxSize && size > *maxSize) {
        // Not a mistake in the command line but a choice to make: say what takes the room.
        std::vector<const FlashSectionData *> largest;
        for (const FlashSectionData &section : sections)
            largest.push_back(&section);
        // Sorts by byte count with the largest first; equal sizes keep their image order. The
        // pointers stay valid because sections no longer grows.
        std::ranges::stable_sort(largest, std::greater<>(), [](const FlashSectionData *s) { return s->bytes.size(); });
        std::string sizes;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, largest.size()); ++i)
            sizes += (i ? ", " : "") + FlashSectionName(largest[i]->section) + " " +
                     std::to_string(largest[i]->bytes.size());
        std::cerr << "tavelin-cli: the image would be " << size << " bytes, " << size - *maxSize
                  << " bytes more than --max-size " << *maxSize << "; the largest sections: " << sizes
                  << " bytes; nothing written\n";
        return kExitCannotWrite;
    }
    // size has 64 bits, so the sum cannot wrap. With --base 0x100000 and --max-size 2M, 1048576
    // bytes are left; an image of just that size is accepted, since the test is for more than the
    // limit.
    if (maxSize && placement.base + size > *maxSize)
        return UsageError("at --base " + Hex(placement.base, 8) + " the image (" + std::to_string(size) +
                              " bytes) would end at " + Hex(placement.base + size - 1, 8) + ", past the end of a " +
                              std::to_string(*maxSize) + "-byte flash",
                          kFlashCommand);
    // A sum of exactly 0x100000000 passes, because the last byte is then at 0xFFFFFFFF, which
    // still has a 32-bit address.
    if (placement.base + size > 0x100000000ull)
        return UsageError("at --base " + Hex(placement.base, 8) + " the image (" + std::to_string(size) +
                              " bytes) would run past the 4 GiB of 32-bit addresses",
                          kFlashCommand);

    const FlashImage image = AssembleFlashImage(sections, placement);
    outputs.Write(imageOutput, {reinterpret_cast<const char *>(image.bytes.data()), image.bytes.size()});
    // The C is generated from the header of the image just assembled, so the addresses and sizes
    // in it are those of the bytes written. Generating it from the options instead could let the
    // two drift apart.
    if (headerOutput)
        outputs.Write(*headerOutput, FlashReaderHeader(image.header, reader));
    if (sourceOutput)
        outputs.Write(*sourceOutput, FlashReaderSource(image.header, reader));
    if (lvgl) {
        // The LVGL files are given the same reader options as the reader itself, because the font
        // reads through the reader's callback and has to use its names.
        const LvglFlashFontOptions lvglOptions{FileName(lvglHeaderPath)};
        outputs.Write(*lvglHeaderOutput, LvglFlashFontHeader(image.header, reader, lvglOptions));
        outputs.Write(*lvglSourceOutput, LvglFlashFontSource(image.header, reader, lvglOptions));
    }
    // The summary is printed only after the commit has succeeded, so it does not describe files
    // that were not put in place.
    if (const int status = outputs.Commit(kExitOk); status != kExitOk)
        return status;
    // The image on standard output leaves no room for its summary.
    (*output == "-" ? std::cerr : std::cout)
        << *output << ": " << Summary(image.header, true)
        << SectionTable(image.header, std::vector<bool>(image.header.sections.size(), true));
    return kExitOk;
}

} // namespace tavelin::cli

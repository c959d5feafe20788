// The mkfont command's options, apart from the builder so that tavelin-cli can list them without
// loading FreeType and OpenCC; the command itself runs in tavelin-mkfont.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>
#include <vector>

#include "commands.h"

namespace tavelin::cli {

namespace {
// In each row: name, argument, meaning, default, example. An empty argument marks a flag. The
// argument's wording also steers bash completion: FILE completes file names, column24 is offered
// as it stands, NAME|N offers nothing. Meanings have no full stop because the manual page adds
// one. The limits named here are text only; RunMkfont holds the numbers that are enforced, so
// change both together.
constexpr OptionSpec kOptions[] = {
    {"--source", "FILE",
     "the font to draw from (any font FreeType reads: TTF, OTF, TTC, BDF, PCF, .gz), or with "
     "--from column24 a classic column-wise 24x24 file",
     "", "--source /usr/share/fonts/X11/misc/guob16.pcf.gz"},
    {"--face", "NAME|N", "face of a font collection, by family name or index", "the first face",
     "--face 'Noto Sans CJK SC'"},
    {"--size", "N", "glyph cell of the file made, 8 to 64 pixels", "", "--size 16"},
    {"--pixel-size", "P", "size the font is drawn at, 4 to 256 pixels", "the cell size", "--pixel-size 25"},
    {"--threshold", "T", "draw in grey and count a pixel from this grey level (1 to 255) as ink", "monochrome drawing",
     "--threshold 96"},
    {"--traditional", "", "fill each simplified character with its traditional form (OpenCC s2t)", "", "--traditional"},
    {"--ascii", "",
     "build a half-width ASCII companion file instead (0x20 to 0x7E, cells of ceil(size/2) x size: asc10, asc16 ...); "
     "--ascii N is --ascii --size N",
     "", "--ascii"},
    {"--glyphs", "TEXT",
     "write only these characters' records to standard output, each after its code point (4 bytes, little-endian); "
     "what tavelin-cli --fallback reads",
     "", "--glyphs '镕✓€'"},
    {"--from", "column24", "convert a classic column-wise 24x24 file instead of drawing a font", "", "--from column24"},
    {"--symbols", "FILE", "with --from column24: the matching symbol file (zones 1 to 15)", "none", "--symbols HZK24T"},
    {"-o", "FILE", "the font file to write, atomically; - is standard output", "", "-o hzk16宋"},
    {"--output", "FILE", "the same as -o", "", "--output hzk16宋"},
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli mkfont --source /usr/share/fonts/X11/misc/guob16.pcf.gz --size 16 -o hzk16宋",
    "tavelin-cli mkfont --source NotoSerifCJK-Regular.ttc --face 'Noto Serif CJK SC' --size 24 -o hzk24宋",
    "tavelin-cli mkfont --source HZK24S --from column24 --symbols HZK24T -o hzk24宋",
    "tavelin-cli mkfont --ascii --source NotoSansCJK-Regular.ttc --face 'Noto Sans Mono CJK SC' --size 24 -o asc24",
    "tavelin-cli mkfont --source /usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf --size 32 -o hzk32",
};
} // namespace

// The usage text has one alternative for each mode of RunMkfont: drawing, column24, --ascii and
// --glyphs. The checks there do not read it, so a change in what a mode accepts must be repeated
// here.
const CommandSpec kMkfontCommand{
    "mkfont",
    "Builds a GB2312 dot-matrix font file (records in GB2312 order from A1A1, rows top to bottom, bit 7 leftmost) "
    "from a font that FreeType reads, or converts a classic column-wise 24x24 file.",
    "--source FILE --size N [OPTIONS] -o FILE | --source FILE --from column24 [--symbols FILE] -o FILE | "
    "--ascii N --source FILE [--face NAME|N] [--pixel-size P] [--threshold T] -o FILE | "
    "--source FILE --size N --glyphs TEXT",
    kOptions, kExamples};

// Replaces the running process with the builder and returns only if that fails. The arguments must
// be those after the word "mkfont", because the builder's main drops just its own name and parses
// the rest.
int HandOverToMkfont(std::span<const std::string> args) {
    // The full path is needed: execv does not search PATH.
    const std::string program = (ProgramFolder() / "tavelin-mkfont").string();
    // execv wants pointers to non-const char but does not change the strings. The pointers refer
    // to program and args themselves, which therefore have to stay alive and unchanged until the
    // call.
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    // Text still in the buffer would be lost when the process image is replaced.
    std::cout.flush();
    ::execv(program.c_str(), argv.data());
    // Reached only after a failed execv, which does not return when it succeeds.
    std::cerr << "tavelin-cli: cannot start " << program << ": " << std::strerror(errno) << '\n';
    return kExitCannotRun;
}

} // namespace tavelin::cli

/*
 * Finds which of the asked characters the main font cannot show and fills them from the --fallback
 * fonts in their order. AddFallbackGlyphs works out the lacking characters once, then hands each
 * font only those still without a glyph, so an earlier font wins. Bitmap fonts are read in this
 * process, while other files go to a child process whose output comes back through a pipe. Both
 * ways fill one glyph map, which reaches the source only after no font has failed.
 */
#include "fallback_fonts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "font/bitmap_font.h"
#include "text/utf8.h"

extern char **environ;

namespace tavelin::cli {

namespace {

// A glyph that is found but has no ink counts as lacking, unless the character is a space and
// blank by right. Other lookup failures return false, so a fallback does not cover up a main font
// that could not be read.
bool Lacks(const GlyphSource &source, char32_t ch) {
    if (IsHalfWidthAscii(ch))
        return false; // the companion file's, not the fallback's
    Glyph glyph;
    const LookupResult result = source.Find(ch, glyph);
    if (result == LookupResult::NotChinese || result == LookupResult::NotInFont)
        return true;
    return result == LookupResult::GlyphFound && !IsSpaceCharacter(ch) &&
           std::ranges::all_of(glyph.rows, [](std::uint8_t byte) { return byte == 0; });
}

int FallbackError(const std::filesystem::path &path, std::string_view why) {
    std::cerr << "tavelin-cli: the fallback font " << path.string() << ": " << why << '\n';
    return kExitFontProblem;
}

// Draws from a BDF or PCF font read here.
int FromBitmapFont(const std::filesystem::path &path, int cellSize, std::span<const char32_t> wanted,
                   FallbackGlyphs &glyphs) {
    std::string error;
    const std::set<char32_t> only(wanted.begin(), wanted.end());
    const auto font = ReadBitmapFont(path, error, &only);
    if (!font)
        return FallbackError(path, error);
    // A smaller font is placed inside the cell, but a larger one is refused: 16 px glyphs go into
    // a 24 px cell, not the reverse.
    if (font->pixelSize > cellSize)
        return FallbackError(path, "its glyphs are " + std::to_string(font->pixelSize) + " px, larger than the " +
                                       std::to_string(cellSize) + " px cell");
    for (const char32_t ch : wanted) {
        const auto found = font->glyphs.find(ch);
        if (found == font->glyphs.end())
            continue;
        Glyph glyph = PlaceInCell(*font, found->second, cellSize);
        // A blank glyph is not stored, so the character stays wanted and the next fallback font
        // may still supply it.
        if (std::ranges::any_of(glyph.rows, [](std::uint8_t byte) { return byte != 0; }) || IsSpaceCharacter(ch))
            glyphs[ch] = {std::move(glyph), path.filename().string()};
    }
    return kExitOk;
}

// Draws from an outline font through "tavelin-mkfont --glyphs", which writes each glyph's code point
// (4 bytes, little-endian) and its record.
int FromOutlineFont(const std::filesystem::path &path, int cellSize, std::span<const char32_t> wanted,
                    FallbackGlyphs &glyphs) {
    std::string text;
    for (const char32_t ch : wanted)
        text += Utf8(ch);
    const std::string program = (ProgramFolder() / "tavelin-mkfont").string();
    const std::string size = std::to_string(cellSize);
    const std::string source = path.string();
    // These pointers borrow from the strings above, which must live until the spawn; the null ends
    // the list.
    std::vector<const char *> argv{program.c_str(), "--source", source.c_str(), "--size",
                                   size.c_str(),    "--glyphs", text.c_str(),   nullptr};
    int pipeEnds[2];
    // Close-on-exec keeps both original ends out of the child; the copy made on its standard
    // output does not carry the flag and stays open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        std::cerr << "tavelin-cli: cannot start " << program << ": " << std::strerror(errno) << '\n';
        return kExitCannotRun;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, program.c_str(), &actions, nullptr, const_cast<char *const *>(argv.data()), environ);
    // The parent's write end is closed before reading: while it stayed open, the read loop would
    // never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        // posix_spawn returns its error number instead of setting errno.
        std::cerr << "tavelin-cli: cannot start " << program << ": " << std::strerror(spawned) << '\n';
        return kExitCannotRun;
    }
    std::string out;
    char buffer[65536];
    // Drained before waitpid: a child with more output than the pipe holds would block on writing
    // while the parent waited for it to exit.
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        out.append(buffer, std::size_t(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return FallbackError(path, "tavelin-mkfont could not draw from it");
    const std::size_t recordSize = std::size_t(SizedRecordSize(cellSize));
    // With a 32-byte record each entry takes 36 bytes, so 72 bytes are two glyphs and 70 are
    // refused.
    if (out.size() % (4 + recordSize) != 0)
        return FallbackError(path, "tavelin-mkfont gave glyphs of the wrong size");
    const std::set<char32_t> asked(wanted.begin(), wanted.end());
    for (std::size_t at = 0; at < out.size(); at += 4 + recordSize) {
        char32_t ch = 0;
        // Bytes 2D 4E 00 00 give 0x4E2D. The cast to uint8_t keeps bytes from 0x80 up from being
        // sign-extended.
        for (int b = 0; b < 4; ++b)
            ch |= char32_t(std::uint8_t(out[at + std::size_t(b)])) << (8 * b);
        if (!asked.contains(ch))
            return FallbackError(path, "tavelin-mkfont gave a glyph that was not asked for");
        const auto *record = reinterpret_cast<const std::uint8_t *>(out.data() + at + 4);
        glyphs[ch] = {Glyph::FromRows(cellSize, cellSize, std::span(record, recordSize)), path.filename().string()};
    }
    return kExitOk;
}

} // namespace

bool AddFallbackGlyphs(const FontOptions &options, GlyphSourceOptions &source, std::span<const char32_t> characters,
                       int &exitStatus) {
    if (options.fallbacks.empty())
        return true;
    const GlyphSource main(source);
    std::vector<char32_t> lacking;
    std::set<char32_t> seen;
    for (const char32_t ch : characters) {
        // insert().second is true only the first time, so a repeated character is looked up and
        // reported once.
        if (seen.insert(ch).second && Lacks(main, ch))
            lacking.push_back(ch);
    }
    auto glyphs = std::make_shared<FallbackGlyphs>();
    for (const std::filesystem::path &path : options.fallbacks) {
        std::vector<char32_t> wanted;
        for (const char32_t ch : lacking) {
            if (!glyphs->contains(ch))
                wanted.push_back(ch);
        }
        // Once nothing is wanted, later fonts are not even checked for existence.
        if (wanted.empty())
            break;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            exitStatus =
                FallbackError(path, std::filesystem::exists(path, error) ? "not a regular file" : "no such file");
            return false;
        }
        const int status = LooksLikeBitmapFont(path) ? FromBitmapFont(path, main.cellSize(), wanted, *glyphs)
                                                     : FromOutlineFont(path, main.cellSize(), wanted, *glyphs);
        if (status != kExitOk) {
            exitStatus = status;
            return false;
        }
    }
    for (const char32_t ch : lacking) {
        if (const auto found = glyphs->find(ch); found != glyphs->end()) {
            std::cerr << "tavelin-cli: " << Utf8(ch) << ' ' << CodePointName(ch) << " from " << found->second.origin
                      << '\n';
        }
    }
    // The failing returns above leave source.fallback as it was. Characters that no font has are
    // simply not in the map.
    source.fallback = std::move(glyphs);
    return true;
}

} // namespace tavelin::cli

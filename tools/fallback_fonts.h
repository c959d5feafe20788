#pragma once
// The --fallback fonts: the glyphs of the characters the chosen font lacks, drawn from BDF or PCF fonts
// here and from outline fonts by tavelin-mkfont, so that tavelin-cli itself never loads FreeType.

#include <span>

#include "batch_find.h"

namespace tavelin::cli {

// Gives source the fallback glyphs of those of characters that its font lacks, each from the first
// --fallback font that has it, and names each such character once on standard error with its font.
// False, after a message, with exitStatus set, when a fallback font cannot be read or drawn.
bool AddFallbackGlyphs(const FontOptions &options, GlyphSourceOptions &source, std::span<const char32_t> characters,
                       int &exitStatus);

} // namespace tavelin::cli

#pragma once
// The characters of a whole font ("tavelin-cli table --all"): every one its files have a glyph for.

#include "font/glyph_source.h"
#include "text/character_set.h"

namespace tavelin {

// Printable ASCII from the companion file, then every GB2312 character whose record has ink (and the
// ideographic space), in code order. Characters whose file is missing are simply not there.
CharacterSet WholeFontCharacters(const GlyphSource &source);

} // namespace tavelin

#pragma once
// The C that firmware uses to read a flash image: addresses and record sizes as #defines, one address
// function per section with its formula, a reader through a user's read(address, buffer, length)
// callback, the Unicode lookup through the bridge, and a boot-time check of magic, version and CRCs.
// C99, no dynamic memory, nothing that depends on struct padding.

#include <string>
#include <string_view>

#include "formats/flash_image.h"

namespace tavelin {

struct FlashReaderOptions {
    std::string prefix = "font_flash";           // of every name, lower case; a C identifier
    std::string headerFileName = "font_flash.h"; // what the source includes
    std::string madeBy;                          // the command line, for the comment at the top
};

// True for a prefix that makes valid C names: a letter or '_' then letters, digits and '_'.
bool IsCPrefix(std::string_view prefix);

std::string FlashReaderHeader(const FlashHeader &header, const FlashReaderOptions &options);
std::string FlashReaderSource(const FlashHeader &header, const FlashReaderOptions &options);

} // namespace tavelin

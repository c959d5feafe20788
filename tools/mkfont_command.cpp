// tavelin-cli mkfont: builds a dot-matrix font file from a font that FreeType reads.
#include "cli_support.h"
#include "commands.h"

namespace tavelin::cli {

int RunMkfont(std::span<const std::string>) {
    return UsageError("mkfont is not built yet", "usage: tavelin-cli mkfont --source FONTFILE --size 12|16|24 -o FILE");
}

} // namespace tavelin::cli

// mkfont on fuzzed font data (BDF, PCF, gzip-compressed PCF: FreeType tells them apart), built into a
// 12-, 16- or 24-pixel file from its 12-pixel strike. No crash, and a built file has the whole grid.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "font_builder.h"
#include "fuzz_support.h"
#include "glyph_cell.h"

using namespace tavelin;
using namespace tavelin::fontbuilder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto path = fuzz::ScratchFolder() / "source";
    fuzz::WriteBytes(path, std::string_view(reinterpret_cast<const char *>(data), size));
    BuildOptions options;
    options.source = path;
    options.size = size % 3 == 0 ? 12 : size % 3 == 1 ? 16 : 24;
    options.pixelSize = 12;
    std::string error;
    if (const auto report = BuildFontFile(options, error)) {
        fuzz::Check(report->fontFile.size() == FontFileSize(options.size), "the whole grid");
        fuzz::Check(report->filled > 0, "a built file has ink");
    } else {
        fuzz::Check(!error.empty(), "a refusal says why");
    }
    return 0;
}

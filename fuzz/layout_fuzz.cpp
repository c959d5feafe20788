// Encoding a glyph in every layout and decoding it back gives the same pixels; decoding fuzzed bytes
// and encoding them again gives the bytes back, spare bits aside.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "layout/layout.h"

using namespace tavelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2)
        return 0;
    const int width = data[0] % 32 + 1;
    const int height = data[1] % 32 + 1;
    const std::span<const std::uint8_t> rest(data + 2, size - 2);

    const Glyph glyph = Glyph::FromRows(width, height, [&] {
        std::vector<std::uint8_t> rows(std::size_t(height * ((width + 7) / 8)), 0);
        std::copy_n(rest.begin(), std::min(rest.size(), rows.size()), rows.begin());
        return rows;
    }());
    for (const Layout layout : AllLayouts()) {
        const std::vector<std::uint8_t> bytes = EncodeGlyph(glyph, layout);
        fuzz::Check(bytes.size() == LayoutByteCount(layout, width, height), "encoded size is the layout's count");
        const auto back = DecodeGlyph(bytes, width, height, layout);
        fuzz::Check(back && *back == glyph, "encode then decode gives the glyph back");

        // Fuzzed bytes of the right count: decoding then encoding is stable from then on.
        if (rest.size() >= bytes.size()) {
            const auto decoded = DecodeGlyph(rest.first(bytes.size()), width, height, layout);
            fuzz::Check(decoded.has_value(), "bytes of the layout's count decode");
            const auto again = DecodeGlyph(EncodeGlyph(*decoded, layout), width, height, layout);
            fuzz::Check(again && *again == *decoded, "decode, encode, decode is stable");
        }
        fuzz::Check(!DecodeGlyph(std::span(bytes).first(bytes.size() - 1), width, height, layout),
                    "a short run of bytes is refused");
    }
    return 0;
}

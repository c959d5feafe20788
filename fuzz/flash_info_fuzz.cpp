// The flash image reader behind "flash --info": an image read back from a device may be anything.
#include <cstddef>
#include <cstdint>

#include "formats/flash_image.h"
#include "fuzz_support.h"

using namespace tavelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const FlashCheck check = CheckFlashImage({data, size});
    fuzz::Check(check.ok() == (check.header.has_value() && check.problems.empty()), "ok means no problem");
    fuzz::Check(check.header || !check.problems.empty(), "an unread header is a problem");
    // The checks above hold for every input; those below need a header to read.
    if (!check.header)
        return 0;
    const FlashHeader &header = *check.header;
    fuzz::Check(check.sectionCrcOk.size() == header.sections.size(), "a CRC verdict for every section");
    fuzz::Check(header.headerSize <= size, "the header lies within the bytes read");
    // Sizes and offsets are compared only for an image without problems, since a damaged header
    // may claim any values.
    if (check.ok()) {
        // The sum is made in 64 bits, so a huge image size cannot wrap round and match by
        // accident.
        fuzz::Check(std::uint64_t(header.imageSize) + check.trailingBytes == size, "image and trailing bytes");
        for (const FlashSection &section : header.sections)
            fuzz::Check(std::uint64_t(section.offset) + section.length <= header.imageSize,
                        "a checked section lies within the image");
    }
    return 0;
}

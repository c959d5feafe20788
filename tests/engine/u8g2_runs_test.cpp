// The run counts the u8g2 writer chooses its field widths by must equal the bits it then writes, for
// every pair of widths: a wrong count picks wider fields and a larger font without failing anything else.
#include <gtest/gtest.h>

#include <random>

#include "formats/u8g2_runs.h"

namespace tavelin {
namespace {

// Glyph runs as an ink box gives them (only the first without zeros, only the last without ink), drawn
// from few values so that neighbours repeat, fill fields exactly and split past every field's limit.
std::vector<std::vector<U8g2Run>> RandomGlyphRuns(unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&](std::initializer_list<std::uint32_t> values) {
        return *(values.begin() + random() % values.size());
    };
    std::vector<std::vector<U8g2Run>> glyphs(300);
    for (std::vector<U8g2Run> &runs : glyphs) {
        const std::size_t count = random() % 40;
        for (std::size_t i = 0; i < count; ++i) {
            U8g2Run run{pick({1, 2, 3, 4, 6, 7, 9, 10, 14, 15, 17, 22, 30, 31, 45, 63, 64, 130, 255, 256, 600}),
                        pick({1, 2, 3, 4, 5, 7, 8, 14, 15, 16, 31, 32, 40, 63, 64, 126, 200})};
            if (random() % 3 == 0 && !runs.empty() && runs.back().zeros != 0)
                run = runs.back(); // the same again
            if (i == 0 && random() % 2)
                run.zeros = 0;
            if (i + 1 == count && random() % 2)
                run.ones = 0;
            if (run.zeros != 0 || run.ones != 0)
                runs.push_back(run);
        }
    }
    return glyphs;
}

TEST(U8g2Runs, CountedBitsAreTheBitsWrittenForEveryFieldWidth) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        const std::vector<std::vector<U8g2Run>> glyphs = RandomGlyphRuns(seed);
        U8g2RunTally tally;
        for (const std::vector<U8g2Run> &runs : glyphs)
            tally.AddGlyph(runs);
        for (unsigned zeros = kU8g2MinRunBits; zeros <= kU8g2MaxZeroBits; ++zeros) {
            for (unsigned ones = kU8g2MinRunBits; ones <= kU8g2MaxOneBits; ++ones) {
                SCOPED_TRACE(std::to_string(zeros) + " zero bits, " + std::to_string(ones) + " one bits, seed " +
                             std::to_string(seed));
                const U8g2RunWidths widths{zeros, ones};
                const U8g2RunWriter runWriter(widths);
                std::size_t written = 0;
                for (const std::vector<U8g2Run> &runs : glyphs) {
                    std::vector<std::uint8_t> bytes;
                    U8g2BitWriter writer(bytes);
                    runWriter.Put(runs, writer);
                    const std::size_t bits = writer.bits();
                    ASSERT_EQ(U8g2RunBits(runs, widths), bits);
                    writer.Finish();
                    ASSERT_EQ(bytes.size(), (bits + 7) / 8);
                    written += bits;
                }
                EXPECT_EQ(tally.Bits(widths), written);
            }
        }
    }
}

} // namespace
} // namespace tavelin

// The run counts the u8g2 writer chooses its field widths by must equal the bits it then writes, for
// every pair of widths: a wrong count picks wider fields and a larger font without failing anything else.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "formats/u8g2_runs.h"

namespace tavelin {
namespace {

// Glyph runs as an ink box gives them (only the first without zeros, only the last without ink), drawn
// from few values so that neighbours repeat, fill fields exactly and split past every field's limit.
std::vector<std::vector<U8g2Run>> RandomGlyphRuns(unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&](std::initializer_list<std::uint16_t> values) {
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

// u8g2's decoder: a pair of fields (blank, then ink), drawn again for each 1 bit after it, until a 0 bit;
// pairs until the glyph's pixels are all drawn.
std::vector<bool> DecodeU8g2Runs(const std::vector<std::uint8_t> &bytes, U8g2RunWidths widths, std::size_t pixels,
                                 std::size_t &bitsRead) {
    bitsRead = 0;
    const auto read = [&](unsigned count) {
        std::uint32_t value = 0;
        for (unsigned bit = 0; bit < count; ++bit, ++bitsRead) {
            if (bitsRead / 8 >= bytes.size())
                throw std::runtime_error("read past the glyph");
            value |= std::uint32_t(bytes[bitsRead / 8] >> (bitsRead % 8) & 1) << bit;
        }
        return value;
    };
    std::vector<bool> drawn;
    while (drawn.size() < pixels) {
        const std::uint32_t zeros = read(widths.zeros), ones = read(widths.ones);
        do {
            drawn.insert(drawn.end(), zeros, false);
            drawn.insert(drawn.end(), ones, true);
        } while (read(1) != 0);
    }
    return drawn;
}

TEST(U8g2Runs, U8g2DecodesThePixelsOfTheRunsWrittenForEveryFieldWidth) {
    const std::vector<std::vector<U8g2Run>> glyphs = RandomGlyphRuns(4);
    for (unsigned zeros = kU8g2MinRunBits; zeros <= kU8g2MaxZeroBits; ++zeros) {
        for (unsigned ones = kU8g2MinRunBits; ones <= kU8g2MaxOneBits; ++ones) {
            const U8g2RunWidths widths{zeros, ones};
            const U8g2RunWriter runWriter(widths);
            for (std::size_t glyph = 0; glyph < glyphs.size(); ++glyph) {
                SCOPED_TRACE(std::to_string(zeros) + " zero bits, " + std::to_string(ones) + " one bits, glyph " +
                             std::to_string(glyph));
                std::vector<bool> pixels;
                for (const U8g2Run run : glyphs[glyph]) {
                    pixels.insert(pixels.end(), run.zeros, false);
                    pixels.insert(pixels.end(), run.ones, true);
                }
                std::vector<std::uint8_t> bytes;
                U8g2BitWriter writer(bytes);
                runWriter.Put(glyphs[glyph], writer);
                const std::size_t written = writer.bits();
                writer.Finish();
                std::size_t read = 0;
                ASSERT_EQ(DecodeU8g2Runs(bytes, widths, pixels.size(), read), pixels);
                // All the bits, and no more: the last pair's ending 0 bit is the last one written.
                EXPECT_EQ(read, pixels.empty() ? 0 : written);
            }
        }
    }
}

} // namespace
} // namespace tavelin

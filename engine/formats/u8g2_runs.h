#pragma once
// A glyph in u8g2's run-length encoding: runs of blank then ink pixels, row after row of the ink box, as
// (zeros, ones) field pairs of 2 to 8 and 2 to 6 bits, a 1 bit for each repeat of the pair before, a 0 bit
// before a new pair and at the end. What the runs cost for every pair of field widths, and the bits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavelin {

struct U8g2Run {
    std::uint32_t zeros = 0, ones = 0;
    bool operator==(const U8g2Run &) const = default;
};

struct U8g2RunWidths {
    unsigned zeros = 2, ones = 2;
};

inline constexpr unsigned kU8g2MinRunBits = 2, kU8g2MaxZeroBits = 8, kU8g2MaxOneBits = 6;

// Bits appended low bit first, as u8g2 reads them, up to 32 at a time; Finish() pads the last byte with zeros.
class U8g2BitWriter {
public:
    explicit U8g2BitWriter(std::vector<std::uint8_t> &out) : out_(out), start_(out.size()) {}
    void Put(unsigned count, std::uint32_t value) {
        pending_ |= std::uint64_t(value) << filled_;
        filled_ += count;
        if (filled_ >= 32) { // whole bytes out four at a time: fewer stores than bit counts
            for (int byte = 0; byte < 4; ++byte, pending_ >>= 8)
                out_.push_back(std::uint8_t(pending_));
            filled_ -= 32;
        }
    }
    void Finish() {
        for (; filled_ > 0; filled_ = filled_ > 8 ? filled_ - 8 : 0, pending_ >>= 8)
            out_.push_back(std::uint8_t(pending_));
        pending_ = 0;
    }
    // Bits put so far (before Finish(), which pads them to whole bytes).
    std::size_t bits() const { return (out_.size() - start_) * 8 + filled_; }

private:
    std::vector<std::uint8_t> &out_;
    std::uint64_t pending_ = 0;
    std::size_t start_;
    unsigned filled_ = 0;
};

// One glyph's runs as u8g2 decodes them; runs longer than a field holds are split.
void PutU8g2Runs(std::span<const U8g2Run> runs, U8g2RunWidths widths, U8g2BitWriter &writer);

// The bits PutU8g2Runs writes for one glyph.
std::size_t U8g2RunBits(std::span<const U8g2Run> runs, U8g2RunWidths widths);

// The runs of many glyphs counted once, so that their bits for each pair of widths are summed from the
// counts rather than by encoding every glyph again. Runs of a glyph are as a glyph's ink box gives them:
// only the first may have no zeros, only the last no ink.
class U8g2RunTally {
public:
    void AddGlyph(std::span<const U8g2Run> runs);
    // The same, when no run of the glyph is longer than longestRun (its ink box's area, say).
    void AddGlyph(std::span<const U8g2Run> runs, std::uint32_t longestRun);
    // The bits PutU8g2Runs writes for all the glyphs added, end bits included.
    std::size_t Bits(U8g2RunWidths widths) const;

private:
    static constexpr std::size_t kZeroWidths = kU8g2MaxZeroBits - kU8g2MinRunBits + 1;
    static constexpr std::uint32_t kLongestOnePair = (1u << kU8g2MaxOneBits) - 1;

    void CountRepeat(U8g2Run previous, U8g2Run run);

    // Runs with zeros and ink, by their zeros and by their ink: what they cost splits into the two. All
    // four as long as the longest run.
    std::vector<std::size_t> zeros_, ones_;
    std::vector<std::size_t> inkOnly_, blankOnly_; // a glyph's first run with no zeros, its last with no ink
    // Neighbours whose pairs meet as a repeat: the later run's zeros are what is left of the earlier one's
    // after whole fields of zeros, and its ink is the same (counted by that ink) or longer than a field
    // that the earlier one's fills exactly (counted after the inks, by the one width). By the zero width
    // from which on the zeros are the same, or at which alone they meet.
    static constexpr std::size_t kRepeatInks = kLongestOnePair + 1 + kU8g2MaxOneBits + 1;
    using RepeatCounts = std::array<std::array<std::size_t, kRepeatInks>, kZeroWidths>;
    RepeatCounts repeatsFrom_{}, repeatsAt_{};
    std::size_t misses_ = 0;
    std::size_t glyphs_ = 0, glyphsWithRuns_ = 0;
};

} // namespace tavelin

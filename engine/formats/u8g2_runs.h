#pragma once
// A glyph in u8g2's run-length encoding: runs of blank then ink pixels, row after row of the ink box, as
// (zeros, ones) field pairs of 2 to 8 and 2 to 6 bits, a 1 bit for each repeat of the pair before, a 0 bit
// before a new pair and at the end. What the runs cost for every pair of field widths, and the bits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace tavelin {

// A glyph u8g2 holds is at most 255 pixels square: its runs fit 16 bits. Left unset when declared
// without braces, so that arrays of runs cost nothing to make.
struct U8g2Run {
    std::uint16_t zeros, ones;
    bool operator==(const U8g2Run &) const = default;
};

struct U8g2RunWidths {
    unsigned zeros = 2, ones = 2;
};

inline constexpr unsigned kU8g2MinRunBits = 2, kU8g2MaxZeroBits = 8, kU8g2MaxOneBits = 6;

// Bits appended low bit first, as u8g2 reads them, up to 56 at a time; Finish() pads the last byte with zeros.
// Whole bytes go out eight at a time, past the vector's end, which is cut back to them at Finish(): one
// store a write, and no branch on how many bits make whole bytes. A copy writes on, as long as the
// original is not used until the copy is copied back: the copy can live in registers.
class U8g2BitWriter {
public:
    explicit U8g2BitWriter(std::vector<std::uint8_t> &out) : out_(&out), start_(out.size()) {
        std::tie(at_, end_) = Reserve(out, start_);
    }
    // value has no bits at or above count.
    void Put(unsigned count, std::uint64_t value) {
        pending_ |= value << filled_;
        filled_ += count;
        if (end_ - at_ < 8) [[unlikely]]
            std::tie(at_, end_) = Reserve(*out_, std::size_t(at_ - out_->data()));
        std::memcpy(at_, &pending_, 8);
        at_ += filled_ / 8;
        pending_ >>= filled_ & ~7u; // below 64: filled_ was under 8 before, count at most 56
        filled_ &= 7;
    }
    void Finish() {
        *at_ = std::uint8_t(pending_);
        const std::size_t size = std::size_t(at_ - out_->data()) + (filled_ > 0);
        out_->resize(size);
        at_ = end_ = out_->data() + size;
        pending_ = 0;
        filled_ = 0;
    }
    // Bits put so far (before Finish(), which pads them to whole bytes).
    std::size_t bits() const { return (std::size_t(at_ - out_->data()) - start_) * 8 + filled_; }

private:
    // Room for a write at used, and where it goes; the vector's own growth keeps this amortised. Static,
    // so that a writer's copy in registers need not be put in memory for it.
    static std::pair<std::uint8_t *, std::uint8_t *> Reserve(std::vector<std::uint8_t> &out, std::size_t used) {
        out.resize(used + 64);
        return {out.data() + used, out.data() + out.size()};
    }

    std::vector<std::uint8_t> *out_;
    std::size_t start_;
    std::uint8_t *at_ = nullptr, *end_ = nullptr;
    std::uint64_t pending_ = 0;
    unsigned filled_ = 0;
};

// Glyphs' runs as u8g2 decodes them, with one pair of field widths; runs longer than a field holds are
// split. A short run's bits come from a table made once, as a new first pair and as a repeat.
class U8g2RunWriter {
public:
    explicit U8g2RunWriter(U8g2RunWidths widths);
    // One glyph's runs, and its end bit.
    void Put(std::span<const U8g2Run> runs, U8g2BitWriter &writer) const;

private:
    static constexpr std::uint32_t kTableZeros = 64, kTableOnes = 16;
    static constexpr std::size_t kMostBitsAtOnce = 56;
    struct Coded {
        std::uint64_t fresh = 0, repeat = 0;        // its bits after other fields, and after its own first pair
        std::uint32_t first = 0, last = 0;          // the fields of its first and last pairs
        std::uint8_t freshBits = 0, repeatBits = 0; // none: the run goes pair by pair
    };
    U8g2RunWidths widths_;
    std::vector<Coded> table_; // by zeros, then by ink
};

// The bits U8g2RunWriter writes for one glyph.
std::size_t U8g2RunBits(std::span<const U8g2Run> runs, U8g2RunWidths widths);

// The runs of many glyphs counted once, so that their bits for each pair of widths are summed from the
// counts rather than by encoding every glyph again. Runs of a glyph are as a glyph's ink box gives them:
// every run but the first has zeros, every run but the last has ink.
class U8g2RunTally {
public:
    void AddGlyph(std::span<const U8g2Run> runs);
    // The same, when no run of the glyph is longer than longestRun (its ink box's area, say).
    void AddGlyph(std::span<const U8g2Run> runs, std::uint32_t longestRun);
    // The bits U8g2RunWriter writes for all the glyphs added, end bits included.
    std::size_t Bits(U8g2RunWidths widths) const;

private:
    static constexpr unsigned kZeroWidths = kU8g2MaxZeroBits - kU8g2MinRunBits + 1;
    static constexpr unsigned kOneWidths = kU8g2MaxOneBits - kU8g2MinRunBits + 1;

    // Runs with zeros and ink, by their zeros and by their ink: what they cost splits into the two. All
    // four as long as the longest run.
    std::vector<std::size_t> zeros_, ones_;
    std::vector<std::size_t> inkOnly_, blankOnly_; // a glyph's first run with no zeros, its last with no ink
    // Neighbours whose pairs meet as a repeat, the earlier one's last pair being the later one's first:
    // counted by the zero widths with which that happens (bit w - 2 for w bits), and the one widths
    // (bit 7 + w - 2). Zeros and ink meet apart from each other: the zeros where whole fields of the
    // earlier run's leave the later's, the ink where both are the same and fit a field, or where the
    // earlier one's fills the field exactly and the later one's goes on past it.
    // After them, counts of those that do not meet, in turn, which no one reads.
    static constexpr std::size_t kMetWidths = std::size_t(1) << (kZeroWidths + kOneWidths), kUnmet = 8;
    std::array<std::size_t, kMetWidths + kUnmet> repeats_{};
    std::size_t glyphs_ = 0, glyphsWithRuns_ = 0;
};

} // namespace tavelin

#include "formats/u8g2_runs.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tavelin {
namespace {

constexpr U8g2Run kNoPair{~0u, ~0u};

constexpr std::uint32_t Longest(unsigned bits) {
    return (std::uint32_t(1) << bits) - 1;
}

// What U8g2RunWriter writes for one run: a new pair costs its fields and the bit before it (the first
// pair has none, the end bit makes up for it), a repeat one bit. last is the pair written before the
// run, and becomes the run's last.
std::size_t RunCost(U8g2Run run, U8g2Run &last, U8g2RunWidths widths) {
    const std::uint32_t maxZeros = Longest(widths.zeros), maxOnes = Longest(widths.ones);
    const std::size_t fresh = widths.zeros + widths.ones + 1;
    std::size_t cost = 0;
    const auto pairs = [&](U8g2Run pair, std::uint32_t times) {
        if (times == 0)
            return;
        cost += (pair == last ? 1 : fresh) + (times - 1);
        last = pair;
    };
    const std::uint32_t fullZeros = run.zeros == 0 ? 0 : (run.zeros - 1) / maxZeros;
    pairs({maxZeros, 0}, fullZeros);
    run.zeros -= fullZeros * maxZeros;
    const std::uint32_t fullOnes = run.ones == 0 ? 0 : (run.ones - 1) / maxOnes;
    if (fullOnes > 0) {
        pairs({run.zeros, maxOnes}, 1);
        pairs({0, maxOnes}, fullOnes - 1);
        run = {0, run.ones - fullOnes * maxOnes};
    }
    if (run.zeros != 0 || run.ones != 0)
        pairs(run, 1);
    return cost;
}

} // namespace

namespace {

constexpr std::uint32_t kNoFields = ~0u;

// A glyph's encoding between two runs: the writer, the fields of the pair written last (zeros low), and
// the 0 bit that goes before a new pair, except the glyph's first.
struct Encoding {
    U8g2BitWriter writer;
    std::uint32_t last = kNoFields;
    unsigned lead = 0;
};

// One run pair by pair, split as u8g2 joins them: whole fields of zeros, the rest of the zeros with the
// ink or a whole field of it, whole fields of ink, and the ink left. A new pair is its fields after the
// 0 bit, low bit first; the same pair again a 1 bit. By value, so that callers keep theirs in registers.
Encoding PutRunByPairs(U8g2Run run, U8g2RunWidths widths, Encoding at) {
    const std::uint32_t maxZeros = Longest(widths.zeros), maxOnes = Longest(widths.ones);
    const auto pairs = [&](std::uint32_t fields, std::uint32_t times) {
        if (times != 0 && fields != at.last) {
            at.writer.Put(widths.zeros + widths.ones + at.lead, std::uint64_t(fields) << at.lead);
            at.last = fields;
            at.lead = 1;
            --times;
        }
        for (std::uint32_t repeats; times != 0; times -= repeats) {
            repeats = std::min<std::uint32_t>(times, 56);
            at.writer.Put(repeats, (std::uint64_t(1) << repeats) - 1);
        }
    };
    const std::uint32_t fullZeros = run.zeros == 0 ? 0 : (run.zeros - 1) / maxZeros;
    pairs(maxZeros, fullZeros);
    const std::uint32_t zerosLeft = run.zeros - fullZeros * maxZeros;
    const std::uint32_t fullOnes = run.ones == 0 ? 0 : (run.ones - 1) / maxOnes;
    if (fullOnes == 0) {
        pairs(zerosLeft | run.ones << widths.zeros, (zerosLeft | run.ones) != 0);
    } else {
        pairs(zerosLeft | maxOnes << widths.zeros, 1);
        pairs(maxOnes << widths.zeros, fullOnes - 1);
        pairs((run.ones - fullOnes * maxOnes) << widths.zeros, 1);
    }
    return at;
}

} // namespace

U8g2RunWriter::U8g2RunWriter(U8g2RunWidths widths) : widths_(widths), table_(kTableZeros * kTableOnes) {
    const std::uint32_t maxZeros = Longest(widths.zeros), maxOnes = Longest(widths.ones);
    const unsigned fieldBits = widths.zeros + widths.ones;
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t zeros = 0; zeros < kTableZeros; ++zeros) {
        for (std::uint32_t ones = 0; ones < kTableOnes; ++ones) {
            // The run after a pair of other fields: its first pair is new.
            bytes.clear();
            const Encoding coded = PutRunByPairs({zeros, ones}, widths, {U8g2BitWriter(bytes), kNoFields, 1});
            const std::size_t bits = coded.writer.bits();
            if (bits == 0 || bits > kMostBitsAtOnce)
                continue; // no pair, or more than a write: the run goes pair by pair
            std::uint64_t fresh = 0;
            std::memcpy(&fresh, bytes.data(), (bits + 7) / 8);
            fresh &= (std::uint64_t(1) << bits) - 1;
            Coded &entry = table_[zeros * kTableOnes + ones];
            entry.fresh = fresh;
            entry.freshBits = std::uint8_t(bits);
            // The same when its first pair repeats the last one: a 1 bit for the 0 bit and the fields.
            entry.repeat = fresh >> (fieldBits + 1) << 1 | 1;
            entry.repeatBits = std::uint8_t(bits - fieldBits);
            const std::uint32_t fullZeros = zeros == 0 ? 0 : (zeros - 1) / maxZeros;
            const std::uint32_t zerosLeft = zeros - fullZeros * maxZeros;
            entry.first = fullZeros != 0 ? maxZeros : zerosLeft | std::min(ones, maxOnes) << widths.zeros;
            entry.last = coded.last;
        }
    }
}

void U8g2RunWriter::Put(std::span<const U8g2Run> runs, U8g2BitWriter &writer) const {
    Encoding at{writer};
    std::size_t next = 0;
    // Up to the glyph's first pair, which has no 0 bit before it, pair by pair.
    for (; next < runs.size() && at.lead == 0; ++next)
        at = PutRunByPairs(runs[next], widths_, at);
    for (; next < runs.size(); ++next) {
        const U8g2Run run = runs[next];
        if (run.zeros < kTableZeros && run.ones < kTableOnes) [[likely]] {
            const Coded &coded = table_[run.zeros * kTableOnes + run.ones];
            if (coded.freshBits != 0) [[likely]] {
                // New or a repeat chosen by masks: as a branch it would be a guess, often wrong.
                const std::uint64_t fresh = -std::uint64_t(coded.first != at.last);
                at.writer.Put(unsigned((coded.freshBits & fresh) | (coded.repeatBits & ~fresh)),
                              (coded.fresh & fresh) | (coded.repeat & ~fresh));
                at.last = coded.last;
                continue;
            }
        }
        at = PutRunByPairs(run, widths_, at);
    }
    at.writer.Put(1, 0);
    writer = at.writer;
}

std::size_t U8g2RunBits(std::span<const U8g2Run> runs, U8g2RunWidths widths) {
    U8g2Run last = kNoPair;
    std::size_t total = 0;
    for (const U8g2Run &run : runs)
        total += RunCost(run, last, widths);
    return total + (total == 0);
}

namespace {

// Masks of widths, bit w - kU8g2MinRunBits for w bits: those from w on, by the bits a length needs, and
// those whose longest field divides a difference of zeros (0 for every one).
template <unsigned kMost> constexpr std::array<std::uint8_t, 33> kFromWidth = [] {
    std::array<std::uint8_t, 33> masks{};
    for (unsigned needed = 0; needed <= kMost; ++needed) {
        for (unsigned bits = std::max(needed, kU8g2MinRunBits); bits <= kMost; ++bits)
            masks[needed] |= std::uint8_t(1u << (bits - kU8g2MinRunBits));
    }
    return masks;
}();

constexpr std::uint8_t ZeroWidthsDividing(std::uint32_t difference) {
    std::uint8_t mask = 0;
    for (unsigned bits = kU8g2MinRunBits; bits <= kU8g2MaxZeroBits; ++bits)
        mask |= std::uint8_t(difference % Longest(bits) == 0) << (bits - kU8g2MinRunBits);
    return mask;
}

constexpr std::size_t kDividedDifferences = 4096; // the area of a 64-pixel glyph
constexpr std::array<std::uint8_t, kDividedDifferences> kZeroWidthsDividing = [] {
    std::array<std::uint8_t, kDividedDifferences> masks{};
    for (std::uint32_t difference = 0; difference < masks.size(); ++difference)
        masks[difference] = ZeroWidthsDividing(difference);
    return masks;
}();

// The one widths with which an ink that precedes meets the next: the same ink fitting the field, or a
// longer one after an ink that fills it. By the earlier ink up to 63, then none: an ink of 64 or more is
// looked up as its remainder by 64, plus 64.
constexpr unsigned kInkBits = kU8g2MaxOneBits;
constexpr std::uint32_t kInks = 1u << kInkBits;
constexpr std::array<std::uint8_t, 2 * kInks> kSameInkWidths = [] {
    std::array<std::uint8_t, 2 * kInks> masks{};
    for (std::uint32_t ink = 1; ink < kInks; ++ink)
        masks[ink] = kFromWidth<kU8g2MaxOneBits>[std::bit_width(ink)];
    return masks;
}();
constexpr std::array<std::uint8_t, 2 * kInks> kFilledInkWidths = [] {
    std::array<std::uint8_t, 2 * kInks> masks{};
    for (unsigned bits = kU8g2MinRunBits; bits <= kU8g2MaxOneBits; ++bits)
        masks[Longest(bits)] = std::uint8_t(1u << (bits - kU8g2MinRunBits));
    return masks;
}();

} // namespace

void U8g2RunTally::AddGlyph(std::span<const U8g2Run> runs) {
    std::uint32_t longest = 0;
    for (const U8g2Run run : runs)
        longest = std::max({longest, run.zeros, run.ones});
    AddGlyph(runs, longest);
}

void U8g2RunTally::AddGlyph(std::span<const U8g2Run> runs, std::uint32_t longestRun) {
    ++glyphs_;
    // Counts as long as the glyph's longest run first, so that counting needs no check.
    if (longestRun >= zeros_.size()) {
        for (std::vector<std::size_t> *counts : {&zeros_, &ones_, &inkOnly_, &blankOnly_})
            counts->resize(std::max(std::size_t(longestRun) + 1, 2 * counts->size()), 0);
    }
    while (!runs.empty() && runs.front() == U8g2Run{})
        runs = runs.subspan(1);
    while (!runs.empty() && runs.back() == U8g2Run{})
        runs = runs.first(runs.size() - 1);
    if (runs.empty())
        return;
    ++glyphsWithRuns_;

    // The ends may lack zeros or ink; every run between has both.
    const auto countEnd = [&](U8g2Run run) {
        if (run.zeros == 0)
            ++inkOnly_[run.ones];
        else if (run.ones == 0)
            ++blankOnly_[run.zeros];
        else
            ++zeros_[run.zeros], ++ones_[run.ones];
    };
    countEnd(runs.front());
    for (const U8g2Run run : runs.subspan(1, runs.size() > 1 ? runs.size() - 2 : 0)) {
        ++zeros_[run.zeros];
        ++ones_[run.ones];
    }
    if (runs.size() > 1)
        countEnd(runs.back());

    for (std::size_t at = 1; at < runs.size(); ++at) {
        const U8g2Run previous = runs[at - 1], run = runs[at];
        // Choices by masks, all ones or none: as branches they would be guesses, often wrong.
        const std::uint32_t zerosMeet = -std::uint32_t(run.zeros - 1 < previous.zeros); // 1 to the earlier's
        const std::uint32_t difference = (previous.zeros - run.zeros) & zerosMeet;
        std::uint32_t zeroWidths = kZeroWidthsDividing[difference % kDividedDifferences];
        if (difference >= kDividedDifferences) [[unlikely]]
            zeroWidths = ZeroWidthsDividing(difference);
        zeroWidths &= kFromWidth<kU8g2MaxZeroBits>[std::bit_width(run.zeros)] & zerosMeet;
        const std::uint32_t ink = previous.ones % kInks | std::uint32_t(previous.ones >= kInks) << kInkBits;
        const std::uint32_t sameInk = -std::uint32_t(run.ones == previous.ones);
        const std::uint32_t longerInk = -std::uint32_t(run.ones > previous.ones);
        const std::uint32_t oneWidths = (kSameInkWidths[ink] & sameInk) | (kFilledInkWidths[ink] & longerInk);
        // Most meet with no widths: those go in turn to a few counts that no one reads, rather than
        // making a long chain of additions to one count, each waiting for the one before.
        const std::size_t met = -std::size_t((zeroWidths != 0) & (oneWidths != 0));
        ++repeats_[((zeroWidths | oneWidths << kZeroWidths) & met) | ((kMetWidths + at % kUnmet) & ~met)];
    }
}

std::size_t U8g2RunTally::Bits(U8g2RunWidths widths) const {
    const std::uint32_t maxZeros = Longest(widths.zeros), maxOnes = Longest(widths.ones);
    const std::size_t fresh = widths.zeros + widths.ones + 1;
    std::size_t total = glyphs_ - glyphsWithRuns_; // a glyph without ink is its end bit

    // A run with zeros and ink costs whole fields of zeros, then its ink: the leftover zeros with the
    // first field of ink, whole fields of ink (repeats after the first), and the rest.
    // By blocks of lengths with as many whole fields, rather than a division each.
    const auto byWholeFields = [](const std::vector<std::size_t> &counts, std::uint32_t field, auto cost) {
        std::size_t sum = 0;
        for (std::uint32_t first = 1, whole = 0; first < counts.size(); first += field, ++whole) {
            for (std::uint32_t length = first; length < std::min<std::size_t>(first + field, counts.size()); ++length)
                sum += counts[length] * cost(length, whole);
        }
        return sum;
    };
    total += byWholeFields(zeros_, maxZeros, [&](std::uint32_t, std::uint32_t fullZeros) {
        return fullZeros > 0 ? fresh + fullZeros - 1 : 0;
    });
    total += byWholeFields(ones_, maxOnes, [&](std::uint32_t ones, std::uint32_t fullOnes) {
        std::size_t cost = fresh;
        if (fullOnes == 1)
            cost += fresh;
        if (fullOnes >= 2)
            cost += fresh + (fullOnes - 2) + (ones - fullOnes * maxOnes == maxOnes ? 1 : fresh);
        return cost;
    });
    // The ends' few lengths one by one.
    for (std::uint32_t ones = 1; ones < inkOnly_.size(); ++ones) {
        U8g2Run last = kNoPair;
        if (inkOnly_[ones] != 0)
            total += inkOnly_[ones] * RunCost({0, ones}, last, widths);
    }
    for (std::uint32_t zeros = 1; zeros < blankOnly_.size(); ++zeros) {
        U8g2Run last = kNoPair;
        if (blankOnly_[zeros] != 0)
            total += blankOnly_[zeros] * RunCost({zeros, 0}, last, widths);
    }

    const std::size_t zeroWidth = std::size_t(1) << (widths.zeros - kU8g2MinRunBits);
    const std::size_t oneWidth = std::size_t(1) << (widths.ones - kU8g2MinRunBits + kZeroWidths);
    std::size_t repeats = 0;
    for (std::size_t widthsMet = 0; widthsMet < kMetWidths; ++widthsMet)
        repeats += (widthsMet & zeroWidth) && (widthsMet & oneWidth) ? repeats_[widthsMet] : 0;
    return total - repeats * (fresh - 1);
}

} // namespace tavelin

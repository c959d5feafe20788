#include "formats/u8g2_runs.h"

#include <algorithm>
#include <bit>

namespace tavelin {
namespace {

constexpr U8g2Run kNoPair{~0u, ~0u};

std::uint32_t Longest(unsigned bits) {
    return (std::uint32_t(1) << bits) - 1;
}

// What PutU8g2Runs writes for one run: a new pair costs its fields and the bit before it (the first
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

void PutU8g2Runs(std::span<const U8g2Run> runs, U8g2RunWidths widths, U8g2BitWriter &writer) {
    const std::uint32_t maxZeros = Longest(widths.zeros), maxOnes = Longest(widths.ones);
    const unsigned fieldBits = widths.zeros + widths.ones;
    unsigned lead = 0; // the 0 bit before a new pair, which the glyph's first pair has not
    U8g2Run last = kNoPair;
    // A pair times over: a new pair in one write (the bit before it, the zeros, the ones, low bit first),
    // then a 1 bit for each repeat, many in one write.
    const auto pairs = [&](U8g2Run fields, std::uint32_t times) {
        if (fields != last) {
            writer.Put(fieldBits + lead, (fields.zeros | fields.ones << widths.zeros) << lead);
            lead = 1;
            last = fields;
            --times;
        }
        for (; times >= 32; times -= 32)
            writer.Put(32, ~std::uint32_t(0));
        if (times > 0)
            writer.Put(times, (std::uint32_t(1) << times) - 1);
    };
    for (U8g2Run run : runs) {
        if (run.zeros <= maxZeros && run.ones <= maxOnes && (run.zeros | run.ones) != 0) [[likely]] {
            // One pair: pairs() written out, a repeat or a new pair chosen without a branch.
            const bool repeat = run == last;
            writer.Put(repeat ? 1 : fieldBits + lead, repeat ? 1 : (run.zeros | run.ones << widths.zeros) << lead);
            lead |= unsigned(!repeat);
            last = run;
            continue;
        }
        // Longer runs split as u8g2 joins them: whole fields of zeros, the rest of the zeros with a
        // whole field of ink, whole fields of ink, and the rest.
        const std::uint32_t fullZeros = run.zeros == 0 ? 0 : (run.zeros - 1) / maxZeros;
        if (fullZeros > 0)
            pairs({maxZeros, 0}, fullZeros);
        run.zeros -= fullZeros * maxZeros;
        const std::uint32_t fullOnes = run.ones == 0 ? 0 : (run.ones - 1) / maxOnes;
        if (fullOnes > 0) {
            pairs({run.zeros, maxOnes}, 1);
            if (fullOnes > 1)
                pairs({0, maxOnes}, fullOnes - 1);
            run = {0, run.ones - fullOnes * maxOnes};
        }
        if (run.zeros != 0 || run.ones != 0)
            pairs(run, 1);
    }
    writer.Put(1, 0);
}

std::size_t U8g2RunBits(std::span<const U8g2Run> runs, U8g2RunWidths widths) {
    U8g2Run last = kNoPair;
    std::size_t total = 0;
    for (const U8g2Run &run : runs)
        total += RunCost(run, last, widths);
    return total + (total == 0);
}

// The run's first pair repeats the last pair of the one before it when the earlier run's ink fits a
// field and its zeros, after whole fields of zeros, are the later run's zeros (the later ones fit a
// field too); then the later pair's ink is the same, or fills the field in both.
inline void U8g2RunTally::CountRepeat(U8g2Run previous, U8g2Run run) {
    // Tested all at once, without a branch each: most neighbours fail one test or another, unpredictably.
    const bool sameInk = run.ones == previous.ones;
    const bool fillsField = (run.ones > previous.ones) & (((previous.ones + 1) & previous.ones) == 0) &
                            (previous.ones >= Longest(kU8g2MinRunBits));
    const bool candidate = (previous.ones - 1 < kLongestOnePair) & (run.zeros - 1 < previous.zeros) &
                           (run.zeros <= Longest(kU8g2MaxZeroBits)) & (sameInk | fillsField);
    // The commonest repeat, the same zeros, counts with every width that holds them; it and a miss are
    // counted without a branch, a miss in a count no one reads.
    const std::uint32_t difference = previous.zeros - run.zeros;
    const std::size_t ink = sameInk ? std::min(previous.ones, kLongestOnePair)
                                    : kLongestOnePair + std::size_t(std::bit_width(previous.ones));
    const unsigned narrowest = std::clamp(unsigned(std::bit_width(run.zeros)), kU8g2MinRunBits, kU8g2MaxZeroBits);
    const bool sameZeros = candidate & (difference == 0);
    ++*(sameZeros ? &repeatsFrom_[narrowest - kU8g2MinRunBits][std::min(ink, kRepeatInks - 1)] : &misses_);
    if (candidate & (difference != 0)) [[unlikely]] {
        for (unsigned bits = narrowest; bits <= kU8g2MaxZeroBits && Longest(bits) <= difference; ++bits) {
            if (difference % Longest(bits) == 0)
                ++repeatsAt_[bits - kU8g2MinRunBits][ink];
        }
    }
}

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
    bool first = true;
    U8g2Run previous;
    for (const U8g2Run run : runs) {
        if (run.zeros == 0 && run.ones == 0)
            continue;
        if (first)
            ++glyphsWithRuns_;
        else
            CountRepeat(previous, run);
        first = false;
        previous = run;
        if (run.zeros == 0) {
            ++inkOnly_[run.ones];
        } else if (run.ones == 0) {
            ++blankOnly_[run.zeros];
        } else {
            ++zeros_[run.zeros];
            ++ones_[run.ones];
        }
    }
}

std::size_t U8g2RunTally::Bits(U8g2RunWidths widths) const {
    const std::uint32_t maxZeros = Longest(widths.zeros), maxOnes = Longest(widths.ones);
    const std::size_t fresh = widths.zeros + widths.ones + 1;
    std::size_t total = glyphs_ - glyphsWithRuns_; // a glyph without ink is its end bit

    // A run with zeros and ink costs whole fields of zeros, then its ink: the leftover zeros with the
    // first field of ink, whole fields of ink (repeats after the first), and the rest.
    for (std::uint32_t zeros = 1; zeros < zeros_.size(); ++zeros) {
        const std::uint32_t fullZeros = (zeros - 1) / maxZeros;
        if (fullZeros > 0)
            total += zeros_[zeros] * (fresh + fullZeros - 1);
    }
    for (std::uint32_t ones = 1; ones < ones_.size(); ++ones) {
        const std::uint32_t fullOnes = (ones - 1) / maxOnes;
        std::size_t cost = fresh;
        if (fullOnes == 1)
            cost += fresh;
        if (fullOnes >= 2)
            cost += fresh + (fullOnes - 2) + (ones - fullOnes * maxOnes == maxOnes ? 1 : fresh);
        total += ones_[ones] * cost;
    }
    for (std::uint32_t ones = 1; ones < inkOnly_.size(); ++ones) {
        U8g2Run last = kNoPair;
        total += inkOnly_[ones] * RunCost({0, ones}, last, widths);
    }
    for (std::uint32_t zeros = 1; zeros < blankOnly_.size(); ++zeros) {
        U8g2Run last = kNoPair;
        total += blankOnly_[zeros] * RunCost({zeros, 0}, last, widths);
    }

    // Repeats of the same ink count with every one width that holds it; of a longer ink, with the one.
    const std::size_t zeroWidth = widths.zeros - kU8g2MinRunBits;
    const auto repeatsOf = [&](std::size_t ink) {
        std::size_t count = repeatsAt_[zeroWidth][ink];
        for (std::size_t narrower = 0; narrower <= zeroWidth; ++narrower)
            count += repeatsFrom_[narrower][ink];
        return count;
    };
    std::size_t repeats = repeatsOf(kLongestOnePair + widths.ones);
    for (std::uint32_t ones = 1; ones <= maxOnes; ++ones)
        repeats += repeatsOf(ones);
    return total - repeats * (fresh - 1);
}

} // namespace tavelin

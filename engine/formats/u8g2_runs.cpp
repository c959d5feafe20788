#include "formats/u8g2_runs.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tavelin {
namespace {

constexpr std::uint32_t Longest(unsigned bits) {
    return (std::uint32_t(1) << bits) - 1;
}

constexpr std::uint32_t kNoFields = ~0u; // fields no pair has

// A run's pairs as u8g2 joins them, each with the times it comes (none or more): whole fields of zeros,
// the rest of the zeros with the ink or a whole field of it, whole fields of ink, and the ink left. A
// pair's fields are its zeros, then its ones above them.
template <typename Visit> void ForEachPair(U8g2Run run, U8g2RunWidths widths, Visit visit) {
    const std::uint32_t maxZeros = Longest(widths.zeros), maxOnes = Longest(widths.ones);
    const std::uint32_t zeros = run.zeros, ones = run.ones;
    const std::uint32_t fullZeros = zeros == 0 ? 0 : (zeros - 1) / maxZeros;
    visit(maxZeros, fullZeros);
    const std::uint32_t zerosLeft = zeros - fullZeros * maxZeros;
    const std::uint32_t fullOnes = ones == 0 ? 0 : (ones - 1) / maxOnes;
    if (fullOnes == 0) {
        visit(zerosLeft | ones << widths.zeros, std::uint32_t((zerosLeft | ones) != 0));
        return;
    }
    visit(zerosLeft | maxOnes << widths.zeros, 1);
    visit(maxOnes << widths.zeros, fullOnes - 1);
    visit((ones - fullOnes * maxOnes) << widths.zeros, 1);
}

// What U8g2RunWriter writes for one run: a new pair costs its fields and the bit before it (the first
// pair has none, the end bit makes up for it), a repeat one bit. last holds the fields of the pair
// written before the run, and becomes the run's last.
std::size_t RunCost(U8g2Run run, std::uint32_t &last, U8g2RunWidths widths) {
    const std::size_t fresh = widths.zeros + widths.ones + 1;
    std::size_t cost = 0;
    ForEachPair(run, widths, [&](std::uint32_t fields, std::uint32_t times) {
        if (times == 0)
            return;
        cost += (fields == last ? 1 : fresh) + (times - 1);
        last = fields;
    });
    return cost;
}

// A glyph's encoding between two runs: the writer, the fields of the pair written last, and the 0 bit
// that goes before a new pair, except the glyph's first.
struct Encoding {
    U8g2BitWriter writer;
    std::uint32_t last = kNoFields;
    unsigned lead = 0;
};

// One run pair by pair: a new pair is its fields after the 0 bit, low bit first; the same pair again a
// 1 bit. By value, so that callers keep theirs in registers.
Encoding PutRunByPairs(U8g2Run run, U8g2RunWidths widths, Encoding at) {
    ForEachPair(run, widths, [&](std::uint32_t fields, std::uint32_t times) {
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
    });
    return at;
}

} // namespace

U8g2RunWriter::U8g2RunWriter(U8g2RunWidths widths) : widths_(widths), table_(kTableZeros * kTableOnes) {
    const unsigned fieldBits = widths.zeros + widths.ones;
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t zeros = 0; zeros < kTableZeros; ++zeros) {
        for (std::uint32_t ones = 0; ones < kTableOnes; ++ones) {
            // The run after a pair of other fields: its first pair is new.
            const U8g2Run run{std::uint16_t(zeros), std::uint16_t(ones)};
            bytes.clear();
            const Encoding coded = PutRunByPairs(run, widths, {U8g2BitWriter(bytes), kNoFields, 1});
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
            entry.first = kNoFields;
            ForEachPair(run, widths, [&](std::uint32_t fields, std::uint32_t times) {
                if (times != 0 && entry.first == kNoFields)
                    entry.first = fields;
            });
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
    std::uint32_t last = kNoFields;
    std::size_t total = 0;
    for (const U8g2Run &run : runs)
        total += RunCost(run, last, widths);
    return total + (total == 0);
}

namespace {

// Masks of widths, bit w - kU8g2MinRunBits for w bits: the zero widths whose longest field divides a
// difference of zeros (every one divides none), and those whose field holds a run of zeros.
constexpr std::uint8_t ZeroWidthsDividing(std::uint32_t difference) {
    std::uint8_t mask = 0;
    for (unsigned bits = kU8g2MinRunBits; bits <= kU8g2MaxZeroBits; ++bits)
        mask |= difference % Longest(bits) == 0 ? std::uint8_t(1u << (bits - kU8g2MinRunBits)) : 0;
    return mask;
}

constexpr std::uint8_t ZeroWidthsHolding(std::uint32_t zeros) {
    std::uint8_t mask = 0;
    for (unsigned bits = kU8g2MinRunBits; bits <= kU8g2MaxZeroBits; ++bits)
        mask |= zeros >= 1 && zeros <= Longest(bits) ? std::uint8_t(1u << (bits - kU8g2MinRunBits)) : 0;
    return mask;
}

// The zero widths with which a run's zeros are what whole fields of the earlier run's leave: the later
// ones fit a field and the difference is whole fields.
constexpr std::uint8_t ZeroWidthsMeeting(std::uint32_t earlier, std::uint32_t later) {
    return later <= earlier ? ZeroWidthsDividing(earlier - later) & ZeroWidthsHolding(later) : 0;
}

// The one widths with which the inks meet: the same ink fitting the field, or a longer one after an ink
// that fills it exactly.
constexpr std::uint8_t OneWidthsMeeting(std::uint32_t earlier, std::uint32_t later) {
    std::uint8_t mask = 0;
    for (unsigned bits = kU8g2MinRunBits; bits <= kU8g2MaxOneBits; ++bits) {
        if (earlier >= 1 &&
            ((later == earlier && earlier <= Longest(bits)) || (later > earlier && earlier == Longest(bits))))
            mask |= std::uint8_t(1u << (bits - kU8g2MinRunBits));
    }
    return mask;
}

// Both as tables, by the earlier run's and the later's: zeros up to the longest field, inks up to 63 and 64
// for every longer one (an earlier ink that long meets none, a later one is longer than any that does). The
// zeros' table is made from the widths that divide each difference and those that hold each run, so that
// compilers' limits on work done while compiling are not reached.
template <std::size_t kLengths> using MeetingTable = std::array<std::array<std::uint8_t, kLengths>, kLengths>;
constexpr std::uint32_t kTabledZeros = Longest(kU8g2MaxZeroBits) + 1, kTabledInks = Longest(kU8g2MaxOneBits) + 2;
constexpr MeetingTable<kTabledZeros> kZeroWidthsMet = [] {
    std::array<std::uint8_t, kTabledZeros> dividing{}, holding{};
    for (std::uint32_t length = 0; length < kTabledZeros; ++length) {
        dividing[length] = ZeroWidthsDividing(length);
        holding[length] = ZeroWidthsHolding(length);
    }
    MeetingTable<kTabledZeros> table{}; // ZeroWidthsMeeting, from the two
    for (std::uint32_t earlier = 0; earlier < kTabledZeros; ++earlier) {
        for (std::uint32_t later = 0; later <= earlier; ++later)
            table[earlier][later] = dividing[earlier - later] & holding[later];
    }
    return table;
}();
constexpr MeetingTable<kTabledInks> kOneWidthsMet = [] {
    MeetingTable<kTabledInks> table{};
    for (std::uint32_t earlier = 0; earlier < kTabledInks; ++earlier) {
        for (std::uint32_t later = 0; later < kTabledInks; ++later)
            table[earlier][later] = OneWidthsMeeting(earlier, later);
    }
    return table;
}();

} // namespace

void U8g2RunTally::AddGlyph(std::span<const U8g2Run> runs) {
    std::uint32_t longest = 0;
    for (const U8g2Run run : runs)
        longest = std::max({longest, std::uint32_t(run.zeros), std::uint32_t(run.ones)});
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
        const std::uint32_t zeroWidths = (previous.zeros | run.zeros) < kTabledZeros
                                             ? kZeroWidthsMet[previous.zeros][run.zeros]
                                             : ZeroWidthsMeeting(previous.zeros, run.zeros);
        const std::uint32_t oneWidths = kOneWidthsMet[std::min<std::uint32_t>(previous.ones, kTabledInks - 1)]
                                                     [std::min<std::uint32_t>(run.ones, kTabledInks - 1)];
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
        std::uint32_t last = kNoFields;
        if (inkOnly_[ones] != 0)
            total += inkOnly_[ones] * RunCost({0, std::uint16_t(ones)}, last, widths);
    }
    for (std::uint32_t zeros = 1; zeros < blankOnly_.size(); ++zeros) {
        std::uint32_t last = kNoFields;
        if (blankOnly_[zeros] != 0)
            total += blankOnly_[zeros] * RunCost({std::uint16_t(zeros), 0}, last, widths);
    }

    const std::size_t zeroWidth = std::size_t(1) << (widths.zeros - kU8g2MinRunBits);
    const std::size_t oneWidth = std::size_t(1) << (widths.ones - kU8g2MinRunBits + kZeroWidths);
    std::size_t repeats = 0;
    for (std::size_t widthsMet = 0; widthsMet < kMetWidths; ++widthsMet)
        repeats += (widthsMet & zeroWidth) && (widthsMet & oneWidth) ? repeats_[widthsMet] : 0;
    return total - repeats * (fresh - 1);
}

} // namespace tavelin

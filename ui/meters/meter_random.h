#pragma once
// The source of the meter demo's values: a never-seeded pseudo-random generator of 32-bit floats in [0, 1).
//
// The sequence is defined here, not by any library: Marsaglia's xorshift32 (shifts 13, 17, 5) starting from
// the state 2463534242; each value is the state's upper 24 bits divided by 2^24, which a float holds exactly,
// so values run from 0 to 1 - 2^-24 and every run of the program sees the same sequence.

#include <cstdint>

namespace tavelin {

class MeterRandom {
public:
    static constexpr std::uint32_t kStartState = 2463534242u;

    float next();
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = kStartState;
};

// The program's one generator: the values continue across openings of the meter demo window.
MeterRandom &ProgramMeterRandom();

} // namespace tavelin

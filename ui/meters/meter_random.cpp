/*
 * Advances a 32-bit state by three shift-xors per value; callers of ProgramMeterRandom share one
 * state.
 */
#include "meter_random.h"

namespace tavelin {

float MeterRandom::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

MeterRandom &ProgramMeterRandom() {
    static MeterRandom random;
    return random;
}

} // namespace tavelin

#pragma once
// The fewest bits a field of a packed font format needs for the values it must hold.

namespace tavelin {

// Unsigned, 0 to high; one bit at least.
inline int UnsignedBits(int high) {
    int bits = 1;
    while ((1 << bits) <= high)
        ++bits;
    return bits;
}

// Two's complement, low to high; one bit at least.
inline int SignedBits(int low, int high) {
    int bits = 1;
    while (low < -(1 << (bits - 1)) || high > (1 << (bits - 1)) - 1)
        ++bits;
    return bits;
}

} // namespace tavelin

// The generator of the meter demo's values.
#include <gtest/gtest.h>

#include <set>

#include "meter_random.h"

namespace tavelin {
namespace {

TEST(MeterRandom, NeverSeededSequenceIsTheSameInEveryRun) {
    MeterRandom random;
    // xorshift32 from 2463534242, upper 24 bits over 2^24.
    const float expected[] = {2826061.0f / 16777216, 9755339.0f / 16777216,  8063065.0f / 16777216,
                              7843926.0f / 16777216, 13798064.0f / 16777216, 1461383.0f / 16777216};
    // Exact comparison is right here: each expected value is a whole number below 2^24 divided by
    // 2^24, which a float holds without rounding.
    for (float value : expected)
        EXPECT_EQ(random.next(), value);
}

TEST(MeterRandom, ValuesLieInZeroToOneAndSpreadOverIt) {
    MeterRandom random;
    std::set<int> tenths;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.next();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        tenths.insert(static_cast<int>(value * 10));
    }
    EXPECT_EQ(tenths.size(), 10u);
}

TEST(MeterRandom, ACopyContinuesWhereTheOriginalStands) {
    MeterRandom random;
    random.next();
    MeterRandom copy = random;
    // Each object advances its own state, so equal results show the copy took over the state after
    // one draw.
    EXPECT_EQ(copy.next(), random.next());
    // The copy now gives its third value, the fresh generator its first.
    EXPECT_NE(copy.next(), MeterRandom().next());
}

} // namespace
} // namespace tavelin

// The meters' arithmetic: value texts, needle angles, column levels and the alarm rule.
#include <gtest/gtest.h>

#include <cmath>

#include "meter_rules.h"

namespace tavelin {
namespace {

// One input with what three functions must make of it. Values outside 0 to 1 are held at the ends:
// -0.25 gives the row of 0.0, and 1.75 the row of 1.0.
struct ValueCase {
    float value;
    int needleTarget;
    int barLevel;
    int surfaceY; // pixel row of the liquid's surface in the 5000-twip column
};

// 0.9 and 0.7 are just below their decimal values as 32-bit floats, which the truncations keep.
constexpr ValueCase kValueCases[] = {
    {0.0f, 30, 0, 333},   {-0.25f, 30, 0, 333}, {0.5f, 90, 50, 167},  {0.537f, 94, 53, 157},
    {0.7f, 113, 69, 103}, {0.9f, 137, 89, 37},  {0.999f, 149, 99, 3}, {1.0f, 150, 100, 0},
    {1.75f, 150, 100, 0}, {0.1f, 42, 10, 300},  {1e-7f, 30, 0, 333},
};

// The surface is computed from the whole-number level, not from the value. 0.537 gives level 53,
// which leaves 47 percent of 5000 twips empty: 2350 twips, or 156.67 pixels at 15 twips each, so
// row 157. The untruncated value would give row 154. The needle covers 120 degrees from 30, so
// 0.537 lands on 94.44 and is cut to 94.
TEST(MeterRules, NeedleTargetLevelAndSurfaceFollowTheValue) {
    for (const auto &c : kValueCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(NeedleTargetAngle(c.value), c.needleTarget);
        EXPECT_EQ(BarLevel(c.value), c.barLevel);
        EXPECT_EQ(LiquidSurfaceY(BarLevel(c.value), 5000), c.surfaceY);
    }
}

// The limits themselves count as alarm. The nextafter cases are the closest floats inside each
// limit and must stay quiet, so a comparison with a tolerance would fail here.
TEST(MeterRules, AlarmOnAndOutsideTheLimitsComparedAs32BitFloats) {
    const struct {
        float value;
        bool alarm;
    } cases[] = {
        {0.9f, true},
        {0.1f, true},
        {0.899f, false},
        {0.101f, false},
        {0.5f, false},
        {0.0f, true},
        {0.95f, true},
        {1.0f, true},
        {-1.0f, true},
        {std::nextafter(0.9f, 0.0f), false},
        {std::nextafter(0.1f, 1.0f), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InAlarm(c.value), c.alarm) << c.value;
    // 0.9 as a double lies above the 32-bit limit: the comparison must be made with the float.
    EXPECT_TRUE(InAlarm(static_cast<float>(0.9)));
}

// As a float 0.9995 is stored slightly low, near 0.99949998, so rounding the stored value would
// print 0.999. Rounding its shortest decimal, 0.9995, gives 1.000. A negative value that rounds to
// zero loses its sign.
TEST(MeterRules, ValueTextHasThreeDecimalsRoundedFromTheShortestDecimal) {
    const struct {
        float value;
        const char *text;
    } cases[] = {
        {0.0f, "0.000"},     {0.5f, "0.500"},     {0.537f, "0.537"},  {0.9f, "0.900"},     {0.1f, "0.100"},
        {0.9995f, "1.000"},  {0.99949f, "0.999"}, {0.0005f, "0.001"}, {0.00049f, "0.000"}, {1.0f, "1.000"},
        {9.9996f, "10.000"}, {0.12345f, "0.123"}, {-0.25f, "-0.250"}, {-0.0001f, "0.000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValueText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(MeterRules, ScaleTextHasTwoDecimals) {
    EXPECT_EQ(ScaleText(0), QStringLiteral("0.00"));
    EXPECT_EQ(ScaleText(1 / 5.0), QStringLiteral("0.20"));
    EXPECT_EQ(ScaleText(3 * (1 / 5.0)), QStringLiteral("0.60")); // 0.6000000000000001
    EXPECT_EQ(ScaleText(4 / 5.0), QStringLiteral("0.80"));
    EXPECT_EQ(ScaleText(5 * (1 / 5.0)), QStringLiteral("1.00"));
}

// Only exact halves are ties: 2.5 goes down to 2, while 2.51 is past the half and goes up to 3.
TEST(MeterRules, RoundingGoesToEvenAndTruncationTowardsZero) {
    EXPECT_EQ(RoundEven(0.5), 0);
    EXPECT_EQ(RoundEven(1.5), 2);
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(-0.5), 0);
    EXPECT_EQ(RoundEven(2.51), 3);
    EXPECT_EQ(Truncate(1.99), 1);
    EXPECT_EQ(Truncate(-1.7), -1);
}

// The two flags are independent. The last step, 136 to 137, both moves and arrives, while a needle
// already on its target arrives without moving.
TEST(MeterRules, NeedleStepsOneDegreeTowardsTheTarget) {
    const struct {
        int angle, target, next;
        bool moved, arrived;
    } cases[] = {
        {30, 137, 31, true, false}, {136, 137, 137, true, true}, {137, 137, 137, false, true},
        {50, 36, 49, true, false},  {37, 36, 36, true, true},    {30, 30, 30, false, true},
    };
    for (const auto &c : cases) {
        const NeedleStep step = StepNeedle(static_cast<std::int16_t>(c.angle), static_cast<std::int16_t>(c.target));
        EXPECT_EQ(step.angle, c.next) << c.angle << " -> " << c.target;
        EXPECT_EQ(step.moved, c.moved) << c.angle << " -> " << c.target;
        EXPECT_EQ(step.arrived, c.arrived) << c.angle << " -> " << c.target;
    }
}

// The expected points fit a centre at 2100, 2200 with the needle's ends 180 and 1870 twips from
// it. At 30 degrees 2100 - 1870 * cos(30 * 3.14 / 180) is 480.3, so 480; with the true pi it would
// be 480.5 and round to 481.
TEST(MeterRules, NeedleLineUsesPiAs314) {
    const QLineF rest = NeedleLine(30);
    EXPECT_EQ(RoundEven(rest.x1()), 1944);
    EXPECT_EQ(RoundEven(rest.y1()), 2110);
    EXPECT_EQ(RoundEven(rest.x2()), 480);
    EXPECT_EQ(RoundEven(rest.y2()), 1265);
    // Straight up is 1.57 radians, not pi / 2: the needle leans a little to the left.
    const QLineF up = NeedleLine(90);
    EXPECT_NEAR(up.x1(), 2099.857, 0.001);
    EXPECT_NEAR(up.x2(), 2098.511, 0.001);
    EXPECT_NEAR(up.y2(), 330.0, 0.001);
    // The end points are 32-bit floats.
    EXPECT_EQ(up.x2(), static_cast<double>(static_cast<float>(up.x2())));
}

// The greys fit 80 + 175 * i / 80. Ties go both ways: 97.5 rises to 98, but 132.5 falls to 132.
TEST(MeterRules, GradientRunsFromGrey82ToWhiteRoundingTiesToEven) {
    EXPECT_EQ(GradientGrey(1), 82);
    EXPECT_EQ(GradientGrey(8), 98);   // 97.5
    EXPECT_EQ(GradientGrey(24), 132); // 132.5
    EXPECT_EQ(GradientGrey(40), 168); // 167.5
    EXPECT_EQ(GradientGrey(80), 255);
}

// Each segment spans 24 degrees, counted down from 150 with pi as 3.14: the first runs from 126 *
// 3.14 / 180 = 2.198 to 150 * 3.14 / 180 = 2.6167. Segment i lies between DialBandAngle(i) and
// DialBandAngle(i - 1), so neighbours share a border.
TEST(MeterRules, DialBandSegmentsAndColours) {
    const struct {
        QColor color;
        double start, end;
    } segments[] = {
        {{51, 204, 255}, 2.198, 2.6167}, {{102, 153, 255}, 1.7793, 2.198}, {{153, 102, 255}, 1.3607, 1.7793},
        {{204, 51, 255}, 0.942, 1.3607}, {{255, 0, 255}, 0.5233, 0.942},
    };
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(DialBandColor(i), segments[i - 1].color) << i;
        EXPECT_NEAR(DialBandAngle(i), segments[i - 1].start, 0.0001) << i;
        EXPECT_NEAR(DialBandAngle(i - 1), segments[i - 1].end, 0.0001) << i;
    }
}

// The first four blocks repeat the dial's segments 4 down to 1, but the fifth has a colour that
// the dial band lacks.
TEST(MeterRules, BarBlockColoursFromTopToBottom) {
    const QColor colors[] = {{204, 51, 255}, {153, 102, 255}, {102, 153, 255}, {51, 204, 255}, {0, 255, 255}};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(BarBlockColor(i), colors[i - 1]) << i;
}

// Red and blue change by 17 from strip to strip: 17 in the first, 255 at index 14, 238 right after
// it, and 0 in the last.
TEST(MeterRules, LiquidStripsRunGreenWhiteGreenAcrossTheColumn) {
    const auto strips = LiquidStrips(500);
    EXPECT_EQ(strips.front().left, 0);
    EXPECT_EQ(strips.front().right, 1);
    EXPECT_EQ(strips.front().color, QColor(17, 255, 17));
    EXPECT_EQ(strips[14].left, 16);
    EXPECT_EQ(strips[14].right, 17);
    EXPECT_EQ(strips[14].color, QColor(255, 255, 255));
    EXPECT_EQ(strips[15].color, QColor(238, 255, 238));
    EXPECT_EQ(strips.back().left, 32);
    EXPECT_EQ(strips.back().right, 33);
    EXPECT_EQ(strips.back().color, QColor(0, 255, 0));
    // With the first strip starting at 0 and the last ending at 33, touching neighbours at least
    // one pixel wide cover the column with no pixel drawn twice.
    for (std::size_t i = 1; i < strips.size(); ++i) {
        EXPECT_EQ(strips[i].left, strips[i - 1].right) << i; // no gaps between strips
        EXPECT_GE(strips[i].right, strips[i].left + 1) << i;
    }
}

} // namespace
} // namespace tavelin

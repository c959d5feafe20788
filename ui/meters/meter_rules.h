#pragma once
// The arithmetic of the meter demo: value texts, needle angles, column levels and the alarm rule.
// It is kept exactly as the meters have always computed it: pi is taken as 3.14, rounding goes to the
// nearest integer with ties to even, truncation drops the fraction, values are 32-bit floats and angles
// and levels are 16-bit integers.

#include <QColor>
#include <QLineF>
#include <QString>
#include <array>
#include <cstdint>

namespace tavelin {

// Conversions of a number to an integer as the meters make them.
int RoundEven(double value);
int Truncate(double value);

// The value as the meters write it: "0.000" (at least one integer digit, three decimals). The float is
// read as its shortest decimal form and rounded half away from zero, so 0.9995 shows as "1.000".
QString ValueText(float value);
// A scale label or an empty value label: "0.00".
QString ScaleText(double value);

// The alarm limits, held as 32-bit floats.
inline constexpr float kUpperAlarmLimit = 0.9f;
inline constexpr float kLowerAlarmLimit = 0.1f;
// True when the value lies on or outside a limit: it must blink and beep.
bool InAlarm(float value);

// Grey of strip i (1..80) of a meter's gradient background: 82 at the top to 255 at the bottom.
int GradientGrey(int strip);
inline constexpr int kGradientStrips = 80;

// --- analog meter ---
inline constexpr double kPiApprox = 3.14;
inline constexpr int kDialCentreX = 2100; // twips in the dial picture
inline constexpr int kDialCentreY = 2200;
inline constexpr int kNeedleRestAngle = 30; // the 0.00 mark
inline constexpr double kScaleDegrees = 120; // the dial's scale spans 120 degrees, from 30 to 150
inline constexpr int kHubRadius = 300;       // twips

// The dial angle in degrees that the needle turns to for a value: 30 at 0 V, 150 at 1 V.
std::int16_t NeedleTargetAngle(float value);

struct NeedleStep {
    std::int16_t angle; // the angle after the tick
    bool moved;
    bool arrived; // the needle now stands on (or beyond) its target: the needle timer stops
};
// One tick of the needle timer: one degree towards the target.
NeedleStep StepNeedle(std::int16_t angle, std::int16_t target);

// The needle's line at a dial angle, in twips of the dial: from the hub's edge to just beyond the scale.
QLineF NeedleLine(int angle);

// Colour of segment i (1..5, left to right) of the dial's scale band.
QColor DialBandColor(int segment);
// Start and end arc angles (radians, counter-clockwise from 3 o'clock) of the band's segment i: S(i) .. S(i - 1).
double DialBandAngle(int n);

// --- bar meter ---
// Fill height of the column in percent, 0..100.
std::int16_t BarLevel(float value);
// Pixel row of the liquid's surface in a column of the given height in twips.
int LiquidSurfaceY(int level, int columnHeightTwips);

struct LiquidStrip {
    int left; // pixels in the column, both edges included
    int right;
    QColor color;
};
// The 30 vertical strips of the liquid, left half then right half, for a column of the given width in twips.
std::array<LiquidStrip, 30> LiquidStrips(int columnWidthTwips);
// Colour of the scale block of segment i (1..5, top to bottom) beside the column.
QColor BarBlockColor(int segment);

} // namespace tavelin

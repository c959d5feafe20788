/*
 * Turns a voltage into what the meters show: text, needle angle and line, column level, colours
 * and the alarm decision. The functions keep no state, so the meters hold the value and the needle
 * angle and pass them in. Texts go through FormatFixed and FixedText, which round on decimal
 * digits; positions and colours go through RoundEven and Truncate.
 */
#include "meter_rules.h"

#include <charconv>
#include <cmath>
#include <string>

#include "twips.h"

namespace tavelin {

namespace {

// Rounds the decimal text of a number half away from zero to the given number of decimals.
QString FixedText(std::string_view decimal, int decimals) {
    // The sign is set aside so that rounding works on the magnitude, which makes it half away from
    // zero on both sides.
    const bool negative = !decimal.empty() && decimal.front() == '-';
    if (negative)
        decimal.remove_prefix(1);
    const auto point = decimal.find('.');
    std::string digits(decimal.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view() : decimal.substr(point + 1));
    // Pads a short fraction and cuts a long one. One digit beyond the wanted decimals is enough to
    // decide the rounding.
    fraction.resize(decimals + 1, '0');
    const bool roundUp = fraction[decimals] >= '5';
    digits += fraction.substr(0, decimals);
    if (roundUp) {
        auto i = digits.size();
        // The carry runs left through the nines: 0.9995 gives digits 0999, then 1000, hence 1.000.
        // For 9.9996 it runs off the front and a 1 is inserted, giving 10.000.
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const auto integerPart = digits.size() - decimals; // grows by one when a carry ran off the front
    std::string text = digits.substr(0, integerPart);
    if (decimals > 0)
        text += '.' + digits.substr(integerPart);
    // A small negative such as -0.0004 rounds to zero and is written without its minus sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return QString::fromLatin1((negative && !zero ? "-" : "") + text);
}

// The number's own type is kept because the shortest text depends on it: 0.1f gives 0.1, but
// widened to double it would give 0.10000000149011612.
template <class Number> QString FormatFixed(Number value, int decimals) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return FixedText(std::string_view(buffer, result.ptr - buffer), decimals);
}

constexpr int kNeedleLength = 1870;

double Radians(double degrees) {
    return degrees * kPiApprox / 180;
}

} // namespace

int RoundEven(double value) {
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<int>(std::nearbyint(value));
}
int Truncate(double value) {
    return static_cast<int>(std::trunc(value));
}

QString ValueText(float value) {
    return FormatFixed(value, 3);
}
QString ScaleText(double value) {
    return FormatFixed(value, 2);
}

bool InAlarm(float value) {
    // Float is compared with float, so a reading of 0.9f meets the limit. Against the double 0.9
    // it would lie just below and raise no alarm.
    return value >= kUpperAlarmLimit || value <= kLowerAlarmLimit;
}

int GradientGrey(int strip) {
    return RoundEven(strip * 175.0 / kGradientStrips + 80);
}

std::int16_t NeedleTargetAngle(float value) {
    const double restAngle = (180 - kScaleDegrees) / 2;
    // Zero, negative values and NaN keep the rest angle. 0.437 gives 52.44, cut to 52, plus 30 =
    // 82.
    double target = restAngle;
    if (value >= 1)
        target = 180 - restAngle;
    else if (value > 0)
        target = Truncate(static_cast<double>(value) / 1 * kScaleDegrees) + restAngle;
    return static_cast<std::int16_t>(RoundEven(target));
}

NeedleStep StepNeedle(std::int16_t angle, std::int16_t target) {
    if (angle > target) {
        const auto next = static_cast<std::int16_t>(angle - 1);
        // The last step reports both moved and arrived, 91 to 90 for a target of 90, so the line
        // is redrawn before the timer stops.
        return {next, true, next <= target};
    }
    if (angle < target) {
        const auto next = static_cast<std::int16_t>(angle + 1);
        return {next, true, next >= target};
    }
    return {angle, false, true};
}

QLineF NeedleLine(int angle) {
    // 300 / 2 + 30 = 180 twips from the centre.
    const double innerRadius = RoundEven(kHubRadius / 2.0 + 30);
    const double c = std::cos(Radians(angle));
    const double s = std::sin(Radians(angle));
    // The end points are kept as 32-bit floats, not rounded.
    const auto f = [](double v) { return static_cast<qreal>(static_cast<float>(v)); };
    return {f(kDialCentreX - innerRadius * c), f(kDialCentreY - innerRadius * s), f(kDialCentreX - kNeedleLength * c),
            f(kDialCentreY - kNeedleLength * s)};
}

QColor DialBandColor(int segment) {
    return {RoundEven(segment * 255.0 / 5), RoundEven(255 - segment * 255.0 / 5), 255};
}

double DialBandAngle(int n) {
    // n runs from 0 at the left end, about 2.617, to 5 at the right end, about 0.523.
    return kPiApprox - (1 - kScaleDegrees / 180) * kPiApprox / 2 - n * (kScaleDegrees * kPiApprox / 180) / 5;
}

std::int16_t BarLevel(float value) {
    if (value >= 1)
        return 100;
    // Truncation means 0.437 fills 43 percent, and 100 is reached from a value of 1 upwards.
    if (value > 0)
        return static_cast<std::int16_t>(Truncate(static_cast<double>(value) / 1 * 100));
    return 0;
}

int LiquidSurfaceY(int level, int columnHeightTwips) {
    const double h = columnHeightTwips;
    return RoundEven((h - h / 100 * level) / kTwipsPerPixel);
}

std::array<LiquidStrip, 30> LiquidStrips(int columnWidthTwips) {
    const double half = columnWidthTwips / 2.0;
    const double t = kTwipsPerPixel;
    std::array<LiquidStrip, 30> strips{};
    // Green lightens to white at the middle (g from 17 to 255), then darkens again (238 to 0),
    // which makes the column look round. Neighbouring strips share their boundary pixel.
    for (int b = 0; b < 15; ++b) {
        const int g = (b + 1) * 17;
        strips[b] = {RoundEven(half * b / 15 / t), RoundEven(half * (b + 1) / 15 / t), QColor(g, 255, g)};
    }
    for (int c = 0; c < 15; ++c) {
        const int g = 255 - (c + 1) * 17;
        strips[15 + c] = {RoundEven((half * c / 15 + half) / t), RoundEven((half * (c + 1) / 15 + half) / t),
                          QColor(g, 255, g)};
    }
    return strips;
}

QColor BarBlockColor(int segment) {
    // Counted from the top, so the dial's order is reversed: block 1 is (204, 51, 255) and block 5
    // is (0, 255, 255).
    return {RoundEven((5 - segment) * 255.0 / 5), RoundEven(255 - (5 - segment) * 255.0 / 5), 255};
}

} // namespace tavelin

#pragma once
// Window layouts are designed in twips (1/1440 inch); 15 twips make one pixel at 96 dpi.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tavelin {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) { return twips / kTwipsPerPixel; }
constexpr double PxF(double twips) { return twips / kTwipsPerPixel; }
constexpr QPoint TwipsPoint(int left, int top) { return {Px(left), Px(top)}; }
constexpr QSize TwipsSize(int width, int height) { return {Px(width), Px(height)}; }
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

} // namespace tavelin

// What the meters draw: pixel checks on their images and on the screen they make with their children.
#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>
#include <memory>

#include "meter_demo_window.h"
#include "meter_rules.h"
#include "scripted_dialog_service.h"
#include "twips.h"

namespace tavelin {
namespace {

QColor Pixel(const QImage &image, QPointF twips) {
    return image.pixelColor(static_cast<int>(PxF(twips.x())), static_cast<int>(PxF(twips.y())));
}
int Grey(const QColor &c) {
    return (c.red() + c.green() + c.blue()) / 3;
}

// A point of the dial at arc angle theta (radians from 3 o'clock) and radius r, in twips.
QPointF DialPoint(double theta, double r) {
    return {kDialCentreX + r * std::cos(theta), kDialCentreY - r * std::sin(theta)};
}

class MeterPicturesTest : public ::testing::Test {
protected:
    testing::ScriptedDialogService dialogs;
    std::unique_ptr<MeterDemoWindow> window = std::make_unique<MeterDemoWindow>(dialogs);

    const QImage &dial() const { return window->analogMeter().image(); }
    const QImage &column() const { return window->barMeter().column().image(); }
};

TEST_F(MeterPicturesTest, EveryMeterHasTheGreyGradientFromTopToBottom) {
    for (const MeterPicture *meter :
         {static_cast<MeterPicture *>(&window->analogMeter()), static_cast<MeterPicture *>(&window->digitalMeter()),
          static_cast<MeterPicture *>(&window->barMeter())}) {
        SCOPED_TRACE(meter->objectName().toStdString());
        const QImage &image = meter->image();
        const int x = 2; // left of everything else each meter draws
        EXPECT_EQ(image.pixelColor(x, 0), QColor(82, 82, 82));
        EXPECT_EQ(image.pixelColor(x, image.height() - 1), QColor(255, 255, 255));
        int strips = 1;
        for (int y = 1; y < image.height(); ++y) {
            const QColor above = image.pixelColor(x, y - 1), here = image.pixelColor(x, y);
            ASSERT_TRUE(here.red() == here.green() && here.green() == here.blue()) << y;
            ASSERT_GE(here.red(), above.red()) << y;
            strips += here != above;
        }
        // At most 80 strips; a low picture has fewer pixel rows than strips.
        EXPECT_LE(strips, kGradientStrips);
        EXPECT_GE(strips, std::min(kGradientStrips, image.height()) * 9 / 10);
    }
}

TEST_F(MeterPicturesTest, DialBandHasItsFiveColours) {
    for (int i = 1; i <= 5; ++i) {
        const double middle = (DialBandAngle(i) + DialBandAngle(i - 1)) / 2;
        for (double radius : {1790.0, 1840.0, 1900.0})
            EXPECT_EQ(Pixel(dial(), DialPoint(middle, radius)), DialBandColor(i)) << i << " at " << radius;
    }
    // Outside the band, beside it, the gradient shows.
    const QColor outside = Pixel(dial(), DialPoint(DialBandAngle(0) + 0.2, 1840));
    EXPECT_EQ(outside.red(), outside.blue());
}

TEST_F(MeterPicturesTest, RimAndHubAreShaded) {
    // Each arc is 4 pixels wide and the next, one twip further in, is drawn over most of it.
    const double up = kPiApprox / 2;
    EXPECT_LT(Grey(Pixel(dial(), DialPoint(up, 2160))), 60);         // dark outer edge of the rim
    EXPECT_GT(Grey(Pixel(dial(), DialPoint(up, 2090))), 200);        // white between the rings
    EXPECT_LT(Grey(Pixel(dial(), DialPoint(up, 1990))), 60);         // dark inner edge
    EXPECT_GT(Grey(Pixel(dial(), DialPoint(up, 278))), 200);         // the hub's white ring
    EXPECT_LT(Grey(Pixel(dial(), DialPoint(up, 210))), 60);          // and its dark inner edge
    EXPECT_EQ(Pixel(dial(), DialPoint(up, 100)), QColor(Qt::white)); // white half disc
    EXPECT_NE(Pixel(dial(), DialPoint(-up, 60)), QColor(Qt::white)); // nothing below the centre
}

TEST_F(MeterPicturesTest, TicksAreBlackWithAWhiteEdge) {
    // The major tick at 0.40 (dial angle 78) and its neighbours inside the band.
    const double radians = 78 * kPiApprox / 180;
    const QPointF tick(kDialCentreX - 1820 * std::cos(radians), kDialCentreY - 1820 * std::sin(radians));
    const int x = static_cast<int>(PxF(tick.x())), y = static_cast<int>(PxF(tick.y()));
    bool black = false, white = false;
    for (int dx = -2; dx <= 2; ++dx) {
        const QColor c = dial().pixelColor(x + dx, y);
        black |= c == QColor(Qt::black);
        white |= c == QColor(Qt::white);
    }
    EXPECT_TRUE(black);
    EXPECT_TRUE(white);
}

TEST_F(MeterPicturesTest, NeedleMovesOverTheDialWithoutTouchingIt) {
    const QImage before = dial();
    window->showValue(0.5f);
    for (int i = 0; i < 60; ++i)
        window->analogMeter().stepNeedle();
    EXPECT_EQ(dial().cacheKey(), before.cacheKey());
    EXPECT_EQ(dial(), before);

    // On the screen the needle stands straight up in red over the dial.
    const QImage screen = window->analogMeter().grab().toImage();
    const QPointF middle = NeedleLine(90).pointAt(0.6);
    EXPECT_EQ(Pixel(screen, middle), QColor(Qt::red));
    EXPECT_NE(Pixel(dial(), middle), QColor(Qt::red));
    EXPECT_NE(Pixel(screen, NeedleLine(30).pointAt(0.6)), QColor(Qt::red)); // gone from the rest position
}

TEST_F(MeterPicturesTest, DigitalMeterShowsRuleAndShadowedDigits) {
    window->showValue(0.537f);
    const QImage screen = window->digitalMeter().grab().toImage();
    const int ruleRow = Px(960);
    for (int x : {5, 140, 275})
        EXPECT_EQ(screen.pixelColor(x, ruleRow), QColor(Qt::black)) << x;
    // The digits stand at the right in white with black beside them.
    int white = 0, black = 0;
    for (int y = 0; y < ruleRow; ++y) {
        for (int x = 140; x < screen.width(); ++x) {
            white += screen.pixelColor(x, y) == QColor(Qt::white);
            black += Grey(screen.pixelColor(x, y)) < 40;
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(black, 40);
    // The caption below the rule, centred.
    int captionLeft = screen.width(), captionRight = 0;
    for (int y = ruleRow + 3; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (Grey(screen.pixelColor(x, y)) < 60) {
                captionLeft = std::min(captionLeft, x);
                captionRight = std::max(captionRight, x);
            }
        }
    }
    EXPECT_NEAR((captionLeft + captionRight) / 2.0, screen.width() / 2.0, 3);
}

TEST_F(MeterPicturesTest, BarScaleHasColourBlocksAndTicks) {
    const QImage &bar = window->barMeter().image();
    for (int i = 1; i <= 5; ++i) {
        const double middle = 500 + 1000 * (i - 1) + 500 - 10; // between the 2nd and 3rd minor ticks
        EXPECT_EQ(Pixel(bar, {720, middle}), BarBlockColor(i)) << i;
    }
    // Major ticks cross the whole block, minor ones two thirds of it; each is black with a white edge.
    const auto tickAt = [&bar](double x, double y) {
        const int row = static_cast<int>(PxF(y));
        bool black = false, white = false;
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = bar.pixelColor(static_cast<int>(PxF(x)), row + dy);
            black |= c == QColor(Qt::black);
            white |= c == QColor(Qt::white);
        }
        return black && white;
    };
    for (double y : {510.0, 1510.0, 4510.0, 5490.0}) {
        EXPECT_TRUE(tickAt(610, y)) << y;
        EXPECT_TRUE(tickAt(740, y)) << y;
    }
    for (double y : {710.0, 1310.0, 5310.0}) {
        EXPECT_TRUE(tickAt(610, y)) << y;
        EXPECT_FALSE(tickAt(740, y)) << y;
    }
}

TEST_F(MeterPicturesTest, LiquidFillsTheColumnUpToTheLevel) {
    window->showValue(0.9f);
    const int surface = 37, bottom = column().height() - 1;
    ASSERT_EQ(column().size(), QSize(33, 333));
    for (int y : {surface, 200, bottom}) {
        EXPECT_EQ(column().pixelColor(0, y), QColor(17, 255, 17)) << y;
        EXPECT_EQ(column().pixelColor(16, y), QColor(255, 255, 255)) << y;
        EXPECT_EQ(column().pixelColor(32, y), QColor(0, 255, 0)) << y;
    }
    for (int x : {0, 16, 32})
        EXPECT_EQ(column().pixelColor(x, surface - 1), BarMeter::kColumnBackground) << x;
    // Green deepens from the middle towards both edges.
    EXPECT_GT(column().pixelColor(8, 200).red(), column().pixelColor(2, 200).red());
    EXPECT_GT(column().pixelColor(24, 200).red(), column().pixelColor(30, 200).red());
}

TEST_F(MeterPicturesTest, EmptyAndFullColumn) {
    window->showValue(1.5f);
    EXPECT_EQ(column().pixelColor(16, 0), QColor(255, 255, 255));
    window->showValue(0.0f);
    for (int y : {0, 200, column().height() - 1})
        EXPECT_EQ(column().pixelColor(16, y), BarMeter::kColumnBackground) << y;
}

TEST_F(MeterPicturesTest, NextValueRedrawsTheBarFromScratch) {
    window->showValue(0.9f);
    window->showValue(0.2f);
    EXPECT_EQ(column().pixelColor(16, 100), BarMeter::kColumnBackground); // the old liquid is gone
    EXPECT_EQ(column().pixelColor(16, 300), QColor(255, 255, 255));
    EXPECT_EQ(window->barMeter().findChild<QLabel *>(QStringLiteral("progressDataLabel1"))->text(),
              QStringLiteral("0.200"));
}

} // namespace
} // namespace tavelin

#include "curve_stroke.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace zelbora;

namespace {

// Pixels that a black stroke inks alike: 255 where it covers them whole.
struct Ink
{
    QRect pixels;
    int ink;
};

struct StrokeCase
{
    const char* name;
    QPolygonF run;
    bool dashed;
    QRect clip;
    std::vector<Ink> inks;
};

const QRect Whole(0, 0, 12, 12);

// Pixel centres lie at half-integers. A run through the middles of two rows
// inks both halfway, once even where its segments meet.
const StrokeCase StrokeCases[] = {
    {"FlatOnCentres", {{2.5, 5.5}, {8.5, 5.5}}, false, Whole, {{QRect(2, 5, 7, 1), 255}}},
    {"FlatBetweenRows",
     {{2.5, 6.0}, {5.5, 6.0}, {8.5, 6.0}},
     false,
     Whole,
     {{QRect(2, 5, 7, 2), 128}}},
    {"Steep", {{3.5, 1.5}, {3.5, 4.5}}, false, Whole, {{QRect(3, 1, 1, 4), 255}}},
    {"Clipped", {{2.5, 5.5}, {8.5, 5.5}}, false, QRect(0, 0, 5, 12), {{QRect(2, 5, 3, 1), 255}}},
    {"Dashed",
     {{0.5, 5.5}, {11.5, 5.5}},
     true,
     Whole,
     {{QRect(0, 5, 4, 1), 255}, {QRect(6, 5, 4, 1), 255}}},
    {"SinglePoint", {{7.2, 3.9}}, false, Whole, {{QRect(7, 3, 1, 1), 255}}},
    {"NotFinite", {{2.5, 5.5}, {NAN, 5.5}}, false, Whole, {}},
    {"FarOff", {{2.5, 5.5}, {2.5e12, 5.5}}, false, Whole, {}},
};

class CurveStrokeTest : public testing::TestWithParam<StrokeCase>
{};

} // namespace

TEST_P(CurveStrokeTest, InksThePixelsNearestTheRunOnce)
{
    const StrokeCase& c = GetParam();
    QImage image(Whole.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    StrokeCurve(image, c.run, {qRgb(0, 0, 0), c.dashed}, c.clip);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int expected = 0;
            for (const Ink& ink : c.inks) {
                expected = ink.pixels.contains(x, y) ? ink.ink : expected;
            }
            EXPECT_NEAR(255 - qRed(image.pixel(x, y)), expected, 1) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, CurveStrokeTest, testing::ValuesIn(StrokeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixels are written straight only where the painter's coordinates reach
// them by a whole-pixel shift on an image of opaque 32-bit pixels.
TEST(CurveStroke, WritesStraightOnlyOnPlainShiftedImages)
{
    const std::tuple<QImage::Format, QTransform, bool> targets[] = {
        {QImage::Format_RGB32, QTransform::fromTranslate(3, 4), true},
        {QImage::Format_ARGB32_Premultiplied, QTransform(), true},
        {QImage::Format_ARGB32, QTransform(), false},
        {QImage::Format_RGB32, QTransform::fromTranslate(0.5, 0), false},
        {QImage::Format_RGB32, QTransform::fromScale(2, 2), false},
    };
    for (const auto& [format, transform, direct] : targets) {
        QImage image(8, 8, format);
        QPainter painter(&image);
        painter.setTransform(transform);
        const DirectPixels pixels = DirectPixelsOf(painter);
        EXPECT_EQ(pixels.image == &image, direct) << format;
        EXPECT_EQ(pixels.offset, direct ? transform.map(QPoint()) : QPoint());
    }
    QPicture picture;
    QPainter painter(&picture);
    EXPECT_EQ(DirectPixelsOf(painter).image, nullptr);
}

#include "curve_stroke.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <utility>

using namespace zelbora;

namespace {

using Pixel = std::pair<int, int>;

struct StrokeCase
{
    const char* name;
    QPolygonF run;
    bool dashed;
    QRect clip;
    // How dark each pixel that the black stroke touches comes out (255 where
    // it covers the pixel whole); every other pixel stays white.
    std::map<Pixel, int> ink;
};

std::map<Pixel, int> row(int y, int from, int to, int ink)
{
    std::map<Pixel, int> pixels;
    for (int x = from; x <= to; ++x) {
        pixels[{x, y}] = ink;
    }
    return pixels;
}

std::map<Pixel, int> merged(std::map<Pixel, int> a, const std::map<Pixel, int>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

const QRect Whole(0, 0, 12, 12);

// Pixel centres lie at half-integers. A run through the middles of two rows
// inks both halfway, once even where its segments meet.
const StrokeCase StrokeCases[] = {
    {"FlatOnCentres", {{2.5, 5.5}, {8.5, 5.5}}, false, Whole, row(5, 2, 8, 255)},
    {"FlatBetweenRows",
     {{2.5, 6.0}, {5.5, 6.0}, {8.5, 6.0}},
     false,
     Whole,
     merged(row(5, 2, 8, 128), row(6, 2, 8, 128))},
    {"Steep",
     {{3.5, 1.5}, {3.5, 4.5}},
     false,
     Whole,
     {{{3, 1}, 255}, {{3, 2}, 255}, {{3, 3}, 255}, {{3, 4}, 255}}},
    {"Clipped", {{2.5, 5.5}, {8.5, 5.5}}, false, QRect(0, 0, 5, 12), row(5, 2, 4, 255)},
    {"Dashed",
     {{0.5, 5.5}, {11.5, 5.5}},
     true,
     Whole,
     merged(row(5, 0, 3, 255), row(5, 6, 9, 255))},
    {"SinglePoint", {{7.2, 3.9}}, false, Whole, {{{7, 3}, 255}}},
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
            const auto expected = c.ink.find({x, y});
            const int ink = 255 - qRed(image.pixel(x, y));
            EXPECT_NEAR(ink, expected == c.ink.end() ? 0 : expected->second, 1)
                << "pixel " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, CurveStrokeTest, testing::ValuesIn(StrokeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixels are written straight only where the painter's coordinates reach
// them by a whole-pixel shift on an image of opaque 32-bit pixels.
TEST(CurveStroke, WritesStraightOnlyOnPlainShiftedImages)
{
    struct Target
    {
        QImage::Format format;
        QTransform transform;
        bool direct;
    };
    const Target targets[] = {
        {QImage::Format_RGB32, QTransform::fromTranslate(3, 4), true},
        {QImage::Format_ARGB32_Premultiplied, QTransform(), true},
        {QImage::Format_ARGB32, QTransform(), false},
        {QImage::Format_RGB32, QTransform::fromTranslate(0.5, 0), false},
        {QImage::Format_RGB32, QTransform::fromScale(2, 2), false},
    };
    for (const Target& target : targets) {
        QImage image(8, 8, target.format);
        QPainter painter(&image);
        painter.setTransform(target.transform);
        const DirectPixels pixels = DirectPixelsOf(painter);
        EXPECT_EQ(pixels.image == &image, target.direct) << target.format;
        EXPECT_EQ(pixels.offset, target.direct ? target.transform.map(QPoint()) : QPoint());
    }
    QPicture picture;
    QPainter painter(&picture);
    EXPECT_EQ(DirectPixelsOf(painter).image, nullptr);
}

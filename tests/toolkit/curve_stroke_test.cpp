#include "curve_stroke.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace zelbora;

// Pixel centres lie at half-integers. Each case lists the rectangles a black
// stroke inks alike (255 where it covers a pixel whole); every other pixel
// stays white. A run through the middles of two rows inks both halfway, once
// even where its segments meet.
TEST(CurveStroke, InksThePixelsNearestTheRunOnce)
{
    using Inks = std::vector<std::pair<QRect, int>>;
    const QRect whole(0, 0, 12, 12);
    const QPolygonF flat{{2.5, 5.5}, {8.5, 5.5}};
    const QPolygonF across{{0.5, 5.5}, {11.5, 5.5}};
    const std::tuple<QPolygonF, bool, QRect, Inks> cases[] = {
        {flat, false, whole, {{QRect(2, 5, 7, 1), 255}}},
        {{{2.5, 6.0}, {5.5, 6.0}, {8.5, 6.0}}, false, whole, {{QRect(2, 5, 7, 2), 128}}},
        {{{3.5, 1.5}, {3.5, 4.5}}, false, whole, {{QRect(3, 1, 1, 4), 255}}},
        {flat, false, QRect(0, 0, 5, 12), {{QRect(2, 5, 3, 1), 255}}},
        {across, true, whole, {{QRect(0, 5, 4, 1), 255}, {QRect(6, 5, 4, 1), 255}}},
        {{{7.2, 3.9}}, false, whole, {{QRect(7, 3, 1, 1), 255}}},
        {{{2.5, 5.5}, {NAN, 5.5}}, false, whole, {}},
        {{{2.5, 5.5}, {2.5e12, 5.5}}, false, whole, {}}};
    for (const auto& [run, dashed, clip, inks] : cases) {
        QImage image(whole.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        StrokeCurve(image, run, {qRgb(0, 0, 0), dashed}, clip);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                int expected = 0;
                for (const auto& [pixels, ink] : inks) {
                    expected = pixels.contains(x, y) ? ink : expected;
                }
                EXPECT_NEAR(255 - qRed(image.pixel(x, y)), expected, 1)
                    << run.front().x() << " " << run.back().x() << ": " << x << ", " << y;
            }
        }
    }
}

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

#pragma once

#include <QPolygonF>
#include <QRect>
#include <QRgb>

class QImage;
class QPainter;

namespace zelbora {

// How a curve is stroked: its colour, and whether it is dashed (four pixels
// drawn, two left, along the curve's length, as a dashed one-pixel pen is).
struct CurvePen
{
    QRgb colour = 0;
    bool dashed = false;
};

// The image a painter paints on, where its pixels can be written straight:
// opaque 32-bit pixels of a raster image, reached from the painter's
// coordinates by a shift of whole pixels. Otherwise (a vector picture, a
// scaled screen, another pixel format) image is null and the painter draws.
struct DirectPixels
{
    QImage* image = nullptr;
    QPoint offset;
};
DirectPixels DirectPixelsOf(const QPainter& painter);

// Fills the rectangle, in the image's pixels and within them, with colour.
// The image's pixels are opaque 32-bit ones, as DirectPixelsOf finds them,
// here and in StrokeCurve.
void FillPixels(QImage& image, const QRect& rect, QRgb colour);

// Strokes a run of a curve one pixel wide, antialiased, straight into an
// opaque 32-bit image: at every column (or row, where the curve is steep)
// between its points the curve's colour is blended into the two pixels whose
// centres lie either side of it, in proportion to how near each is. A point
// on a pixel's centre colours that pixel alone, so a steady curve on a grid
// row stays sharp. Points are in the image's pixels, a pixel's centre at
// half-integers; nothing outside clip is touched, and a segment with a
// coordinate that is not finite, or beyond a billion pixels, is left out. A
// run of one point colours the pixel it lies in.
//
// A running chart strokes its curves at every frame; the painter's
// antialiased stroke hands its pixels to the blending code one or two at a
// time and costs three times as much on a large chart.
void StrokeCurve(QImage& image, const QPolygonF& run, const CurvePen& pen, const QRect& clip);

} // namespace zelbora

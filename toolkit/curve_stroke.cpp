#include "curve_stroke.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace zelbora {
namespace {

constexpr double DashOn = 4.0;
constexpr double DashPeriod = 6.0;
// Beyond this a coordinate lies off any image; a coordinate that is not a
// number fails the comparison too.
constexpr double Far = 1e9;

// The image's pixels, the clip and the pen, and how far along the run the
// stroke has come, for the dashes.
class Stroker
{
public:
    Stroker(QImage& image, const CurvePen& pen, const QRect& clip)
        : bits_(image.bits()), stride_(image.bytesPerLine()), pen_(pen), clip_(clip & image.rect())
    {}

    // Coverage in 256ths, blended per channel; the pixel stays opaque. The
    // caller keeps x and y within the clip.
    void blend(int x, int y, int coverage) const
    {
        auto* pixel = reinterpret_cast<QRgb*>(bits_ + std::ptrdiff_t(y) * stride_) + x;
        const QRgb d = *pixel;
        const QRgb c = pen_.colour;
        const auto keep = static_cast<QRgb>(256 - coverage);
        const auto give = static_cast<QRgb>(coverage);
        const QRgb redBlue = (((c & 0xff00ffU) * give + (d & 0xff00ffU) * keep) >> 8) & 0xff00ffU;
        const QRgb green = (((c & 0x00ff00U) * give + (d & 0x00ff00U) * keep) >> 8) & 0x00ff00U;
        *pixel = 0xff000000U | redBlue | green;
    }

    static bool onImage(QPointF p) { return std::abs(p.x()) < Far && std::abs(p.y()) < Far; }

    void point(QPointF p) const
    {
        if (onImage(p)) {
            const QPoint pixel(int(std::floor(p.x())), int(std::floor(p.y())));
            if (clip_.contains(pixel)) {
                blend(pixel.x(), pixel.y(), 256);
            }
        }
    }

    // The samples of the segment from a to b, in pixel-centre coordinates
    // (a pixel's centre at whole numbers), one per whole step of the longer
    // axis within the clip, from the one nearest a up to the one before the
    // one nearest b, so that neighbouring segments share none; the last
    // segment takes b's too. The sample's distance on the shorter axis, in
    // 65536ths of a pixel, splits its colour between the two pixels either
    // side.
    void segment(QPointF a, QPointF b, bool last)
    {
        if (!onImage(a) || !onImage(b)) {
            return;
        }
        const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
        const double from = steep ? a.y() : a.x();
        const double to = steep ? b.y() : b.x();
        const double span = to - from;
        const double slope = span == 0.0 ? 0.0 : ((steep ? b.x() - a.x() : b.y() - a.y()) / span);
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double stretch = span == 0.0 ? 0.0 : length / std::abs(span);
        const int low = steep ? clip_.top() : clip_.left();
        const int high = steep ? clip_.bottom() : clip_.right();
        const int minorLow = steep ? clip_.left() : clip_.top();
        const int minorHigh = steep ? clip_.right() : clip_.bottom();
        const int step = from <= to ? 1 : -1;
        int first = int(std::floor(from + 0.5));
        int end = int(std::floor(to + 0.5)) + (last ? step : 0);
        if (step > 0) {
            first = std::max(first, low);
            end = std::min(end, high + 1);
        } else {
            first = std::min(first, high);
            end = std::max(end, low - 1);
        }
        auto across = std::llround(((steep ? a.x() : a.y()) + (first - from) * slope) * 65536.0);
        const auto advance = std::llround(slope * step * 65536.0);
        for (int m = first; step > 0 ? m < end : m > end; m += step, across += advance) {
            const auto side = static_cast<int>(across >> 16);
            if (side < minorLow - 1 || side > minorHigh ||
                (pen_.dashed &&
                 std::fmod(along_ + std::abs(m - from) * stretch, DashPeriod) >= DashOn)) {
                continue;
            }
            const int far = static_cast<int>((across >> 8) & 0xff);
            if (side >= minorLow) {
                steep ? blend(side, m, 256 - far) : blend(m, side, 256 - far);
            }
            if (side < minorHigh) {
                steep ? blend(side + 1, m, far) : blend(m, side + 1, far);
            }
        }
        along_ += length;
    }

private:
    uchar* bits_;
    qsizetype stride_;
    CurvePen pen_;
    QRect clip_;
    double along_ = 0.0;
};

} // namespace

DirectPixels DirectPixelsOf(const QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster ||
        engine->paintDevice()->devType() != QInternal::Image) {
        return {};
    }
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QTransform device = painter.deviceTransform();
    const bool plain = image->format() == QImage::Format_RGB32 ||
                       image->format() == QImage::Format_ARGB32_Premultiplied;
    const bool shift = device.type() <= QTransform::TxTranslate && std::abs(device.dx()) < Far &&
                       std::abs(device.dy()) < Far && device.dx() == std::round(device.dx()) &&
                       device.dy() == std::round(device.dy());
    // An image shared with another is copied when written, which would
    // leave the painter's pixels as they were.
    if (!plain || !image->isDetached() || !shift) {
        return {};
    }
    return {image, QPoint(int(device.dx()), int(device.dy()))};
}

// The first row is filled pixel by pixel, the others are copied from it,
// which the C library does many pixels at a time.
void FillPixels(QImage& image, const QRect& rect, QRgb colour)
{
    const QRect area = rect & image.rect();
    if (area.isEmpty()) {
        return;
    }
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto rowAt = [&](int y) {
        return reinterpret_cast<QRgb*>(bits + std::ptrdiff_t(y) * stride) + area.left();
    };
    const QRgb* first = rowAt(area.top());
    std::fill_n(rowAt(area.top()), area.width(), colour | 0xff000000U);
    for (int y = area.top() + 1; y <= area.bottom(); ++y) {
        std::memcpy(rowAt(y), first, std::size_t(area.width()) * sizeof(QRgb));
    }
}

void StrokeCurve(QImage& image, const QPolygonF& run, const CurvePen& pen, const QRect& clip)
{
    if (run.isEmpty()) {
        return;
    }
    Stroker stroker(image, pen, clip);
    const QPointF centre(0.5, 0.5);
    if (run.size() == 1) {
        stroker.point(run.front());
        return;
    }
    for (qsizetype k = 1; k < run.size(); ++k) {
        stroker.segment(run[k - 1] - centre, run[k] - centre, k + 1 == run.size());
    }
}

} // namespace zelbora

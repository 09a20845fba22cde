#include "chart_plot_mapping.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zelbora {

PlotMapping::PlotMapping(const QRectF& plot, int pointCount, const ValueAxis& axis)
    : plot_(plot), pointCount_(pointCount), axis_(axis)
{}

double PlotMapping::x(int point) const
{
    if (pointCount_ < 2) {
        return plot_.center().x();
    }
    return plot_.left() + plot_.width() * (point - 1) / (pointCount_ - 1);
}

double PlotMapping::y(double value) const
{
    return plot_.bottom() - plot_.height() * axis_.fraction(value);
}

std::vector<QPolygonF> CurveRuns(std::span<const double> values, const PlotMapping& mapping)
{
    std::vector<QPolygonF> runs;
    QPolygonF run;
    run.reserve(static_cast<qsizetype>(values.size()));
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (std::isfinite(values[k])) {
            run.append(QPointF(mapping.x(static_cast<int>(k) + 1), mapping.y(values[k])));
        } else if (!run.isEmpty()) {
            runs.push_back(std::exchange(run, {}));
        }
    }
    if (!run.isEmpty()) {
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<QRectF> CurveBands(std::span<const double> values, int points,
                               const PlotMapping& mapping, int bandPoints, double margin)
{
    std::vector<QRectF> bands;
    if (points < 1 || bandPoints < 1) {
        return bands;
    }
    const auto count = static_cast<std::size_t>(points);
    for (std::size_t set = 0; set + count <= values.size(); set += count) {
        const std::span<const double> curve = values.subspan(set, count);
        for (int first = 0;; first += bandPoints) {
            const int last = std::min(first + bandPoints, points - 1);
            double top = INFINITY;
            double bottom = -INFINITY;
            for (int point = first; point <= last; ++point) {
                const double value = curve[static_cast<std::size_t>(point)];
                if (std::isfinite(value)) {
                    const double y = mapping.y(value);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            if (top <= bottom) {
                bands.emplace_back(QPointF(mapping.x(first + 1) - margin, top - margin),
                                   QPointF(mapping.x(last + 1) + margin, bottom + margin));
            }
            if (last == points - 1) {
                break;
            }
        }
    }
    return bands;
}

QRectF FitKeepingAspect(const QSizeF& picture, const QRectF& box)
{
    if (picture.isEmpty() || box.isEmpty()) {
        return {};
    }
    const QSizeF fitted = picture.scaled(box.size(), Qt::KeepAspectRatio);
    QRectF result(QPointF(), fitted);
    result.moveCenter(box.center());
    return result;
}

} // namespace zelbora

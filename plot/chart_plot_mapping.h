#pragma once

#include "chart_value_axis.h"

#include <QPolygonF>
#include <QRectF>
#include <span>
#include <vector>

namespace zelbora {

// Maps chart points to positions in the plot rectangle: point 1 on its left
// edge, the last point on its right edge, the axis's low end at the bottom and
// its high end at the top.
class PlotMapping
{
public:
    PlotMapping(const QRectF& plot, int pointCount, const ValueAxis& axis);

    double x(int point) const;
    double y(double value) const;

private:
    QRectF plot_;
    int pointCount_;
    ValueAxis axis_;
};

// The runs of consecutive finite values of one set (point 1 first), each as
// the polyline through its points. A value that is not finite ends a run and
// leaves a gap; a run may be a single point.
std::vector<QPolygonF> CurveRuns(std::span<const double> values, const PlotMapping& mapping);

// Where the curves through values (sets of `points` values one after the
// other) lie: for each set, one rectangle per band of bandPoints neighbouring
// points, round the band's finite points and the segments that join them to
// the next band's first point, widened by margin on every side; none for a
// band without a finite value. A change of the curves need repaint only these
// bands of the curves before and after it.
std::vector<QRectF> CurveBands(std::span<const double> values, int points,
                               const PlotMapping& mapping, int bandPoints, double margin);

// The largest rectangle of the picture's proportions that fits in the box,
// centred in it. An empty picture or box gives an empty rectangle.
QRectF FitKeepingAspect(const QSizeF& picture, const QRectF& box);

} // namespace zelbora

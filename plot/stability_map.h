#pragma once

#include "chart_value_axis.h"
#include "sweep_grid.h"

#include <QSizeF>
#include <QString>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace zelbora::batch {

// The picture of a two-setting sweep's loop analysis: one cell per run, the
// first varied setting across and the second up, each cell coloured by the
// figure's value on the scale at the right (grey where the run has none),
// and the stability boundary drawn as a black line along the edges between
// stable and unstable cells. Settings whose values are all numbers lie along
// a number axis, each cell reaching halfway to its neighbours; other values
// lie side by side in their order.
struct StabilityMap
{
    SweepGrid grid;                           // of exactly two varied settings
    std::vector<std::optional<double>> value; // per combination, in grid order
    std::vector<std::optional<bool>> stable;  // none where the loop has no verdict
    QString name;                             // the figure's
    // The figure's value at the stability limit, white on the scale, so that
    // the colour alone tells which side of it a cell lies; none where the
    // figure has no such value, and white is the middle of the scale.
    std::optional<double> limit;
};

// Where a value lies on the map's colour scale, from 0 (the low colour)
// through white at 0.5 to 1 (the high colour): along the scale's axis, or,
// with a limit, along the axis on each side of the limit, which is white.
double ScaleFraction(const ValueAxis& scale, std::optional<double> limit, double value);

// Draws the map on a white page of the given size, in pixels, with the
// charts' axes, ticks, fonts and frame.
void DrawStabilityMap(QPainter& painter, const QSizeF& size, const StabilityMap& map);

} // namespace zelbora::batch

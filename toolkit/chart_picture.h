#pragma once

#include <QString>

namespace zelbora {

class TrendChart;

// Writes the chart as it is drawn to a picture file, chosen by the path's
// suffix: .png at the chart's size times its screen's device-pixel ratio,
// .svg as a drawing whose text stays text. The file appears whole or not at
// all. Returns an empty text on success, else the reason it failed.
QString SaveChartPicture(TrendChart& chart, const QString& path);

// Puts the chart as it is drawn on the clipboard.
void CopyChartPicture(TrendChart& chart);

} // namespace zelbora

#pragma once

#include <QString>
#include <functional>

class QSaveFile;

namespace zelbora {

class ChartLegend;
class TrendChart;

// Writes the chart as it is drawn to a picture file, chosen by the path's
// suffix: .png at the chart's size times its screen's device-pixel ratio,
// .svg as a drawing whose text stays text. With its legend the picture
// stands alone in a report: under the chart the title of its horizontal
// axis, under that the legend. The file appears whole or not at all.
// Returns an empty text on success, else the reason it failed.
QString SaveChartPicture(TrendChart& chart, const QString& path, ChartLegend* legend = nullptr);

// Writes a picture to path, a PNG or an SVG by the name's suffix: draw paints
// it into the open file (png tells which) and says whether it could. The file
// appears whole or not at all. Returns an empty text on success, else the
// reason (the system's, for a failed write).
QString SavePicture(const QString& path,
                    const std::function<bool(QSaveFile& file, bool png)>& draw);

// Puts the chart as it is drawn on the clipboard, with its axis title and
// legend when given the legend.
void CopyChartPicture(TrendChart& chart, ChartLegend* legend = nullptr);

// The title of the chart's horizontal axis, as a picture with its legend
// shows it: "time t", or "point" for a chart without point times.
QString HorizontalAxisTitle(const TrendChart& chart);

} // namespace zelbora

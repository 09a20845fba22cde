#include "plot_options.h"

#include "bad_input.h"
#include "command_line.h"
#include "sweep_table.h"

#include <QFileInfo>
#include <QStringList>

namespace zelbora::batch {
namespace {

bool sameFile(const QString& a, const std::optional<QString>& b)
{
    return b && *b != QLatin1String("-") &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(*b).absoluteFilePath();
}

void checkPlot(const CommandLine& line, const QString& path)
{
    if (!PlotFormatFor(path)) {
        throw BadInput(
            QStringLiteral("--plot %1: expected a file name ending in .png or .svg").arg(path));
    }
    if (sameFile(path, line.metricsPath) || (line.csv && sameFile(path, line.outputPath))) {
        throw BadInput(QStringLiteral("--plot %1: the same file as another output").arg(path));
    }
    if (line.varied.size() > 2) {
        throw BadInput(QStringLiteral("--plot %1: a sweep's figure draws at most two varied "
                                      "settings, not %2")
                           .arg(path)
                           .arg(line.varied.size()));
    }
    if (line.varied.size() == 2 && line.varied[1].values.size() > std::size_t(MaxPlotLines)) {
        throw BadInput(QStringLiteral("--vary %1: %2 lines in one figure, more than %3")
                           .arg(line.varied[1].argument)
                           .arg(line.varied[1].values.size())
                           .arg(MaxPlotLines));
    }
}

} // namespace

QSize ParsePlotSize(const QString& text)
{
    const QStringList sides = text.split(QLatin1Char('x'));
    bool wide = false;
    bool high = false;
    const int width = sides.size() == 2 ? sides[0].toInt(&wide) : 0;
    const int height = sides.size() == 2 ? sides[1].toInt(&high) : 0;
    const auto fits = [](int side) {
        return side >= MinPlotSide && side <= MaxPlotSide;
    };
    if (!wide || !high || !fits(width) || !fits(height)) {
        throw BadInput(QStringLiteral("--plot-size %1: expected WxH in pixels, each from %2 to %3")
                           .arg(text)
                           .arg(MinPlotSide)
                           .arg(MaxPlotSide));
    }
    return {width, height};
}

QString CheckedPlotMetric(const QString& name)
{
    if (FindMetricFigure(name) == nullptr) {
        QStringList names;
        for (const MetricFigure& figure : MetricFigures) {
            names << QLatin1String(figure.name);
        }
        throw BadInput(QStringLiteral("--plot-metric %1: expected one of %2")
                           .arg(name, names.join(QStringLiteral(", "))));
    }
    return name;
}

std::optional<PlotFormat> PlotFormatFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        return PlotFormat::Png;
    }
    if (suffix == QLatin1String("svg")) {
        return PlotFormat::Svg;
    }
    return std::nullopt;
}

void CheckSweepAndPlot(const CommandLine& line)
{
    if (!line.varied.empty()) {
        // Refuses a grid too large before anything else happens.
        const SweepGrid grid(line.varied);
    }
    if (line.plotPath) {
        checkPlot(line, *line.plotPath);
    }
    if (!line.varied.empty() && line.outputPath) {
        throw BadInput(
            QStringLiteral("--output %1: a sweep writes no rows; its table goes to --metrics")
                .arg(*line.outputPath));
    }
}

} // namespace zelbora::batch

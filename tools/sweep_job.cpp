#include "sweep_job.h"

#include "analysis_table.h"
#include "job_outputs.h"
#include "plot_writer.h"
#include "stability_map.h"
#include "sweep_figure.h"
#include "sweep_run.h"
#include "sweep_table.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace zelbora::batch {
namespace {

QString combinationText(const SweepGrid& grid, std::int64_t combination)
{
    QStringList settings;
    for (std::size_t k = 0; k < grid.varied().size(); ++k) {
        const VariedSetting& varied = grid.varied()[k];
        settings << varied.name + QLatin1Char('=') +
                        varied.values[grid.valueIndex(combination, k)].text;
    }
    return settings.join(QLatin1Char(' '));
}

// The sweep's picture: a loop figure or an analysis figure against the first
// varied setting, or an analysis figure's stability map over two.
void writePlot(const CommandLine& line, OutputFile& plot, const SweepGrid& grid,
               const SweepResult& sweep)
{
    const QString name = line.plotMetric.value_or(QStringLiteral("IAE"));
    const PlotFormat format = *PlotFormatFor(*line.plotPath);
    const QSize size = line.plotSize.value_or(DefaultPlotSize);
    std::vector<std::optional<double>> values;
    if (const LoopFigure* figure = FindNumberFigure(name)) {
        for (std::size_t run = 0; run < sweep.metrics.size(); ++run) {
            const bool tuned = sweep.untuned.empty() || !sweep.untuned[run];
            values.push_back(tuned ? FigureValue(*figure, sweep.metrics[run]) : std::nullopt);
        }
        WritePlot(plot, format, size, SweepFigure(grid, values, name));
        return;
    }
    const AnalysisFigure& figure = *FindAnalysisFigure(name);
    std::vector<std::optional<bool>> stable;
    for (const std::optional<LoopAnalysis>& analysis : sweep.analyses) {
        values.push_back(analysis ? AnalysisValue(figure, *analysis) : std::nullopt);
        stable.push_back(analysis ? std::optional(analysis->stable) : std::nullopt);
    }
    if (grid.varied().size() < 2) {
        WritePlot(plot, format, size, SweepFigure(grid, values, name));
        return;
    }
    // A spectral radius of 1 puts a pole on the unit circle.
    const std::optional<double> limit =
        name == QLatin1String("spectralRadius") ? std::optional(1.0) : std::nullopt;
    const StabilityMap map{grid, values, stable, name, limit};
    WritePicture(plot, format, size, name, [&](QPainter& painter, const QSizeF& page) {
        DrawStabilityMap(painter, page, map);
    });
}

} // namespace

int RunSweepJob(const CommandLine& line, const BatchPlan& plan)
{
    const SweepGrid grid = SweepGrid::Make(line.varied).value();
    JobOutputs outputs;
    OutputFile& table =
        outputs.add(QStringLiteral("--metrics"), line.metricsPath.value_or(QStringLiteral("-")));
    OutputFile* plot =
        line.plotPath ? &outputs.add(QStringLiteral("--plot"), *line.plotPath) : nullptr;
    OutputFile* analysis = line.analysisPath
                               ? &outputs.add(QStringLiteral("--analysis"), *line.analysisPath)
                               : nullptr;
    const bool analyse = analysis != nullptr || (plot != nullptr && line.plotMetric &&
                                                 FindAnalysisFigure(*line.plotMetric) != nullptr);

    const SweepResult sweep = WithProgress([&](RunProgress* progress) {
        return RunSweep(plan, grid, line.jobs.value_or(DefaultJobs()), progress, analyse);
    });
    const auto untuned = std::count_if(sweep.untuned.begin(), sweep.untuned.end(),
                                       [](const auto& why) { return why.has_value(); });
    if (untuned > 0) {
        const auto first = std::find_if(sweep.untuned.begin(), sweep.untuned.end(),
                                        [](const auto& why) { return why.has_value(); });
        std::fprintf(stderr,
                     "zelbora-batch: --tune %s does not apply to %lld of %lld runs, the "
                     "first at %s: %s\n",
                     line.tuneArgument.toLocal8Bit().constData(), static_cast<long long>(untuned),
                     static_cast<long long>(grid.size()),
                     combinationText(grid, first - sweep.untuned.begin()).toLocal8Bit().constData(),
                     (*first)->toLocal8Bit().constData());
    }
    if (sweep.firstNonFinite) {
        std::fprintf(
            stderr,
            "zelbora-batch: %lld of %lld runs not finite, the first at %s: pass "
            "%lld: %s is not finite\n",
            static_cast<long long>(sweep.nonFiniteRuns), static_cast<long long>(grid.size()),
            combinationText(grid, sweep.firstNonFinite->combination).toLocal8Bit().constData(),
            static_cast<long long>(sweep.firstNonFinite->signal.pass),
            sweep.firstNonFinite->signal.signal);
    }

    JobOutputs::write(table, SweepTable(grid, sweep.metrics, sweep.untuned));
    if (analysis != nullptr) {
        JobOutputs::write(*analysis, AnalysisTable(grid, sweep.analyses, sweep.untuned));
    }
    if (plot != nullptr) {
        writePlot(line, *plot, grid, sweep);
    }
    outputs.commit();
    return 0;
}

} // namespace zelbora::batch

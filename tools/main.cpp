#include "analysis_json.h"
#include "bad_input.h"
#include "batch_run.h"
#include "command_line.h"
#include "csv_writer.h"
#include "help_text.h"
#include "interrupt_cleanup.h"
#include "job_outputs.h"
#include "loop_figures.h"
#include "plot_writer.h"
#include "run_figure.h"
#include "setup.h"
#include "simulation_state.h"
#include "sweep_job.h"
#include "tuning_json.h"
#include "zelbora_version.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocale>
#include <cstdio>
#include <optional>

using namespace zelbora::batch;

namespace {

QByteArray jsonText(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// The loop as the plan leaves it before the first pass, when the command
// line asks for its analysis or tuning. Throws BadInput when the tuning rule
// does not apply, before any output is opened.
std::optional<LoopStart> checkedStart(const CommandLine& line, const BatchPlan& plan)
{
    if (!line.analysisPath && !line.tune) {
        return std::nullopt;
    }
    LoopStart start = StartOfPlan(plan);
    if (start.tuning && !start.tuning->applies) {
        throw BadInput(QStringLiteral("--tune %1: %2").arg(line.tuneArgument, start.tuning->why));
    }
    return start;
}

// A single run: its rows, its metrics, its picture, the loop's analysis and
// tuning, as the command line asks for them.
int runJob(const CommandLine& line, const BatchPlan& plan)
{
    const std::optional<LoopStart> start = checkedStart(line, plan);
    JobOutputs outputs;
    OutputFile* rows = line.csv ? &outputs.add(QStringLiteral("--output"),
                                               line.outputPath.value_or(QStringLiteral("-")))
                                : nullptr;
    OutputFile* metrics =
        line.metricsPath ? &outputs.add(QStringLiteral("--metrics"), *line.metricsPath) : nullptr;
    OutputFile* plot =
        line.plotPath ? &outputs.add(QStringLiteral("--plot"), *line.plotPath) : nullptr;
    OutputFile* analysis = line.analysisPath
                               ? &outputs.add(QStringLiteral("--analysis"), *line.analysisPath)
                               : nullptr;
    OutputFile* tuning =
        line.tuningPath ? &outputs.add(QStringLiteral("--tuning"), *line.tuningPath) : nullptr;
    std::optional<PassTrace> trace;
    if (plot != nullptr) {
        trace.emplace(plan.passes);
    }

    std::optional<CsvWriter> csv;
    if (rows != nullptr) {
        csv.emplace(rows->device()).writeHeader();
    }
    const RunResult result = WithProgress([&](RunProgress* progress) {
        return RunBatch(plan, csv ? &*csv : nullptr, metrics != nullptr, progress,
                        trace ? &*trace : nullptr);
    });
    if (result.firstNonFinite) {
        std::fprintf(stderr, "zelbora-batch: pass %lld: %s is not finite\n",
                     static_cast<long long>(result.firstNonFinite->pass),
                     result.firstNonFinite->signal);
    }

    if (csv && !csv->finish()) {
        rows->writeFailed();
    }
    if (metrics != nullptr) {
        JobOutputs::write(*metrics, zelbora::MetricsJson(result.metrics));
    }
    if (analysis != nullptr) {
        JobOutputs::write(*analysis, jsonText(zelbora::AnalysisJson(*start->analysis)));
    }
    if (tuning != nullptr) {
        JobOutputs::write(*tuning, jsonText(zelbora::TuningJson(*start->tuning)));
    }
    if (plot != nullptr) {
        WritePlot(*plot, *PlotFormatFor(*line.plotPath), line.plotSize.value_or(DefaultPlotSize),
                  RunFigure(*trace, zelbora::SimulationState().TimeStep));
    }
    outputs.commit();
    return 0;
}

// The setup that the plan's settings make, as a file the window opens.
int saveSetupJob(const CommandLine& line, const BatchPlan& plan)
{
    if (!plan.timed.empty()) {
        throw BadInput(QStringLiteral("--save-setup %1: the scenario has timed changes, which a "
                                      "setup does not hold")
                           .arg(*line.saveSetupPath));
    }
    checkedStart(line, plan);
    JobOutputs outputs;
    OutputFile& file = outputs.add(QStringLiteral("--save-setup"), *line.saveSetupPath);
    JobOutputs::write(file, zelbora::SetupJson(SetupOfPlan(plan)));
    outputs.commit();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    StartInterruptCleanup();
    // Settings are read as numbers the same way on every machine.
    QLocale::setDefault(QLocale::c());
    QStringList arguments;
    for (int k = 1; k < argc; ++k) {
        arguments << QString::fromLocal8Bit(argv[k]);
    }
    try {
        const CommandLine line = ParseCommandLine(arguments);
        if (line.help) {
            std::fputs(HelpText(), stdout);
            return 0;
        }
        if (line.version) {
            std::printf("zelbora-batch %s\n", zelbora::kVersion);
            return 0;
        }
        const BatchPlan plan = PlanFor(line);
        for (const QString& warning : RefusedSettings(line, PlanLocale(plan))) {
            std::fprintf(stderr, "zelbora-batch: %s\n", warning.toLocal8Bit().constData());
        }
        const auto gui = line.plotPath ? StartOffscreenGui() : nullptr;
        if (line.saveSetupPath) {
            return saveSetupJob(line, plan);
        }
        return line.varied.empty() ? runJob(line, plan) : RunSweepJob(line, plan);
    } catch (const BadInput& bad) {
        std::fprintf(stderr, "zelbora-batch: %s\n", bad.message().toLocal8Bit().constData());
        return 2;
    }
}

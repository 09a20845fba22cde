#pragma once

#include "batch_plan.h"
#include "sweep_grid.h"

#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace zelbora::batch {

// The runner's arguments as given, checked but not yet merged with a scenario.
struct CommandLine
{
    bool help = false;
    bool version = false;
    std::optional<std::int64_t> passes;
    std::vector<Change> initial;
    std::vector<TimedChange> timed;
    std::optional<QString> scenarioPath;
    std::optional<QString> outputPath; // none for standard output
    bool csv = true;
    std::optional<QString> metricsPath; // none for no metrics, "-" for standard output
    std::vector<VariedSetting> varied;  // a sweep when not empty
    std::optional<int> jobs;
    std::optional<QString> plotPath;
    std::optional<QSize> plotSize;        // 1200x700 when not given
    std::optional<QString> plotMetric;    // IAE when not given
    std::optional<QString> saveSetupPath; // writes the setup instead of running
    std::optional<TuningRequest> tune;
    QString tuneArgument;                // as given, to name it in messages
    std::optional<QString> analysisPath; // "-" for standard output
    std::optional<QString> tuningPath;   // "-" for standard output
};

// Reads the arguments after the program name. Options take their value as the
// next argument or after '=' (--passes=10). Throws BadInput naming the
// argument for an unknown option, a missing or malformed value, an unknown
// setting or action, an unknown tuning rule or time constant, an option given
// twice, --output with --no-csv, --tuning without --tune, two outputs sent to
// one file, or a sweep or plot it cannot make.
CommandLine ParseCommandLine(const QStringList& arguments);

// The plan the arguments describe: the scenario's, if one is given, with the
// command line's pass count in place of its own and the command line's
// changes after its own, their numbers written in the scenario's locale.
// Throws BadInput for a scenario it cannot use.
BatchPlan PlanFor(const CommandLine& commandLine);

// A warning for each setting of the command line (--set, --at, a --vary
// value) whose field does not take its text, read in locale: a text that is
// not a number, or an integral time of zero. The run goes on with the value
// the field keeps, as the dialog's field does when it turns red; without the
// warning a run, or a sweep's row, would show a number it never used.
QStringList RefusedSettings(const CommandLine& commandLine, const QLocale& locale);

} // namespace zelbora::batch

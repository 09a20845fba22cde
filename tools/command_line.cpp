#include "command_line.h"

#include "analysis_table.h"
#include "bad_input.h"
#include "batch_run.h"
#include "number_text.h"
#include "plot_options.h"
#include "scenario_file.h"
#include "setting_names.h"
#include "simulation_state.h"
#include "sweep_run.h"
#include "tuning_rule.h"

#include <QFileInfo>
#include <charconv>

namespace zelbora::batch {
namespace {

// A pass count or pass number: decimal digits only, up to MaxPasses.
std::optional<std::int64_t> readCount(const QString& text)
{
    const QByteArray digits = text.toLatin1();
    std::uint64_t value = 0;
    const char* end = digits.constData() + digits.size();
    const auto [last, error] = std::from_chars(digits.constData(), end, value);
    if (digits.isEmpty() || error != std::errc() || last != end || value > MaxPasses) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

class ArgumentReader
{
public:
    explicit ArgumentReader(const QStringList& arguments) : arguments_(arguments) {}

    bool atEnd() const { return next_ >= arguments_.size(); }

    // The next argument, split into an option and the value it carries
    // after '='.
    void take()
    {
        current_ = arguments_[next_++];
        inlineValue_.reset();
        if (current_.startsWith(QLatin1String("--"))) {
            const auto equals = current_.indexOf(QLatin1Char('='));
            if (equals > 0) {
                inlineValue_ = current_.mid(equals + 1);
                current_.truncate(equals);
            }
        }
    }

    const QString& option() const { return current_; }

    QString value()
    {
        if (inlineValue_) {
            return *inlineValue_;
        }
        if (atEnd()) {
            throw BadInput(QStringLiteral("%1: missing value").arg(current_));
        }
        return arguments_[next_++];
    }

    void expectNoValue() const
    {
        if (inlineValue_) {
            throw BadInput(QStringLiteral("%1: takes no value").arg(current_));
        }
    }

private:
    const QStringList& arguments_;
    qsizetype next_ = 0;
    QString current_;
    std::optional<QString> inlineValue_;
};

template <typename T> void setOnce(std::optional<T>& target, const QString& option, const T& value)
{
    if (target) {
        throw BadInput(QStringLiteral("%1: given more than once").arg(option));
    }
    target = value;
}

int parseJobs(const QString& text)
{
    const QByteArray digits = text.toLatin1();
    const char* end = digits.constData() + digits.size();
    int jobs = 0;
    const auto [last, error] = std::from_chars(digits.constData(), end, jobs);
    if (digits.isEmpty() || error != std::errc() || last != end || jobs < 1 || jobs > MaxJobs) {
        throw BadInput(QStringLiteral("--jobs %1: expected a whole number from 1 to %2")
                           .arg(text)
                           .arg(MaxJobs));
    }
    return jobs;
}

TimedChange parseTimedChange(const QString& argument)
{
    const auto colon = argument.indexOf(QLatin1Char(':'));
    const auto pass = readCount(argument.left(colon));
    if (colon < 0 || !pass) {
        throw BadInput(QStringLiteral("expected K:NAME=TEXT or K:ACTION with K a pass number "
                                      "from 0, not '%1'")
                           .arg(argument));
    }
    // The caller names the argument in the message.
    Checked<Change> change = ParseChange(argument.mid(colon + 1));
    if (!change) {
        throw BadInput(change.error());
    }
    return {*pass, std::move(change).value()};
}

// Why the setting's field does not take its text, or nothing when it does:
// the text is committed to a state of its own, as the run would commit it.
std::optional<QString> refusal(const Setting& given, const QLocale& locale)
{
    const Setting setting = InPlanLocale(given, locale);
    SimulationState scratch;
    if (CommitField(scratch, setting.field, setting.text, locale)) {
        return std::nullopt;
    }
    const QString name = QLatin1String(SpecOf(setting.field).name);
    return ReadNumber(setting.text, locale)
               ? QStringLiteral("%1 refuses 0 and keeps the value it had").arg(name)
               : QStringLiteral("not a number; %1 keeps the value it had").arg(name);
}

QString settingText(const Setting& setting)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(SpecOf(setting.field).name), setting.text);
}

// RULE or RULE:tc=X, X a number of time units, 0 or more, for SIMC's rules.
TuningRequest parseTune(const QString& argument)
{
    const auto colon = argument.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? argument : argument.left(colon);
    const auto rule = RuleNamed(name);
    if (!rule) {
        QStringList names;
        for (const RuleSpec& spec : Rules) {
            names << QLatin1String(spec.name);
        }
        throw BadInput(QStringLiteral("--tune %1: expected a rule, one of %2")
                           .arg(argument, names.join(QStringLiteral(", "))));
    }
    TuningRequest request{*rule, std::nullopt};
    if (colon < 0) {
        return request;
    }
    const QString option = argument.mid(colon + 1);
    if (*rule != TuningRule::SimcPi && *rule != TuningRule::SimcPid) {
        throw BadInput(
            QStringLiteral("--tune %1: only simc-pi and simc-pid take tc").arg(argument));
    }
    const auto tauC =
        option.startsWith(QLatin1String("tc=")) ? ReadFiniteNumber(option.mid(3)) : std::nullopt;
    if (!tauC || *tauC < 0) {
        throw BadInput(
            QStringLiteral("--tune %1: expected tc=X with X a number of 0 or more").arg(argument));
    }
    request.tauC = tauC;
    return request;
}

bool sameFile(const QString& a, const QString& b)
{
    return a != QLatin1String("-") && b != QLatin1String("-") &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

void checkPlot(const CommandLine& line, const QString& path)
{
    if (!PlotFormatFor(path)) {
        throw BadInput(
            QStringLiteral("--plot %1: expected a file name ending in .png or .svg").arg(path));
    }
    if ((line.metricsPath && sameFile(path, *line.metricsPath)) ||
        (line.csv && line.outputPath && sameFile(path, *line.outputPath))) {
        throw BadInput(QStringLiteral("--plot %1: the same file as another output").arg(path));
    }
    if (line.varied.size() > 2) {
        throw BadInput(QStringLiteral("--plot %1: a sweep's figure draws at most two varied "
                                      "settings, not %2")
                           .arg(path)
                           .arg(line.varied.size()));
    }
    // A stability map draws cells, not lines, and takes any number.
    const bool map = line.plotMetric && FindAnalysisFigure(*line.plotMetric) != nullptr;
    if (!map && line.varied.size() == 2 &&
        line.varied[1].values.size() > std::size_t(MaxPlotLines)) {
        throw BadInput(QStringLiteral("--vary %1: %2 lines in one figure, more than %3")
                           .arg(line.varied[1].argument)
                           .arg(line.varied[1].values.size())
                           .arg(MaxPlotLines));
    }
}

// Refuses what a sweep or a plot cannot do: per-pass rows in a sweep, a
// picture file that is another output or has neither suffix, or a sweep's
// figure of more than two varied settings or of more than MaxPlotLines lines.
void checkSweepAndPlot(const CommandLine& line)
{
    if (!line.varied.empty()) {
        // Refuses a grid too large before anything else happens.
        const Checked<SweepGrid> grid = SweepGrid::Make(line.varied);
        if (!grid) {
            throw BadInput(QStringLiteral("--vary %1").arg(grid.error()));
        }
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

// Refuses --tuning without --tune or in a sweep, the analysis of a sweep on
// standard output beside its metrics, and either written over another output.
void checkAnalysisAndTuning(const CommandLine& line)
{
    if (line.tuningPath && !line.tune) {
        throw BadInput(QStringLiteral("--tuning %1: no --tune to report").arg(*line.tuningPath));
    }
    if (line.tuningPath && !line.varied.empty()) {
        throw BadInput(QStringLiteral("--tuning %1: a sweep tunes each run; its tables say where "
                                      "the rule does not apply")
                           .arg(*line.tuningPath));
    }
    if (line.analysisPath && !line.varied.empty() && *line.analysisPath == QLatin1String("-") &&
        line.metricsPath.value_or(QStringLiteral("-")) == QLatin1String("-")) {
        throw BadInput(QStringLiteral("--analysis -: the sweep's metrics go to standard output; "
                                      "give --metrics FILE"));
    }
    const std::pair<const char*, std::optional<QString>> outputs[] = {
        {"--output", line.csv ? line.outputPath : std::nullopt},
        {"--metrics", line.metricsPath},
        {"--plot", line.plotPath},
        {"--analysis", line.analysisPath},
        {"--tuning", line.tuningPath},
    };
    // A device such as /dev/null takes any number of outputs.
    const auto device = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() && !info.isFile() && !info.isDir();
    };
    for (std::size_t k = 3; k < std::size(outputs); ++k) {
        for (std::size_t other = 0; other < k && outputs[k].second; ++other) {
            if (outputs[other].second && !device(*outputs[k].second) &&
                sameFile(*outputs[k].second, *outputs[other].second)) {
                throw BadInput(QStringLiteral("%1 %2: the same file as %3")
                                   .arg(QLatin1String(outputs[k].first), *outputs[k].second,
                                        QLatin1String(outputs[other].first)));
            }
        }
    }
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        reader.take();
        const QString option = reader.option();
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            line.help = true;
            return line;
        }
        if (option == QLatin1String("--version")) {
            reader.expectNoValue();
            line.version = true;
            return line;
        }
        if (option == QLatin1String("--passes")) {
            const QString value = reader.value();
            const auto passes = readCount(value);
            if (!passes) {
                throw BadInput(
                    QStringLiteral("--passes %1: expected a whole number of passes from 0")
                        .arg(value));
            }
            if (line.passes) {
                throw BadInput(QStringLiteral("--passes: given more than once"));
            }
            line.passes = passes;
        } else if (option == QLatin1String("--set")) {
            const QString value = reader.value();
            const auto equals = value.indexOf(QLatin1Char('='));
            const QString given = QStringLiteral("--set %1").arg(value);
            if (equals < 0) {
                throw BadInput(QStringLiteral("%1: expected NAME=TEXT").arg(given));
            }
            line.initial.push_back(
                TakeChecked(ParseSetting(value.left(equals), value.mid(equals + 1)), given));
        } else if (option == QLatin1String("--at")) {
            const QString value = reader.value();
            try {
                line.timed.push_back(parseTimedChange(value));
            } catch (const BadInput& bad) {
                throw BadInput(QStringLiteral("--at %1: %2").arg(value, bad.message()));
            }
        } else if (option == QLatin1String("--scenario")) {
            setOnce(line.scenarioPath, option, reader.value());
        } else if (option == QLatin1String("--output")) {
            setOnce(line.outputPath, option, reader.value());
        } else if (option == QLatin1String("--metrics")) {
            setOnce(line.metricsPath, option, reader.value());
        } else if (option == QLatin1String("--vary")) {
            const QString value = reader.value();
            line.varied.push_back(
                TakeChecked(ParseVary(value), QStringLiteral("--vary %1").arg(value)));
        } else if (option == QLatin1String("--jobs")) {
            setOnce(line.jobs, option, parseJobs(reader.value()));
        } else if (option == QLatin1String("--plot")) {
            setOnce(line.plotPath, option, reader.value());
        } else if (option == QLatin1String("--plot-size")) {
            setOnce(line.plotSize, option, ParsePlotSize(reader.value()));
        } else if (option == QLatin1String("--plot-metric")) {
            setOnce(line.plotMetric, option, CheckedPlotMetric(reader.value()));
        } else if (option == QLatin1String("--save-setup")) {
            setOnce(line.saveSetupPath, option, reader.value());
        } else if (option == QLatin1String("--tune")) {
            const QString value = reader.value();
            setOnce(line.tune, option, parseTune(value));
            line.tuneArgument = value;
        } else if (option == QLatin1String("--analysis")) {
            setOnce(line.analysisPath, option, reader.value());
        } else if (option == QLatin1String("--tuning")) {
            setOnce(line.tuningPath, option, reader.value());
        } else if (option == QLatin1String("--no-csv")) {
            reader.expectNoValue();
            line.csv = false;
        } else if (option.startsWith(QLatin1Char('-')) && option != QLatin1String("-")) {
            throw BadInput(QStringLiteral("%1: unknown option (see --help)").arg(option));
        } else {
            throw BadInput(QStringLiteral("%1: unexpected argument (see --help)").arg(option));
        }
    }
    if (line.outputPath && !line.csv) {
        throw BadInput(
            QStringLiteral("--output %1: no rows to write with --no-csv").arg(*line.outputPath));
    }
    if (line.csv && line.outputPath && line.metricsPath &&
        sameFile(*line.outputPath, *line.metricsPath)) {
        throw BadInput(
            QStringLiteral("--metrics %1: the same file as --output").arg(*line.metricsPath));
    }
    checkSweepAndPlot(line);
    checkAnalysisAndTuning(line);
    if (line.saveSetupPath && (!line.varied.empty() || !line.timed.empty())) {
        throw BadInput(QStringLiteral("--save-setup %1: a setup holds settings only, not --vary or "
                                      "--at")
                           .arg(*line.saveSetupPath));
    }
    return line;
}

BatchPlan PlanFor(const CommandLine& line)
{
    BatchPlan plan;
    if (line.scenarioPath) {
        if (line.scenarioPath->isEmpty()) {
            throw BadInput(QStringLiteral("--scenario: no file name"));
        }
        plan = TakeChecked(ReadScenario(*line.scenarioPath), QStringLiteral("--scenario"));
    }
    if (line.passes) {
        plan.passes = *line.passes;
    }
    // The command line's numbers are written in the C locale; a scenario's
    // settings are read in its own.
    const QLocale locale = PlanLocale(plan);
    const auto inPlanLocale = [&](Change change) {
        if (const auto* setting = std::get_if<Setting>(&change)) {
            change = InPlanLocale(*setting, locale);
        }
        return change;
    };
    for (const Change& change : line.initial) {
        plan.initial.push_back(inPlanLocale(change));
    }
    for (const TimedChange& timed : line.timed) {
        plan.timed.push_back({timed.pass, inPlanLocale(timed.change)});
    }
    plan.tuning = line.tune;
    return plan;
}

QStringList RefusedSettings(const CommandLine& line, const QLocale& locale)
{
    QStringList warnings;
    const auto check = [&](const Change& change, const QString& option) {
        if (const auto* setting = std::get_if<Setting>(&change)) {
            if (const auto why = refusal(*setting, locale)) {
                warnings << QStringLiteral("%1%2: %3").arg(option, settingText(*setting), *why);
            }
        }
    };
    for (const Change& change : line.initial) {
        check(change, QStringLiteral("--set "));
    }
    for (const TimedChange& timed : line.timed) {
        check(timed.change, QStringLiteral("--at %1:").arg(timed.pass));
    }
    for (const VariedSetting& varied : line.varied) {
        for (const Setting& value : varied.values) {
            check(value, QStringLiteral("--vary %1: ").arg(varied.argument));
        }
    }
    return warnings;
}

} // namespace zelbora::batch

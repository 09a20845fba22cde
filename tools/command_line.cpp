#include "command_line.h"

#include "bad_input.h"
#include "plot_options.h"
#include "scenario_file.h"
#include "setting_names.h"
#include "sweep_run.h"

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

TimedChange parseTimedChange(const QString& argument)
{
    const auto colon = argument.indexOf(QLatin1Char(':'));
    const auto pass = readCount(argument.left(colon));
    if (colon < 0 || !pass) {
        throw BadInput(QStringLiteral("expected K:NAME=TEXT or K:ACTION with K a pass number "
                                      "from 0, not '%1'")
                           .arg(argument));
    }
    return {*pass, ParseChange(argument.mid(colon + 1))};
}

bool sameFile(const QString& a, const QString& b)
{
    return a != QLatin1String("-") && b != QLatin1String("-") &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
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
            try {
                if (equals < 0) {
                    throw BadInput(QStringLiteral("expected NAME=TEXT"));
                }
                line.initial.push_back(ParseSetting(value.left(equals), value.mid(equals + 1)));
            } catch (const BadInput& bad) {
                throw BadInput(QStringLiteral("--set %1: %2").arg(value, bad.message()));
            }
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
            try {
                line.varied.push_back(ParseVary(value));
            } catch (const BadInput& bad) {
                throw BadInput(QStringLiteral("--vary %1: %2").arg(value, bad.message()));
            }
        } else if (option == QLatin1String("--jobs")) {
            setOnce(line.jobs, option, ParseJobs(reader.value()));
        } else if (option == QLatin1String("--plot")) {
            setOnce(line.plotPath, option, reader.value());
        } else if (option == QLatin1String("--plot-size")) {
            setOnce(line.plotSize, option, ParsePlotSize(reader.value()));
        } else if (option == QLatin1String("--plot-metric")) {
            setOnce(line.plotMetric, option, CheckedPlotMetric(reader.value()));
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
    CheckSweepAndPlot(line);
    return line;
}

BatchPlan PlanFor(const CommandLine& line)
{
    BatchPlan plan;
    if (line.scenarioPath) {
        plan = ReadScenario(*line.scenarioPath);
    }
    if (line.passes) {
        plan.passes = *line.passes;
    }
    plan.initial.insert(plan.initial.end(), line.initial.begin(), line.initial.end());
    plan.timed.insert(plan.timed.end(), line.timed.begin(), line.timed.end());
    return plan;
}

} // namespace zelbora::batch

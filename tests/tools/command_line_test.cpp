#include "bad_input.h"
#include "batch_program.h"
#include "command_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelbora::batch;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

struct BadArguments
{
    const char* name;
    QStringList arguments;
    const char* named; // what the message must name
};

class BadArgumentsTest : public testing::TestWithParam<BadArguments>
{};

// Every refusal: status 2, one line naming the argument, and no file in the
// output folder, neither the outputs nor a temporary file.
TEST_P(BadArgumentsTest, ExitWithStatusTwoAndWriteNothing)
{
    QTemporaryDir outputs;
    QTemporaryDir inputs;
    writeFile(inputs.filePath("broken.json"), "{\"passes\": 10,");
    writeFile(inputs.filePath("unknown.json"), "{\"set\": {\"Kp\": \"-2\"}, \"step\": 1}");
    QStringList arguments;
    for (const QString& argument : GetParam().arguments) {
        arguments << QString(argument).replace("INPUTS", inputs.path());
    }
    const BatchOutcome outcome =
        RunBatchProgram(arguments + QStringList{"--output", outputs.filePath("rows.csv"),
                                                "--metrics", outputs.filePath("metrics.json")});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.out.isEmpty());
    ASSERT_EQ(Lines(outcome.err).size(), 1) << outcome.err.constData();
    EXPECT_TRUE(outcome.err.startsWith("zelbora-batch: ")) << outcome.err.constData();
    EXPECT_TRUE(outcome.err.contains(GetParam().named)) << outcome.err.constData();
    EXPECT_TRUE(QDir(outputs.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadArgumentsTest,
    testing::Values(
        BadArguments{"UnknownName", {"--set", "gain=2"}, "--set gain=2"},
        BadArguments{"NameInOtherCase", {"--set", "kp=2"}, "--set kp=2"},
        BadArguments{"SetWithoutText", {"--set", "Kp"}, "--set Kp"},
        BadArguments{"UnknownTimedName", {"--at", "5:gain=2"}, "--at 5:gain=2"},
        BadArguments{"UnknownAction", {"--at", "5:restart"}, "--at 5:restart"},
        BadArguments{"TimedChangeNamedOnce",
                     {"--at", "7:restart"},
                     "zelbora-batch: --at 7:restart: unknown action"},
        BadArguments{"MalformedK", {"--at", "1x:Kp=2"}, "--at 1x:Kp=2"},
        BadArguments{"NegativeK", {"--at", "-1:reset"}, "--at -1:reset"},
        BadArguments{"MissingK", {"--at", "reset"}, "--at reset"},
        BadArguments{"NegativeN", {"--passes", "-5"}, "--passes -5"},
        BadArguments{"NonNumericN", {"--passes", "ten"}, "--passes ten"},
        BadArguments{"FractionalN", {"--passes", "1.5"}, "--passes 1.5"},
        BadArguments{"HugeN", {"--passes", "99999999999999999999"}, "--passes"},
        BadArguments{"MissingN", {"--passes"}, "--passes"},
        BadArguments{"UnknownOption", {"--speed", "3"}, "--speed"},
        BadArguments{"StrayArgument", {"run"}, "run"},
        BadArguments{"VersionWithValue", {"--version=2"}, "--version"},
        BadArguments{"SwitchValue", {"--set", "P=yes"}, "--set P=yes"},
        BadArguments{"ControllerValue", {"--set", "controller=-1"}, "--set controller=-1"},
        BadArguments{"OrderValue", {"--set", "order=3"}, "--set order=3"},
        BadArguments{"KindValue", {"--at", "9:disturbance=square"}, "--at 9:disturbance=square"},
        BadArguments{"MissingScenario", {"--scenario", "INPUTS/none.json"}, "none.json"},
        BadArguments{"MalformedScenario", {"--scenario", "INPUTS/broken.json"}, "broken.json"},
        BadArguments{"ScenarioMember", {"--scenario", "INPUTS/unknown.json"}, "step"},
        BadArguments{"ScenarioGivenTwice",
                     {"--scenario", "INPUTS/x.json", "--scenario", "INPUTS/y.json"},
                     "--scenario"},
        BadArguments{"VaryZeroStep", {"--vary", "Kp=1:2:0"}, "--vary Kp=1:2:0"},
        BadArguments{"VaryStepAwayFromTo", {"--vary", "Kp=-0.5:-3:0.1"}, "--vary Kp=-0.5:-3:0.1"},
        BadArguments{"VaryTinyStep", {"--vary", "Kp=0:1:1e-6"}, "--vary Kp=0:1:1e-6"},
        BadArguments{"VaryHugeSpan", {"--vary", "Kp=-1e308:1e308:1"}, "--vary Kp=-1e308:1e308:1"},
        BadArguments{"VaryOverflowingValue",
                     {"--vary", "Kp=-1e308:1e308:1e305"},
                     "--vary Kp=-1e308:1e308:1e305"},
        BadArguments{"VaryGridTooLarge",
                     {"--vary", "Kp=1:400:1", "--vary", "Ti=1:300:1"},
                     "--vary Ti=1:300:1"},
        BadArguments{"VaryMalformedRange", {"--vary", "Kp=1:x:1"}, "--vary Kp=1:x:1"},
        BadArguments{"VaryInfiniteEnd", {"--vary", "Kp=1:inf:1"}, "--vary Kp=1:inf:1"},
        BadArguments{"VaryUnknownName", {"--vary", "gain=1,2"}, "--vary gain=1,2"},
        BadArguments{"VarySwitchAsRange", {"--vary", "P=0:1:1"}, "--vary P=0:1:1"},
        BadArguments{"VaryKindValue", {"--vary", "disturbance=step,square"}, "square"},
        BadArguments{"VaryEmptyEntry", {"--vary", "Kp=1,,2"}, "--vary Kp=1,,2"},
        BadArguments{"VaryFieldTwice",
                     {"--vary", "duration=1,2", "--vary", "frequency=3"},
                     "--vary frequency=3"},
        BadArguments{"VaryWithRows", {"--vary", "Kp=1,2"}, "--output"},
        BadArguments{"ZeroJobs", {"--jobs", "0"}, "--jobs 0"},
        BadArguments{"JobsGivenTwice", {"--jobs", "2", "--jobs", "2"}, "--jobs"},
        BadArguments{"PlotSuffix", {"--plot", "figure.gif"}, "--plot figure.gif"},
        BadArguments{"PlotSizeTooSmall", {"--plot", "f.png", "--plot-size", "12x7"}, "12x7"},
        BadArguments{"PlotSizeMalformed", {"--plot", "f.png", "--plot-size", "800"}, "800"},
        BadArguments{"PlotUnwritable", {"--plot", "INPUTS/missing/f.png"}, "missing/f.png"},
        BadArguments{"PlotMetric", {"--plot-metric", "overshoot"}, "--plot-metric overshoot"},
        BadArguments{"PlotThreeVaried",
                     {"--plot", "f.svg", "--vary", "Kp=1,2", "--vary", "Ti=1,2", "--vary", "Td=1"},
                     "--plot f.svg"},
        BadArguments{"TuneUnknownRule", {"--tune", "zn-pd"}, "--tune zn-pd"},
        BadArguments{"TuneTimeConstantOfOtherRule", {"--tune", "zn-pi:tc=1"}, "--tune zn-pi:tc=1"},
        BadArguments{
            "TuneTimeConstantNotPositive", {"--tune", "simc-pi:tc=-1"}, "--tune simc-pi:tc=-1"},
        BadArguments{"TuningWithoutTune", {"--tuning", "INPUTS/t.json"}, "--tuning"},
        BadArguments{"TuneZeroProcessGain", {"--set", "K2=0", "--tune", "zn-p"}, "--tune zn-p"},
        BadArguments{"TuneComplexRoots",
                     {"--set", "order=2", "--set", "a1=10", "--set", "a2=1", "--tune", "simc-pid"},
                     "--tune simc-pid"},
        BadArguments{"PlotTooManyLines",
                     {"--plot", "f.png", "--vary", "Kp=1,2", "--vary", "Ti=1:11:1"},
                     "--vary Ti=1:11:1"}),
    [](const testing::TestParamInfo<BadArguments>& info) { return info.param.name; });

TEST(CommandLine, OutputWithNoCsvIsRefused)
{
    QTemporaryDir outputs;
    const BatchOutcome outcome =
        RunBatchProgram({"--no-csv", "--output", outputs.filePath("rows.csv")});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(QDir(outputs.path()).isEmpty());
}

TEST(CommandLine, UnwritableOutputLeavesExistingFilesIntact)
{
    QTemporaryDir dir;
    const QString rows = dir.filePath("rows.csv");
    const QString metrics = dir.filePath("metrics.json");
    writeFile(rows, "earlier rows\n");
    writeFile(metrics, "earlier metrics\n");

    const BatchOutcome blockedMetrics =
        RunBatchProgram({"--output", rows, "--metrics", dir.filePath("missing/metrics.json")});
    EXPECT_EQ(blockedMetrics.exitCode, 2);
    EXPECT_TRUE(blockedMetrics.err.contains("missing/metrics.json"));
    // A path whose folder is a file cannot be written either.
    const BatchOutcome blockedRows =
        RunBatchProgram({"--output", rows + "/rows.csv", "--metrics", metrics});
    EXPECT_EQ(blockedRows.exitCode, 2);
    EXPECT_TRUE(blockedRows.err.contains("rows.csv/rows.csv"));

    EXPECT_EQ(readAll(rows), "earlier rows\n");
    EXPECT_EQ(readAll(metrics), "earlier metrics\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(CommandLine, SuccessfulRunReplacesFilesWhole)
{
    QTemporaryDir dir;
    const QString rows = dir.filePath("rows.csv");
    writeFile(rows, QByteArray(100000, 'x'));
    const BatchOutcome outcome = RunBatchProgram({"--passes", "2", "--output", rows});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(readAll(rows), "pass,t,x1,x2,y,P,I,D\n0,0,1,0,0,0,0,0\n1,0.1,1,0,0,0,0,0\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

struct Replaced
{
    const char* name;
    QFile::Permissions permissions; // of the file the run replaces
    bool throughLink;               // the output named by a symbolic link to it
};

using ReplacedFileTest = testing::TestWithParam<Replaced>;

// A replaced file keeps its permissions, and a link stays a link to the
// file it led to, which receives the rows.
TEST_P(ReplacedFileTest, KeepsItsPermissionsAndItsLinks)
{
    QTemporaryDir dir;
    const QString rows = dir.filePath("rows.csv");
    writeFile(rows, "earlier rows\n");
    ASSERT_TRUE(QFile::setPermissions(rows, GetParam().permissions));
    const QString named = GetParam().throughLink ? dir.filePath("link.csv") : rows;
    if (GetParam().throughLink) {
        ASSERT_TRUE(QFile::link(rows, named));
    }
    const BatchOutcome outcome = RunBatchProgram({"--passes", "1", "--output", named});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.constData();
    EXPECT_EQ(readAll(rows), "pass,t,x1,x2,y,P,I,D\n0,0,1,0,0,0,0,0\n");
    EXPECT_EQ(QFile::permissions(rows), GetParam().permissions);
    EXPECT_EQ(QFileInfo(named).isSymLink(), GetParam().throughLink);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
              GetParam().throughLink ? 2 : 1);
}

constexpr QFile::Permissions ownerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ReplacedFileTest,
    testing::Values(Replaced{"OwnerOnly", ownerOnly, false},
                    Replaced{"ThroughLink", ownerOnly | QFile::ReadGroup | QFile::ReadOther, true}),
    [](const testing::TestParamInfo<Replaced>& info) { return info.param.name; });

TEST(CommandLine, VersionIsTheProjectVersion)
{
    const BatchOutcome outcome = RunBatchProgram({"--version"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, QByteArray("zelbora-batch ") + ZELBORA_VERSION + "\n");
}

TEST(CommandLine, HelpNamesEveryFieldAndStatesMetricDefinitions)
{
    const BatchOutcome outcome = RunBatchProgram({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    for (const char* term : {"IAE", "ISE", "ITAE", "peakError", "finalError", "travel", "--vary",
                             "--jobs", "--plot", "--plot-size", "--plot-metric"}) {
        EXPECT_TRUE(outcome.out.contains(term)) << term;
    }
    for (const zelbora::FieldSpec& spec : zelbora::Fields) {
        const QByteArray line = QByteArray("\n  ") + spec.name;
        EXPECT_TRUE(outcome.out.contains(line + ' ') || outcome.out.contains(line + ','))
            << spec.name;
    }
}

TEST(CommandLine, OptionsTakeValuesAfterEqualsSign)
{
    const CommandLine line =
        ParseCommandLine({"--passes=12", "--set=Kp=-3", "--no-csv", "--tune=simc-pi:tc=0"});
    EXPECT_EQ(line.passes, 12);
    EXPECT_EQ(line.tune.value().tauC, 0.0); // the tightest closed loop SIMC allows
    ASSERT_EQ(line.initial.size(), 1u);
    EXPECT_EQ(std::get<Setting>(line.initial[0]).text, "-3");
    EXPECT_FALSE(line.csv);
}

TEST(CommandLine, TimedTextKeepsColonsAndEqualsSigns)
{
    const CommandLine line = ParseCommandLine({"--at", "7:intensity=a:b=c", "--at", "0:Kp="});
    ASSERT_EQ(line.timed.size(), 2u);
    EXPECT_EQ(line.timed[0].pass, 7);
    const auto& first = std::get<Setting>(line.timed[0].change);
    EXPECT_EQ(first.field, Field::Intensity);
    EXPECT_EQ(first.text, "a:b=c");
    EXPECT_EQ(std::get<Setting>(line.timed[1].change).text, "");
}

TEST(CommandLine, RowsAndMetricsInOneFileAreRefused)
{
    EXPECT_THROW(ParseCommandLine({"--output", "a.csv", "--metrics", "./a.csv"}), BadInput);
}

TEST(CommandLine, CommandLineAppliesAfterScenario)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.json");
    writeFile(path,
              R"({"passes": 50, "set": {"Kp": "-2"}, "at": [{"pass": 5, "action": "reset"}]})");
    const BatchPlan plan = PlanFor(ParseCommandLine(
        {"--set", "Kp=-4", "--at", "5:integral-reset", "--scenario", path, "--passes", "9"}));
    EXPECT_EQ(plan.passes, 9);
    ASSERT_EQ(plan.initial.size(), 2u);
    EXPECT_EQ(std::get<Setting>(plan.initial[0]).text, "-2");
    EXPECT_EQ(std::get<Setting>(plan.initial[1]).text, "-4");
    ASSERT_EQ(plan.timed.size(), 2u);
    EXPECT_EQ(std::get<Action>(plan.timed[0].change), Action::Reset);
    EXPECT_EQ(std::get<Action>(plan.timed[1].change), Action::IntegralReset);
}

} // namespace

// zelbora-batch driven through its command line, its rows checked against
// the loop driven directly.
#include "batch_program.h"
#include "gauge_panel.h"
#include "pi_loop.h"
#include "simulation_pass.h"
#include "simulation_state.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace zelbora;

namespace {

using Row = std::array<double, 8>;

// The changes a scripted run makes just before a pass, written as direct
// changes to the state rather than through the runner's settings.
using Script = std::function<void(SimulationState&, int pass)>;

std::vector<Row> referenceRows(int passes, const Script& script)
{
    SimulationState s;
    NullGaugePanel gauges;
    std::vector<Row> rows;
    for (int pass = 0; pass < passes; ++pass) {
        script(s, pass);
        const double t = s.SimTime;
        const PassSignals p = PerformPass(s, gauges);
        rows.push_back({double(pass), t, p.x1, p.x2, p.y, s.PAction, s.IAction, s.DAction});
    }
    return rows;
}

std::vector<Row> parseRows(const QByteArray& csv)
{
    std::vector<Row> rows;
    const QList<QByteArray> lines = Lines(csv);
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QList<QByteArray> fields = lines[k].split(',');
        EXPECT_EQ(fields.size(), 8) << lines[k].constData();
        Row row{};
        for (qsizetype f = 0; f < fields.size() && f < 8; ++f) {
            const auto [end, error] = std::from_chars(
                fields[f].constData(), fields[f].constData() + fields[f].size(), row[f]);
            EXPECT_EQ(error, std::errc()) << fields[f].constData();
        }
        rows.push_back(row);
    }
    return rows;
}

struct ScriptedRun
{
    const char* name;
    QStringList arguments;
    int passes;
    Script script;
};

void turnOnPi(SimulationState& s)
{
    testing_support::SetUpPiLoop(s);
}

const QStringList piArguments = testing_support::PiLoopArguments;

class ScriptedRunTest : public testing::TestWithParam<ScriptedRun>
{};

TEST_P(ScriptedRunTest, RowsMatchTheLoopDrivenDirectly)
{
    const ScriptedRun& run = GetParam();
    const BatchOutcome outcome =
        RunBatchProgram(QStringList{"--passes", QString::number(run.passes)} + run.arguments);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.constData();
    EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.constData();
    const std::vector<Row> rows = parseRows(outcome.out);
    const std::vector<Row> expected = referenceRows(run.passes, run.script);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k], expected[k]) << "row " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runner, ScriptedRunTest,
    testing::Values(ScriptedRun{"SetPointStepAtFifteen",
                                piArguments +
                                    QStringList{"--set", "intensity=0", "--at", "150:setpoint=1"},
                                300,
                                [](SimulationState& s, int pass) {
                                    if (pass == 0) {
                                        turnOnPi(s);
                                        s.Intensity = 0.0;
                                    }
                                    if (pass == 150) {
                                        s.SetPoint = 1.0;
                                    }
                                }},
                    ScriptedRun{"OrderChangedMidRun",
                                {"--at", "50:order=1", "--at", "100:a1=0.5", "--at", "120:order=2"},
                                200,
                                [](SimulationState& s, int pass) {
                                    if (pass == 50) {
                                        s.SystemOrder = 1;
                                    }
                                    if (pass == 100) {
                                        s.a1 = 0.5;
                                    }
                                    if (pass == 120) {
                                        s.SystemOrder = 2;
                                    }
                                }},
                    ScriptedRun{"DeadTimeChangedMidRun",
                                {"--set", "order=1", "--set", "delay=0.3", "--at", "40:delay=0.7",
                                 "--at", "80:delay=25", "--at", "120:delay=0"},
                                150,
                                [](SimulationState& s, int pass) {
                                    if (pass == 0) {
                                        s.SystemOrder = 1;
                                        s.DelaySteps = 2;
                                    }
                                    if (pass == 40) {
                                        s.DelaySteps = 6;
                                    }
                                    if (pass == 80) {
                                        s.DelaySteps = 100;
                                    }
                                    if (pass == 120) {
                                        s.DelaySteps = 0;
                                    }
                                }},
                    ScriptedRun{"IntegralResetAndRestart",
                                piArguments + QStringList{"--at", "70:integral-reset", "--at",
                                                          "130:reset", "--at", "130:setpoint=0.5"},
                                250,
                                [](SimulationState& s, int pass) {
                                    if (pass == 0) {
                                        turnOnPi(s);
                                    }
                                    if (pass == 70) {
                                        s.IntegralSum = 0;
                                    }
                                    if (pass == 130) {
                                        ResetSimulation(s);
                                        s.SetPoint = 0.5;
                                    }
                                }},
                    ScriptedRun{"ExampleScenario",
                                {"--scenario", ZELBORA_EXAMPLES_DIR "/setpoint_step.json"},
                                300,
                                [](SimulationState& s, int pass) {
                                    if (pass == 0) {
                                        turnOnPi(s);
                                        s.Intensity = 0.0;
                                    }
                                    if (pass == 150) {
                                        s.SetPoint = 1.0;
                                    }
                                }}),
    [](const testing::TestParamInfo<ScriptedRun>& info) { return info.param.name; });

TEST(Runner, RestartBringsTimeBackToZero)
{
    const BatchOutcome outcome =
        RunBatchProgram({"--passes", "8", "--at", "5:reset", "--at", "5:integral-reset"});
    const std::vector<Row> rows = parseRows(outcome.out);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[4][1], 0.4);
    // From the restart on, the open loop repeats its first passes.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(std::vector(rows[5 + k].begin() + 1, rows[5 + k].end()),
                  std::vector(rows[k].begin() + 1, rows[k].end()))
            << k;
    }
}

TEST(Runner, CsvHasHeaderAndShortestNumbers)
{
    const BatchOutcome outcome = RunBatchProgram({"--passes", "5"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "pass,t,x1,x2,y,P,I,D\n"
                           "0,0,1,0,0,0,0,0\n"
                           "1,0.1,1,0,0,0,0,0\n"
                           "2,0.2,1,0,0.010000000000000002,0,0,0\n"
                           "3,0.30000000000000004,1,0,0.026000000000000002,0,0,0\n"
                           "4,0.4,1,0,0.045500000000000006,0,0,0\n");
}

TEST(Runner, DefaultRunHasThousandPasses)
{
    const BatchOutcome outcome = RunBatchProgram({});
    EXPECT_EQ(Lines(outcome.out).size(), 1001);
}

TEST(Runner, MetricsFollowTheirDefinitions)
{
    QTemporaryDir dir;
    const QString csvPath = dir.filePath("rows.csv");
    const QString metricsPath = dir.filePath("metrics.json");
    const BatchOutcome outcome = RunBatchProgram(
        {"--passes", "4", "--set", "controller=on", "--set", "P=on", "--set", "setpoint=1", "--set",
         "intensity=0", "--output", csvPath, "--metrics", metricsPath});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.constData();
    QFile csvFile(csvPath);
    QFile metricsFile(metricsPath);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly) && metricsFile.open(QIODevice::ReadOnly));
    const std::vector<Row> rows = parseRows(csvFile.readAll());
    const QJsonObject metrics = QJsonDocument::fromJson(metricsFile.readAll()).object();
    ASSERT_EQ(rows.size(), 4u);

    // The proportional action alone: x2 = 1 - y of the previous pass; y
    // follows one step late through the rate, so the first two errors are 1.
    const double y2 = rows[2][4];
    const double y3 = rows[3][4];
    EXPECT_EQ(y2, 0.010000000000000002);
    const double e[] = {1.0, 1.0, 1 - y2, 1 - y3};
    const double time[] = {0.1, 0.2, 0.30000000000000004, 0.4};
    double iae = 0;
    double ise = 0;
    double itae = 0;
    for (int k = 0; k < 4; ++k) {
        iae = iae + std::fabs(e[k]) * 0.1;
        ise = ise + (e[k] * e[k]) * 0.1;
        itae = itae + (time[k] * std::fabs(e[k])) * 0.1;
    }
    EXPECT_EQ(metrics["passes"].toDouble(), 4);
    EXPECT_EQ(metrics["IAE"].toDouble(), iae);
    EXPECT_EQ(metrics["ISE"].toDouble(), ise);
    EXPECT_EQ(metrics["ITAE"].toDouble(), itae);
    EXPECT_EQ(metrics["peakError"].toDouble(), 1.0);
    EXPECT_EQ(metrics["peakTime"].toDouble(), 0.1);
    EXPECT_EQ(metrics["finalError"].toDouble(), 1 - y3);
    // x2: 1, 1, 1, then 1 - y2; the first move is from rest.
    EXPECT_EQ(metrics["travel"].toDouble(), 1 + std::fabs((1 - y2) - 1));
    EXPECT_EQ(metrics["finite"].toBool(false), true);
}

struct NonFiniteCase
{
    const char* name;
    QStringList arguments;
    const char* message;
};

class NonFiniteTest : public testing::TestWithParam<NonFiniteCase>
{};

TEST_P(NonFiniteTest, RunGoesOnAndNamesFirstPassAndSignal)
{
    const BatchOutcome outcome =
        RunBatchProgram(QStringList{"--passes", "20", "--metrics", "-"} + GetParam().arguments);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, QByteArray(GetParam().message) + '\n');
    const QList<QByteArray> lines = Lines(outcome.out);
    ASSERT_GE(lines.size(), 21);
    EXPECT_TRUE(lines[20].startsWith("19,"));
    const QByteArray metricsText = lines.mid(21).join('\n');
    const QJsonObject metrics = QJsonDocument::fromJson(metricsText).object();
    EXPECT_EQ(metrics["finite"].toBool(true), false) << metricsText.constData();
    EXPECT_TRUE(metrics["IAE"].isNull());
    EXPECT_EQ(metrics["passes"].toDouble(), 20);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, NonFiniteTest,
    testing::Values(NonFiniteCase{"ImpulseBeyondDoubleRange",
                                  {"--set", "disturbance=impulse", "--set", "intensity=1e308"},
                                  "zelbora-batch: pass 0: x1 is not finite"},
                    NonFiniteCase{
                        "TinyIntegralTime",
                        {"--set", "controller=on", "--set", "I=on", "--at", "3:Ti=1e-320"},
                        "zelbora-batch: pass 3: x2 is not finite"},
                    NonFiniteCase{"ZeroTimeConstantInFirstOrder",
                                  {"--at", "2:order=1", "--at", "2:a2=0"},
                                  "zelbora-batch: pass 2: y is not finite"}),
    [](const testing::TestParamInfo<NonFiniteCase>& info) { return info.param.name; });

// The cells of a sweep's table, row by row, the header first.
std::vector<QList<QByteArray>> tableCells(const QByteArray& table)
{
    std::vector<QList<QByteArray>> cells;
    for (const QByteArray& line : Lines(table)) {
        cells.push_back(line.split(','));
    }
    return cells;
}

// The members of a single run's metrics as the program wrote them.
std::map<QByteArray, QByteArray> jsonMembers(const QByteArray& json)
{
    std::map<QByteArray, QByteArray> members;
    for (QByteArray line : Lines(json)) {
        line = line.trimmed();
        const qsizetype colon = line.indexOf("\": ");
        if (line.startsWith('"') && colon > 0) {
            members[line.mid(1, colon - 1)] = line.mid(colon + 3).replace(",", "");
        }
    }
    return members;
}

const QStringList sweepArguments =
    piArguments + QStringList{"--passes", "200",           "--at",   "100:setpoint=1",
                              "--vary",   "Kp=-1:-2:-0.5", "--vary", "disturbance=step,pulse",
                              "--vary",   "Ti=5,1e-320"};

class SweepJobsTest : public testing::TestWithParam<const char*>
{};

// Every row against the single run with its settings added last: every
// figure in the same text, which is the same double. Ti=1e-320 makes runs whose
// figures are not finite, null in the single run's metrics.
TEST_P(SweepJobsTest, RowsEqualSingleRunsInGridOrder)
{
    const BatchOutcome sweep = RunBatchProgram(sweepArguments + QStringList{"--jobs", GetParam()});
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err.constData();
    EXPECT_TRUE(sweep.err.startsWith("zelbora-batch: 6 of 12 runs not finite, the first at "
                                     "Kp=-1 disturbance=step Ti=1e-320: pass "))
        << sweep.err.constData();
    const auto cells = tableCells(sweep.out);
    ASSERT_EQ(cells.size(), 13u);
    EXPECT_EQ(cells[0].join(','), "Kp,disturbance,Ti,passes,IAE,ISE,ITAE,peakError,peakTime,"
                                  "finalError,travel,finite");
    const char* kp[] = {"-1", "-1.5", "-2"};
    const char* kind[] = {"step", "pulse"};
    const char* ti[] = {"5", "1e-320"};
    for (int row = 1; row < 13; ++row) {
        const QList<QByteArray>& cell = cells[std::size_t(row)];
        ASSERT_EQ(cell.size(), 12) << row;
        const int k = row - 1;
        EXPECT_EQ(cell[0], kp[k / 4]) << row;
        EXPECT_EQ(cell[1], kind[k / 2 % 2]) << row;
        EXPECT_EQ(cell[2], ti[k % 2]) << row;
        QStringList single =
            piArguments +
            QStringList{"--passes", "200", "--at", "100:setpoint=1", "--no-csv", "--metrics", "-"};
        for (int column = 0; column < 3; ++column) {
            single << "--set" << cells[0][column] + '=' + cell[column];
        }
        const BatchOutcome run = RunBatchProgram(single);
        auto members = jsonMembers(run.out);
        for (int column = 3; column < 12; ++column) {
            const QByteArray& expected = members[cells[0][column]];
            if (expected == "null") {
                EXPECT_TRUE(
                    QByteArrayList({"", "inf", "-inf", "nan", "-nan"}).contains(cell[column]))
                    << row << ' ' << cells[0][column].constData();
            } else {
                EXPECT_EQ(cell[column], expected) << row << ' ' << cells[0][column].constData();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sweep, SweepJobsTest, testing::Values("1", "4"));

struct RangeCase
{
    const char* name;
    const char* range;
    std::vector<const char*> texts;
};

class RangeTest : public testing::TestWithParam<RangeCase>
{};

TEST_P(RangeTest, CountsByIndexToTheShortestTexts)
{
    const BatchOutcome outcome =
        RunBatchProgram({"--passes", "0", "--vary", QString("Kp=") + GetParam().range});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.constData();
    const auto cells = tableCells(outcome.out);
    ASSERT_EQ(cells.size(), GetParam().texts.size() + 1);
    for (std::size_t k = 0; k < GetParam().texts.size(); ++k) {
        EXPECT_EQ(cells[k + 1][0], GetParam().texts[k]) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, RangeTest,
    testing::Values(
        // The sum falls a hair short of or beyond TO and still counts.
        RangeCase{"DownByTenths",
                  "-0.5:-3:-0.1",
                  {"-0.5",
                   "-0.6",
                   "-0.7",
                   "-0.8",
                   "-0.9",
                   "-1",
                   "-1.1",
                   "-1.2000000000000002",
                   "-1.3",
                   "-1.4",
                   "-1.5",
                   "-1.6",
                   "-1.7000000000000002",
                   "-1.8",
                   "-1.9000000000000001",
                   "-2",
                   "-2.1",
                   "-2.2",
                   "-2.3",
                   "-2.4000000000000004",
                   "-2.5",
                   "-2.6",
                   "-2.7",
                   "-2.8000000000000003",
                   "-2.9000000000000004",
                   "-3"}},
        RangeCase{"UpByTenths",
                  "0:1:0.1",
                  {"0", "0.1", "0.2", "0.30000000000000004", "0.4", "0.5", "0.6000000000000001",
                   "0.7000000000000001", "0.8", "0.9", "1"}},
        RangeCase{"StopsShortOfTo", "0:1:0.3", {"0", "0.3", "0.6", "0.8999999999999999"}},
        RangeCase{"SmallValues", "1e-3:3e-3:1e-3", {"0.001", "0.002", "0.003"}},
        RangeCase{"SingleValue", "2:2:-1", {"2"}}),
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// Two command lines of a PI loop that run alike, the first naming on standard
// error each setting its field did not take. GERMAN is a setup typed in
// German: Kp -1,5 and set point 0,5.
struct AlikeRuns
{
    const char* name;
    QStringList arguments;
    QStringList sameAs;
    const char* warning;
};

class AlikeRunsTest : public testing::TestWithParam<AlikeRuns>
{};

TEST_P(AlikeRunsTest, GiveTheSameOutputAndSayWhatWasNotTaken)
{
    QTemporaryDir dir;
    QFile german(dir.filePath("german.zelbora"));
    ASSERT_TRUE(german.open(QIODevice::WriteOnly));
    german.write(R"({"version": 1, "locale": "de_DE", "set": {"Kp": "-1,5", "setpoint": "0,5"}})");
    german.close();
    const auto run = [&](QStringList arguments) {
        arguments.replaceInStrings("GERMAN", german.fileName());
        return RunBatchProgram(QStringList{"--passes", "60", "--metrics", "-", "--no-csv", "--set",
                                           "controller=on", "--set", "I=on"} +
                               arguments);
    };
    const BatchOutcome first = run(GetParam().arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err.constData();
    EXPECT_EQ(first.err, GetParam().warning);
    EXPECT_EQ(first.out, run(GetParam().sameAs).out);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, AlikeRunsTest,
    testing::Values(
        AlikeRuns{"TextsNotTaken",
                  {"--set", "Kp=-2,5", "--at", "20:Ti=0", "--vary", "P=on", "--vary", "T1=0,x"},
                  {"--vary", "P=on", "--vary", "T1=0,x"},
                  "zelbora-batch: --set Kp=-2,5: not a number; Kp keeps the value it had\n"
                  "zelbora-batch: --at 20:Ti=0: Ti refuses 0 and keeps the value it had\n"
                  "zelbora-batch: --vary T1=0,x: T1=x: not a number; T1 keeps the value it had\n"},
        AlikeRuns{"NumbersAfterAGermanSetup",
                  {"--scenario", "GERMAN", "--set", "T1=0.5", "--at", "30:setpoint=1.5", "--tune",
                   "simc-pi", "--vary", "intensity=0.5,1.5"},
                  {"--set", "Kp=-1.5", "--set", "setpoint=0.5", "--set", "T1=0.5", "--at",
                   "30:setpoint=1.5", "--tune", "simc-pi", "--vary", "intensity=0.5,1.5"},
                  ""}),
    [](const testing::TestParamInfo<AlikeRuns>& info) { return info.param.name; });

TEST(Sweep, NoPassesGiveEmptyFigures)
{
    const BatchOutcome outcome = RunBatchProgram({"--passes", "0", "--vary", "Kp=1"});
    EXPECT_EQ(Lines(outcome.out).back(), "1,0,0,0,0,,,,0,true");
}

} // namespace

// zelbora-batch driven through its command line, its rows checked against
// the loop driven directly.
#include "batch_program.h"
#include "gauge_panel.h"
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
    s.ControllerOn = -1;
    s.PActionOn = true;
    s.IActionOn = true;
    s.Kp = -2.0;
    s.Ti = 5.0;
}

const QStringList piArguments{"--set", "controller=on", "--set", "P=on",  "--set",
                              "I=on",  "--set",         "Kp=-2", "--set", "Ti=5"};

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
                    NonFiniteCase{"ZeroIntegralTime",
                                  {"--set", "controller=on", "--set", "I=on", "--at", "3:Ti=0"},
                                  "zelbora-batch: pass 3: x2 is not finite"},
                    NonFiniteCase{"ZeroTimeConstantInFirstOrder",
                                  {"--at", "2:order=1", "--at", "2:a2=0"},
                                  "zelbora-batch: pass 2: y is not finite"}),
    [](const testing::TestParamInfo<NonFiniteCase>& info) { return info.param.name; });

} // namespace

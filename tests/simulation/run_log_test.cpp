#include "gauge_panel.h"
#include "reference_curves.h"
#include "run_log.h"
#include "simulation_pass.h"
#include "simulation_state.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace zelbora;

namespace {

// Pass k logged with t = k and the other columns telling the pass apart.
void logPasses(RunLog& log, int from, int count)
{
    for (int k = from; k < from + count; ++k) {
        log.append({double(k), k + 0.25, k + 0.5, -double(k), 1.0, 2.0, 3.0});
    }
}

// A PI loop against a step, logged as the window logs it, pass by pass, with
// the history after each pass.
struct LoggedRun
{
    explicit LoggedRun(int passes)
    {
        s.ControllerOn = -1;
        s.PActionOn = true;
        s.IActionOn = true;
        s.Kp = -2.0;
        s.Ti = 4.0;
        NullGaugePanel gauges;
        states.push_back(s);
        for (int k = 0; k < passes; ++k) {
            const double t = s.SimTime;
            const PassSignals p = PerformPass(s, gauges);
            log.append({t, p.x1, p.x2, p.y, s.PAction, s.IAction, s.DAction});
            states.push_back(s);
        }
    }

    SimulationState s;
    RunLog log;
    std::vector<SimulationState> states; // states[n]: after n passes
};

} // namespace

TEST(RunLog, KeepsTheNewestPassesByTheirNumbers)
{
    const struct
    {
        int capacity;
        int appended;
        int firstKept;
    } cases[] = {{5, 0, 0}, {5, 3, 0}, {5, 5, 0}, {5, 6, 1}, {5, 12, 7}, {1, 4, 3}};
    for (const auto& c : cases) {
        RunLog log(c.capacity);
        logPasses(log, 0, c.appended);
        EXPECT_EQ(log.passes(), c.appended) << c.capacity << " " << c.appended;
        EXPECT_EQ(log.firstKept(), c.firstKept) << c.capacity << " " << c.appended;
        EXPECT_FALSE(log.holds(c.firstKept - 1));
        EXPECT_FALSE(log.holds(c.appended));
        for (int pass = c.firstKept; pass < c.appended; ++pass) {
            ASSERT_TRUE(log.holds(pass));
            EXPECT_EQ(log.row(pass).t, pass);
            EXPECT_EQ(log.row(pass).x2, pass + 0.5);
        }
        const RunLog copy = log.copy();
        EXPECT_EQ(copy.passes(), log.passes());
        EXPECT_EQ(copy.firstKept(), log.firstKept());
        for (int pass = c.firstKept; pass < c.appended; ++pass) {
            EXPECT_EQ(copy.row(pass).y, -pass);
        }
    }
}

TEST(RunLog, RestartNumbersFromZeroAgain)
{
    RunLog log(4);
    logPasses(log, 0, 9);
    log.clear();
    EXPECT_EQ(log.passes(), 0);
    EXPECT_FALSE(log.holds(0));
    logPasses(log, 100, 2);
    EXPECT_EQ(log.firstKept(), 0);
    EXPECT_EQ(log.row(0).t, 100);
    EXPECT_EQ(log.row(1).t, 101);
}

// The run kept as its own reference lies on the live curves wherever they
// show a computed value, before the first scroll, at it and long after it.
TEST(ReferenceCurves, MatchTheLiveCurvesAtTheSameTimes)
{
    const LoggedRun run(400);
    for (const int passes : {0, 1, 40, 99, 100, 101, 250}) {
        std::array<double, 200> inputs{};
        std::array<double, 100> output{};
        ReferenceCurves(run.log, passes, inputs, output);
        const SimulationState& live = run.states[passes];
        const bool scrolled = passes >= 100;
        for (int p = 1; p <= 100; ++p) {
            if (scrolled ? p <= 98 : p < passes) {
                EXPECT_EQ(inputs[p - 1], live.DisturbanceHistory[p]) << passes << " " << p;
                EXPECT_EQ(inputs[100 + p - 1], live.ManipulatedHistory[p]) << passes << " " << p;
            }
            if (scrolled || p <= passes) {
                EXPECT_EQ(output[p - 1], live.OutputHistory[p]) << passes << " " << p;
            }
        }
    }
}

TEST(ReferenceCurves, GapWhereTheKeptRunHasNoSuchPass)
{
    LoggedRun shortRun(30);
    std::array<double, 200> inputs{};
    std::array<double, 100> output{};
    ReferenceCurves(shortRun.log, 10, inputs, output);
    // Point 29 shows the inputs of pass 29, point 30 the output of pass 29.
    EXPECT_FALSE(std::isnan(inputs[28]));
    EXPECT_TRUE(std::isnan(inputs[29]));
    EXPECT_TRUE(std::isnan(inputs[199]));
    EXPECT_FALSE(std::isnan(output[29]));
    EXPECT_TRUE(std::isnan(output[30]));

    // A ring that dropped its oldest passes leaves the early points out.
    RunLog ring(50);
    logPasses(ring, 0, 300);
    ReferenceCurves(ring, 299, inputs, output);
    const struct
    {
        int point;
        bool shown;
    } points[] = {{1, false}, {49, false}, {50, true}, {99, true}, {100, false}};
    for (const auto& [point, shown] : points) {
        ASSERT_EQ(!std::isnan(inputs[point - 1]), shown) << point;
        if (shown) {
            EXPECT_EQ(inputs[point - 1], InputPassAt(299, point) + 0.25) << point;
        }
    }
}

#include "gauge_panel.h"
#include "pid_controller.h"
#include "simulation_state.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace zelbora;

namespace {

// Gauges with the start ranges that record every access in order.
class RecordingGauges : public GaugePanel
{
public:
    float min = 0.0f;
    float max = 2000.0f;
    std::vector<std::string> calls;
    std::vector<float> values;
    std::function<void()> onFirstAccess;

    float gaugeMin(GaugeId id) override
    {
        touch("min", id);
        return min;
    }
    float gaugeMax(GaugeId id) override
    {
        touch("max", id);
        return max;
    }
    void setGaugeValue(GaugeId id, float value) override
    {
        touch("value", id);
        values.push_back(value);
    }

private:
    void touch(const char* what, GaugeId id)
    {
        if (calls.empty() && onFirstAccess) {
            onFirstAccess();
        }
        calls.push_back(std::string(what) + "PIDC"[static_cast<int>(id)]);
    }
};

SimulationState controllerWith(bool p, bool i, bool d)
{
    SimulationState s;
    s.ControllerOn = -1;
    s.PActionOn = p;
    s.IActionOn = i;
    s.DActionOn = d;
    return s;
}

} // namespace

TEST(PidController, SwitchedOffGivesZeroButFollowsOutput)
{
    SimulationState s = controllerWith(true, true, true);
    s.ControllerOn = 0;
    s.IntegralSum = 3.0;
    RecordingGauges gauges;
    EXPECT_EQ(ComputeControl(s, 0.7, gauges), 0.0);
    EXPECT_EQ(s.PAction, 0.0);
    EXPECT_EQ(s.IAction, 0.0);
    EXPECT_EQ(s.DAction, 0.0);
    EXPECT_EQ(s.PreviousOutput, 0.7);
    EXPECT_EQ(s.IntegralSum, 3.0);
}

TEST(PidController, ProportionalActsOnSetPointError)
{
    SimulationState s = controllerWith(true, false, false);
    s.SetPoint = 1.0;
    RecordingGauges gauges;
    EXPECT_EQ(ComputeControl(s, 0.0, gauges), 1.0);
}

TEST(PidController, IntegralIsTrapezoidalSumOfOutput)
{
    for (const double setPoint : {0.0, 1.0}) {
        SimulationState s = controllerWith(false, true, false);
        s.SetPoint = setPoint;
        RecordingGauges gauges;
        const double sums[] = {0.05, 0.15000000000000002, 0.25};
        const double results[] = {-0.00005, -0.00015000000000000001, -0.00025};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(ComputeControl(s, 1.0, gauges), results[k]) << k;
            EXPECT_EQ(s.IntegralSum, sums[k]) << k;
        }
    }
}

TEST(PidController, DerivativeIsBackwardDifferenceOfOutput)
{
    SimulationState s = controllerWith(false, false, true);
    RecordingGauges gauges;
    EXPECT_EQ(ComputeControl(s, 0.5, gauges), -5.0);
}

TEST(PidController, FrozenIntegralResumesWhenSwitchedBackOn)
{
    SimulationState s = controllerWith(false, true, false);
    RecordingGauges gauges;
    ComputeControl(s, 1.0, gauges);
    s.IActionOn = false;
    ComputeControl(s, 1.0, gauges);
    EXPECT_EQ(s.IntegralSum, 0.05);
    s.IActionOn = true;
    ComputeControl(s, 1.0, gauges);
    EXPECT_EQ(s.IntegralSum, 0.15000000000000002);
}

TEST(PidController, ZeroIntegralTimeGivesInfinityNotTrap)
{
    SimulationState s = controllerWith(false, true, false);
    s.Ti = 0.0;
    RecordingGauges gauges;
    EXPECT_TRUE(std::isinf(ComputeControl(s, 1.0, gauges)));
    EXPECT_EQ(gauges.values[1], gauges.min);
}

TEST(PidController, UpdatesGaugesInOrderBeforeStoringOutput)
{
    SimulationState s = controllerWith(true, false, false);
    RecordingGauges gauges;
    ComputeControl(s, 0.25, gauges);
    const std::vector<std::string> expected = {"maxP", "minP", "valueP", "maxI", "minI", "valueI",
                                               "maxD", "minD", "valueD", "maxC", "minC", "valueC"};
    EXPECT_EQ(gauges.calls, expected);
}

TEST(PidController, ReloadDuringGaugeUpdateKeepsStoredOutput)
{
    SimulationState s = controllerWith(true, false, false);
    s.IntegralSum = 4.0;
    RecordingGauges gauges;
    gauges.onFirstAccess = [&s] {
        s.PreviousOutput = 0.0;
        s.IntegralSum = 0.0;
        s.ControllerOn = 0;
    };
    const double result = ComputeControl(s, 0.5, gauges);
    EXPECT_EQ(result, -0.5);
    EXPECT_EQ(s.PreviousOutput, 0.5);
    EXPECT_EQ(s.IntegralSum, 0.0);
}

struct GaugeCase
{
    double action;
    float shown;
};

TEST(PidController, GaugeValueHeldWithinRange)
{
    const GaugeCase cases[] = {{0.25, 1250.0f}, {1.5, 2000.0f},      {-2.0, 0.0f},
                               {NAN, 0.0f},     {INFINITY, 2000.0f}, {-INFINITY, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(GaugeValue(c.action, -1.0, 0.0f, 2000.0f), c.shown) << c.action;
    }
    // Saturation points far apart give a gauge an infinite maximum; an
    // action beyond the float range then narrows to infinity.
    EXPECT_EQ(GaugeValue(1e300, -1.0, 0.0f, INFINITY), INFINITY);
    EXPECT_EQ(GaugeValue(1e35, -1.0, 0.0f, INFINITY), 1e38f);
}

#include "process_model.h"
#include "simulation_state.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace zelbora;

namespace {

struct ProcessCase
{
    const char* name;
    int order;
    double T1;
    int delaySteps;
    std::vector<double> outputs;
};

void PrintTo(const ProcessCase& c, std::ostream* os)
{
    *os << c.name;
}

// The step response from rest with x1 = 1 and x2 = 0 at every step, dt 0.1.
std::vector<double> stepResponse(SimulationState& s, size_t steps)
{
    std::vector<double> result;
    for (size_t k = 0; k < steps; ++k) {
        result.push_back(StepSystem(s, 0.0, 1.0, 0.0));
    }
    return result;
}

} // namespace

class ProcessStepResponse : public testing::TestWithParam<ProcessCase>
{};

TEST_P(ProcessStepResponse, MatchesExactFigures)
{
    const ProcessCase& c = GetParam();
    SimulationState s;
    s.SystemOrder = static_cast<std::int16_t>(c.order);
    s.T1 = c.T1;
    s.DelaySteps = static_cast<std::int16_t>(c.delaySteps);
    const auto outputs = stepResponse(s, c.outputs.size());
    for (size_t k = 0; k < outputs.size(); ++k) {
        EXPECT_EQ(outputs[k], c.outputs[k]) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ProcessModel, ProcessStepResponse,
    testing::Values(ProcessCase{"SecondOrderDefaults",
                                2,
                                0.0,
                                0,
                                {0, 0, 0.010000000000000002, 0.026000000000000002,
                                 0.045500000000000006, 0.06694}},
                    ProcessCase{"FirstOrder", 1, 0.0, 0, {0, 0.025, 0.049375, 0.073140625}},
                    ProcessCase{"LeadTermActsInFirstStep", 1, 2.0, 0, {0.5, 0.5125, 0.5246875}},
                    ProcessCase{
                        "DeadTimeShiftsResponse", 1, 0.0, 3, {0, 0, 0, 0, 0.025, 0.049375}}),
    [](const testing::TestParamInfo<ProcessCase>& info) { return info.param.name; });

TEST(ProcessModel, RaisingDelayReturnsOlderOutputsAtOnce)
{
    SimulationState s;
    s.SystemOrder = 1;
    const auto undelayed = stepResponse(s, 6);
    s.DelaySteps = 3;
    EXPECT_EQ(StepSystem(s, 0.0, 1.0, 0.0), undelayed[3]);
    s.DelaySteps = 1;
    EXPECT_EQ(StepSystem(s, 0.0, 1.0, 0.0), s.DelayLine[1]);
    EXPECT_NE(s.DelayLine[1], 0.0);
}

TEST(ProcessModel, OrderSwitchKeepsOutputAndResumesLastRate)
{
    SimulationState s;
    stepResponse(s, 5);
    const double rate = s.OutputRate;
    const double y = s.ProcessOutput;
    s.SystemOrder = 1;
    StepSystem(s, 0.0, 1.0, 0.0);
    EXPECT_EQ(s.ProcessOutput, y + ((1.0 - y) * 0.1) / 4);
    EXPECT_EQ(s.OutputRate, rate);
    s.SystemOrder = 2;
    const double py = s.ProcessOutput;
    StepSystem(s, 0.0, 1.0, 0.0);
    EXPECT_EQ(s.ProcessOutput, py + rate * 0.1);
}

TEST(ProcessModel, TimeArgumentHasNoEffect)
{
    SimulationState a;
    SimulationState b;
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(StepSystem(a, 0.0, 1.0, 0.5), StepSystem(b, 1e6 + k, 1.0, 0.5));
    }
}

TEST(ProcessModel, ResetKeepsOutputAndLastDelaySlot)
{
    SimulationState s;
    stepResponse(s, 150);
    const double y = s.ProcessOutput;
    const double last = s.DelayLine[100];
    ResetSystem(s);
    EXPECT_EQ(s.PrevProcessOutput, 0.0);
    EXPECT_EQ(s.PrevOutputRate, 0.0);
    EXPECT_EQ(s.ProcessOutput, y);
    EXPECT_EQ(s.DelayLine[99], 0.0);
    EXPECT_EQ(s.DelayLine[100], last);
    s.DelaySteps = 100;
    EXPECT_EQ(StepSystem(s, 0.0, 0.0, 0.0), 0.0);
}

TEST(ProcessModel, DivisionByZeroFollowsIeeeArithmetic)
{
    SimulationState s;
    s.SystemOrder = 1;
    s.a2 = 0.0;
    EXPECT_TRUE(std::isnan(StepSystem(s, 0.0, 1.0, 0.0)));
}

TEST(ProcessModel, OtherOrderHoldsOutput)
{
    SimulationState s;
    stepResponse(s, 10);
    const double y = s.ProcessOutput;
    s.SystemOrder = 3;
    EXPECT_EQ(StepSystem(s, 0.0, 5.0, 5.0), y);
}

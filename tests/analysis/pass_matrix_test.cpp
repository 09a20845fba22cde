#include "gauge_panel.h"
#include "loop_cases.h"
#include "loop_model.h"
#include "loop_response.h"
#include "matrix_poles.h"
#include "pass_matrix.h"
#include "simulation_pass.h"

#include <gtest/gtest.h>
#include <random>

using namespace zelbora;

namespace {

const LoopCase PassCases[] = {
    {.name = "FirstOrderP", .order = 1},
    {.name = "SecondOrderP"},
    {.name = "FirstOrderPiDelay", .order = 1, .delaySteps = 4, .i = true, .Ti = 2.0},
    {.name = "SecondOrderPidDelayLead",
     .T2 = 0.3,
     .delaySteps = 7,
     .i = true,
     .d = true,
     .Kp = -2.5,
     .Ti = 3.0,
     .Td = 0.4},
    {.name = "SecondOrderDerivativeOnly", .a1 = 2.0, .a2 = 0.5, .p = false, .d = true},
    {.name = "IntegralOnlyOneStepDelay",
     .order = 1,
     .delaySteps = 1,
     .p = false,
     .i = true,
     .Ti = 0.5},
    {.name = "ControllerOffDelay", .delaySteps = 5, .i = true, .controllerOn = false},
    {.name = "FullLine", .delaySteps = 100, .i = true, .d = true, .Ti = 20.0},
};

// Memories drawn at random and made consistent as a pass leaves them: the
// newest line slot is the undelayed output, and the output the controller
// reads next is the line's slot DelaySteps.
void Scramble(SimulationState& s, std::mt19937& random)
{
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    s.PrevManipulatedInput = value(random);
    s.IntegralSum = value(random);
    s.PreviousOutput = value(random);
    for (double& slot : s.DelayLine) {
        slot = value(random);
    }
    s.PrevProcessOutput = s.DelayLine[0];
    s.ProcessOutput = s.DelayLine[0];
    s.PrevOutputRate = value(random);
    s.OutputRate = s.PrevOutputRate;
    s.SampleIndex = 37;
    s.OutputHistory[37] = s.DelayLine[s.DelaySteps];
}

} // namespace

class PassMatrixCase : public testing::TestWithParam<LoopCase>
{};

TEST_P(PassMatrixCase, OnePassIsTheMatrixTimesTheMemories)
{
    SimulationState s = StateOf(GetParam());
    const LoopModelReading reading = ReadLoopModel(s);
    ASSERT_TRUE(reading.valid) << reading.reason.toStdString();
    const PassLayout layout = LayoutOf(reading.model);
    const Eigen::MatrixXd matrix = PassMatrix(reading.model, layout);
    std::mt19937 random(7);
    NullGaugePanel gauges;
    for (int trial = 0; trial < 5; ++trial) {
        Scramble(s, random);
        const Eigen::VectorXd expected = matrix * PassMemories(s, layout);
        PerformPass(s, gauges);
        const Eigen::VectorXd after = PassMemories(s, layout);
        EXPECT_LE((after - expected).lpNorm<Eigen::Infinity>(),
                  1e-12 * (1.0 + expected.lpNorm<Eigen::Infinity>()))
            << "trial " << trial;
    }
}

TEST_P(PassMatrixCase, LayoutLeavesTheMatrixInHessenbergForm)
{
    const LoopModelReading reading = ReadLoopModel(StateOf(GetParam()));
    const LoopMatrix matrix = PassMatrix(reading.model, LayoutOf(reading.model));
    for (Eigen::Index r = 2; r < matrix.rows(); ++r) {
        for (Eigen::Index c = 0; c + 1 < r; ++c) {
            EXPECT_EQ(matrix(r, c), 0.0) << r << ", " << c;
        }
    }
}

TEST_P(PassMatrixCase, EveryPoleClosesTheReturnRatio)
{
    const LoopModelReading reading = ReadLoopModel(StateOf(GetParam()));
    const LoopModel& m = reading.model;
    const MatrixPoles poles = PolesOf(PassMatrix(m, LayoutOf(m)));
    ASSERT_TRUE(poles.converged);
    if (!m.controllerOn) {
        return;
    }
    for (const std::complex<double> p : poles.poles) {
        // Lr evaluated off the unit circle through its angle and radius:
        // 1 - C G = 0 at every closed-loop pole.
        const std::complex<double> loop = PassReturnRatioAt(m, p);
        EXPECT_LT(std::abs(1.0 + loop), 1e-7 * (1.0 + std::abs(loop))) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Analysis, PassMatrixCase, testing::ValuesIn(PassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatrixPoles, MatrixOutOfHessenbergFormIsReducedFirst)
{
    LoopMatrix cycle = LoopMatrix::Zero(3, 3);
    cycle(0, 1) = cycle(1, 2) = cycle(2, 0) = 2.0;
    const MatrixPoles poles = PolesOf(cycle);
    ASSERT_EQ(poles.poles.size(), 3U);
    for (const std::complex<double> p : poles.poles) {
        EXPECT_NEAR(std::abs(p * p * p - 8.0), 0.0, 1e-12) << p;
    }
}

struct HandPolesCase
{
    LoopCase loop;
    std::vector<std::complex<double>> poles;
};

class HandPoles : public testing::TestWithParam<HandPolesCase>
{};

TEST_P(HandPoles, MatchRootsWorkedOutByHand)
{
    const HandPolesCase& c = GetParam();
    const LoopModelReading reading = ReadLoopModel(StateOf(c.loop));
    const MatrixPoles poles = PolesOf(PassMatrix(reading.model, LayoutOf(reading.model)));
    ASSERT_EQ(poles.poles.size(), c.poles.size());
    for (std::size_t k = 0; k < c.poles.size(); ++k) {
        EXPECT_NEAR(poles.poles[k].real(), c.poles[k].real(), 1e-12) << k;
        EXPECT_NEAR(poles.poles[k].imag(), c.poles[k].imag(), 1e-12) << k;
    }
}

// z^2 - (1 - dt/a2) z - (dt/a2) K2 Kp = 0 for P alone on a first-order
// process; (z - 1)(a1 (z - 1) + a2 dt) + dt^2 = 0 for the second-order
// process alone; with the controller off or P alone the line, the rate in
// first order and the idle integral add no pole.
INSTANTIATE_TEST_SUITE_P(
    Analysis, HandPoles,
    testing::Values(
        HandPolesCase{
            {.name = "FirstOrderP", .order = 1},
            {{(0.975 + std::sqrt(0.850625)) / 2, 0.0}, {(0.975 - std::sqrt(0.850625)) / 2, 0.0}}},
        HandPolesCase{{.name = "FirstOrderStrongP", .order = 1, .Kp = -40.0},
                      {{0.4875, std::sqrt(1.0 - 0.4875 * 0.4875)},
                       {0.4875, -std::sqrt(1.0 - 0.4875 * 0.4875)}}},
        HandPolesCase{
            {.name = "SecondOrderOpen", .delaySteps = 9, .i = true, .controllerOn = false},
            {{1.0 + (-0.4 + std::sqrt(0.12)) / 2, 0.0}, {1.0 + (-0.4 - std::sqrt(0.12)) / 2, 0.0}}},
        HandPolesCase{{.name = "FirstOrderOpenIntegralIdle", .order = 1, .controllerOn = false},
                      {{0.975, 0.0}}}),
    [](const auto& info) { return std::string(info.param.loop.name); });

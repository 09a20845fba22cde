#include "disturbance.h"
#include "simulation_state.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace zelbora;

namespace {

// The disturbance at the running times 0, dt, dt + dt, ... after a restart.
std::vector<double> series(int kind, double intensity, double f, int steps)
{
    SimulationState s;
    s.DisturbanceKind = static_cast<std::int16_t>(kind);
    s.Intensity = intensity;
    s.DurationOrFrequency = f;
    std::vector<double> values;
    double t = 0;
    for (int k = 0; k < steps; ++k) {
        values.push_back(ComputeDisturbance(s, t));
        t = t + s.TimeStep;
    }
    return values;
}

} // namespace

TEST(Disturbance, ImpulseHasAreaIntensityInFirstStep)
{
    EXPECT_EQ(series(0, 1.0, 1.0, 4), (std::vector<double>{10, 0, 0, 0}));
}

TEST(Disturbance, StepHoldsIntensity)
{
    EXPECT_EQ(series(1, 1.0, 1.0, 3), (std::vector<double>{1, 1, 1}));
}

TEST(Disturbance, RampRisesWithRunningTime)
{
    EXPECT_EQ(series(2, 2.0, 1.0, 3), (std::vector<double>{0, 0.2, 0.4}));
}

TEST(Disturbance, PulseOfUnitDurationLastsElevenSteps)
{
    const auto values = series(3, 1.0, 1.0, 13);
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(values[k], 1.0) << k;
    }
    EXPECT_EQ(values[11], 0.0);
    EXPECT_EQ(values[12], 0.0);
}

TEST(Disturbance, SineStartsAtZero)
{
    const auto values = series(4, 1.0, 1.0, 3);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(values[1], std::sin(0.1));
    EXPECT_EQ(values[2], std::sin(0.2));
}

TEST(Disturbance, UnknownKindGivesZero)
{
    for (const int kind : {-1, 5, 32767}) {
        EXPECT_EQ(series(kind, 3.0, 1.0, 2), (std::vector<double>{0, 0})) << kind;
    }
}

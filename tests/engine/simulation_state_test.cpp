#include "simulation_state.h"

#include <gtest/gtest.h>

using namespace zelbora;

TEST(SimulationState, StartsAsProgramStartUpLeavesIt)
{
    const SimulationState s;
    EXPECT_EQ(s.TimeStep, 0.1);
    EXPECT_EQ(s.SystemOrder, 2);
    EXPECT_EQ(s.a1.text(), QStringLiteral("1"));
    EXPECT_EQ(s.Ti.text(), QStringLiteral("1000"));
    EXPECT_FALSE(s.Kp.holdsText());
    EXPECT_EQ(s.Kp.number(), -1.0);
    EXPECT_EQ(s.ControllerOn, 0);
    EXPECT_FALSE(s.PActionOn || s.IActionOn || s.DActionOn);
    EXPECT_EQ(s.DisturbanceKind, 1);
    EXPECT_EQ(s.Tau, 1.0);
    EXPECT_EQ(s.Csi, 2.0);
    for (int k = 0; k < HistorySlots; ++k) {
        EXPECT_EQ(s.TimeHistory[k], 0.1 * k);
        EXPECT_EQ(s.OutputHistory[k], 0.0);
    }
}

TEST(SimulationState, DisturbanceNamesArePaddedToTwentyCharacters)
{
    const SimulationState s;
    EXPECT_EQ(s.DisturbanceNames[3], QStringLiteral("Rectangular Pulse   "));
    for (const auto& name : s.DisturbanceNames) {
        EXPECT_EQ(name.size(), 20);
    }
}

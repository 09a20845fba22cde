#include "apply_change.h"
#include "setting_names.h"
#include "simulation_state.h"

#include <gtest/gtest.h>

using namespace zelbora;
using namespace zelbora::batch;

namespace {

void apply(SimulationState& s, DialogFields& fields, const char* argument)
{
    ApplyChange(s, fields, ParseChange(QString::fromLatin1(argument)));
}

TEST(ApplyChange, ConvertedFieldKeepsValueForTextThatIsNoNumber)
{
    SimulationState s;
    DialogFields fields;
    apply(s, fields, "Td=2.5");
    apply(s, fields, "Td=abc");
    apply(s, fields, "setpoint=");
    apply(s, fields, "delay=x");
    EXPECT_EQ(s.Td, 2.5);
    EXPECT_EQ(s.SetPoint, 0.0);
    EXPECT_EQ(s.DelaySteps, 0);
}

TEST(ApplyChange, EnteredValueKeepsTextAndLastNumber)
{
    SimulationState s;
    DialogFields fields;
    apply(s, fields, "Kp=-3");
    apply(s, fields, "Kp=-");
    EXPECT_TRUE(s.Kp.holdsText());
    EXPECT_EQ(s.Kp.text(), "-");
    EXPECT_EQ(s.Kp.number(), -3.0);
}

TEST(ApplyChange, SecondOrderTakesA1FromItsFieldText)
{
    SimulationState s;
    DialogFields fields;
    apply(s, fields, "order=1");
    apply(s, fields, "a1=0.25");
    apply(s, fields, "order=2");
    EXPECT_EQ(s.SystemOrder, 2);
    EXPECT_EQ(s.a1.text(), "0.25");
    EXPECT_EQ(s.Tau, 0.5);
}

TEST(ApplyChange, DeadTimeIsWholeStepsHeldWithinDelayLine)
{
    SimulationState s;
    DialogFields fields;
    apply(s, fields, "delay=0.3");
    EXPECT_EQ(s.DelaySteps, 2);
    apply(s, fields, "delay=25");
    EXPECT_EQ(s.DelaySteps, 100);
    apply(s, fields, "delay=-1");
    EXPECT_EQ(s.DelaySteps, 0);
}

TEST(ApplyChange, SwitchesAreSetNotToggled)
{
    SimulationState s;
    DialogFields fields;
    for (int k = 0; k < 2; ++k) {
        apply(s, fields, "controller=on");
        apply(s, fields, "D=on");
    }
    EXPECT_EQ(s.ControllerOn, -1);
    EXPECT_TRUE(s.DActionOn);
    apply(s, fields, "D=off");
    EXPECT_FALSE(s.DActionOn);
}

TEST(ApplyChange, DisturbanceNamesPickListEntries)
{
    SimulationState s;
    DialogFields fields;
    const char* kinds[] = {"disturbance=impulse", "disturbance=step", "disturbance=ramp",
                           "disturbance=pulse", "disturbance=sine"};
    for (int k = 0; k < 5; ++k) {
        apply(s, fields, kinds[k]);
        EXPECT_EQ(s.DisturbanceKind, k);
    }
    apply(s, fields, "frequency=3");
    EXPECT_EQ(s.DurationOrFrequency, 3.0);
}

TEST(ApplyChange, IntegralResetClearsOnlyTheSum)
{
    SimulationState s;
    DialogFields fields;
    s.IntegralSum = 4.0;
    s.SimTime = 2.0;
    apply(s, fields, "integral-reset");
    EXPECT_EQ(s.IntegralSum, 0.0);
    EXPECT_EQ(s.SimTime, 2.0);
    apply(s, fields, "reset");
    EXPECT_EQ(s.SimTime, 0.0);
}

} // namespace

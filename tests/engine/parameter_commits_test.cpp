#include "parameter_commits.h"
#include "simulation_state.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zelbora;

TEST(ParameterCommits, DeadTimeIsFlooredToWholeStepsAndClamped)
{
    const struct
    {
        const char* text;
        int steps;
        double delay;
    } cases[] = {{"0.3", 2, 0.2},
                 {"0.35", 3, 0.30000000000000004},
                 {"0.7", 6, 0.6000000000000001},
                 {"1", 10, 1.0},
                 {"10", 100, 10.0},
                 {"25", 100, 10.0},
                 {"-1", 0, 0.0},
                 {"-0.05", 0, 0.0},
                 {"1e300", 100, 10.0},
                 {"4000", 100, 10.0}};
    for (const auto& c : cases) {
        SimulationState s;
        EXPECT_TRUE(CommitDelay(s, QString::fromLatin1(c.text)));
        EXPECT_EQ(s.DelaySteps, c.steps) << c.text;
        EXPECT_EQ(s.Delay, c.delay) << c.text;
    }
}

TEST(ParameterCommits, DeadTimeThatIsNotANumberChangesNothing)
{
    SimulationState s;
    CommitDelay(s, QStringLiteral("0.5"));
    EXPECT_FALSE(CommitDelay(s, QStringLiteral("abc")));
    EXPECT_EQ(s.DelaySteps, 5);
    EXPECT_EQ(s.Delay, 0.5);
}

TEST(ParameterCommits, DenominatorUpdatesTimeConstantAndDamping)
{
    SimulationState s;
    CommitA1(s, QStringLiteral("4"));
    CommitA2(s, QStringLiteral("3"));
    EXPECT_EQ(s.Tau, 2.0);
    EXPECT_EQ(s.Csi, 0.75);

    SelectOrder1(s);
    EXPECT_EQ(s.Tau, 3.0);
    CommitA2(s, QStringLiteral("5"));
    EXPECT_EQ(s.Tau, 5.0);
    EXPECT_EQ(s.Csi, 0.75);

    SelectOrder2(s, QStringLiteral("4"));
    EXPECT_EQ(s.SystemOrder, 2);
    EXPECT_EQ(s.Tau, 2.0);
    EXPECT_EQ(s.Csi, 1.25);
}

TEST(ParameterCommits, NonPositiveA1GivesNonFiniteDisplayValues)
{
    SimulationState s;
    CommitA1(s, QStringLiteral("0"));
    EXPECT_EQ(s.Tau, 0.0);
    EXPECT_TRUE(std::isinf(s.Csi));
    CommitA1(s, QStringLiteral("-1"));
    EXPECT_TRUE(std::isnan(s.Tau));
}

TEST(ParameterCommits, ConvertedFieldKeepsValueOnBadText)
{
    double target = 1.0;
    EXPECT_TRUE(CommitNumber(target, QStringLiteral("2")));
    EXPECT_FALSE(CommitNumber(target, QStringLiteral("")));
    EXPECT_FALSE(CommitNumber(target, QStringLiteral("-")));
    EXPECT_EQ(target, 2.0);
}

TEST(ParameterCommits, SwitchesToggleBetweenOnAndOff)
{
    std::int16_t on = 0;
    ToggleController(on);
    EXPECT_EQ(on, -1);
    ToggleController(on);
    EXPECT_EQ(on, 0);
    on = 1;
    ToggleController(on);
    EXPECT_EQ(on, -1);
    bool p = false;
    ToggleSwitch(p);
    EXPECT_TRUE(p);
}

TEST(ParameterCommits, GaugeMaximaFollowSaturationPoints)
{
    SimulationState s;
    EXPECT_EQ(GaugeMaximaFor(s).action, 2000.0f);
    EXPECT_EQ(GaugeMaximaFor(s).total, 200.0f);
    s.CMax = 3.0;
    EXPECT_EQ(GaugeMaximaFor(s).action, 4000.0f);
    EXPECT_EQ(GaugeMaximaFor(s).total, 400.0f);
    s.CMax = 1e300;
    EXPECT_TRUE(std::isinf(GaugeMaximaFor(s).action));
}

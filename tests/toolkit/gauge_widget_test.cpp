#include "gauge_widget.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <limits>

using namespace zelbora;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(GaugeFill, CoversTheShareOfTheRangeThatTheValueReaches)
{
    const struct
    {
        float min, max, value;
        double fraction;
    } cases[] = {
        {0, 2000, 1, 0.0005},    {0, 2000, 1000, 0.5},        {0, 200, 200, 1.0},
        {-10, 10, 5, 0.75},      {0, 100, -5, 0.0},           {0, 100, 250, 1.0},
        {0, 0, 0, 0.0},          {0, -1000, -500, 0.0},       {5, 5, 5, 0.0},
        {0, 100, NaN, 0.0},      {0, NaN, 50, 0.0},           {0, Infinity, 50, 0.0},
        {0, 100, Infinity, 0.0}, {-FLT_MAX, FLT_MAX, 0, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(GaugeFill::For(c.min, c.max, c.value).fraction, c.fraction)
            << c.min << " " << c.max << " " << c.value;
    }
}

TEST(GaugeFill, RisesFromTheBottomOfTheBarInWholePixels)
{
    const QRect inside(2, 2, 29, 117);
    const struct
    {
        double fraction;
        QRect filled;
    } cases[] = {
        {0.0, QRect(2, 119, 29, 0)},
        {0.5, QRect(2, 60, 29, 59)},
        {1.0, inside},
        {0.004, QRect(2, 119, 29, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GaugeFill{c.fraction}.Within(inside), c.filled) << c.fraction;
    }
}

TEST(GaugeWidget, KeepsItsPropertiesAsSetAndStandsUpright)
{
    GaugeWidget gauge(QStringLiteral("PGauge"));
    EXPECT_EQ(gauge.objectName(), QStringLiteral("PGauge"));
    gauge.SetValue(1.0f);
    gauge.SetMin(0.0f);
    gauge.SetMax(2000.0f);
    EXPECT_EQ(gauge.Value(), 1.0f);
    EXPECT_EQ(gauge.Min(), 0.0f);
    EXPECT_EQ(gauge.Max(), 2000.0f);
    gauge.SetMax(-5.0f);
    EXPECT_EQ(gauge.Max(), -5.0f) << "a reversed range is kept and drawn empty";
    EXPECT_GT(gauge.sizeHint().height(), gauge.sizeHint().width());
}

} // namespace

#include "bode_figure.h"
#include "log_axis.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <vector>

using namespace zelbora;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(LogAxis, FitsWholeDecadesAroundThePositiveRange)
{
    struct Row
    {
        const char* name;
        double low, high;
        LogAxis expected;
    };
    const std::vector<Row> rows = {
        {"three decades below pi", std::numbers::pi / 1000, std::numbers::pi, {-3, 1}},
        {"ends on powers of ten", 0.01, 100, {-2, 2}},
        {"one value", 5, 5, {0, 1}},
        {"one power of ten", 10, 10, {1, 2}},
        {"ends swapped", 300, 0.2, {-1, 3}},
        {"low end not positive", -1, 50, {1, 2}},
        {"high end infinite", 0.02, Inf, {-2, -1}},
        {"nothing usable", 0, NaN, LogAxis{}},
        {"largest double", 1e300, std::numeric_limits<double>::max(), {299, 300}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LogAxis::Fit(row.low, row.high), row.expected) << row.name;
    }
}

TEST(LogAxis, PlacesDecadesEvenlyAndTicksAtEach)
{
    const LogAxis axis{-2, 2};
    EXPECT_EQ(axis.ticks(), (std::vector<double>{0.01, 0.1, 1, 10, 100}));
    struct Row
    {
        double value;
        double fraction;
    };
    const std::vector<Row> rows = {
        {0.01, 0.0}, {1, 0.5}, {100, 1.0}, {std::sqrt(10.0), 0.625}, {1000, 1.25}};
    for (const Row& row : rows) {
        EXPECT_NEAR(axis.fraction(row.value), row.fraction, 1e-12) << row.value;
    }
    EXPECT_TRUE(std::isnan(axis.fraction(0.0)));
    EXPECT_TRUE(std::isnan(axis.fraction(-1.0)));
}

TEST(LogAxis, LabelsPlainNumbersNearOneAndPowersBeyond)
{
    const std::vector<std::pair<int, const char*>> rows = {
        {-5, "1e-5"}, {-3, "0.001"}, {-1, "0.1"}, {0, "1"}, {2, "100"}, {3, "1000"}, {4, "1e4"}};
    for (const auto& [decade, label] : rows) {
        EXPECT_EQ(LogAxis::TickLabel(decade), QString::fromLatin1(label)) << decade;
    }
}

TEST(BodeFigure, FrequenciesSpanThreeDecadesEndingExactlyAtTheHighest)
{
    const std::vector<double> omegas = BodeFrequencies(std::numbers::pi / 0.1, 301);
    ASSERT_EQ(omegas.size(), 301U);
    EXPECT_EQ(omegas.back(), std::numbers::pi / 0.1);
    EXPECT_NEAR(omegas.front(), std::numbers::pi / 100, 1e-12);
    EXPECT_NEAR(omegas[100] / omegas[0], 10.0, 1e-9);
    EXPECT_TRUE(BodeFrequencies(0.0, 10).empty());
}

TEST(BodeFigure, PhaseRunsOnThroughMinus180WithoutJumps)
{
    // A pure delay of one step over the band up to Nyquist, times an
    // integrator: the phase falls from -90 through -180 to -270 degrees; a
    // value after a gap takes the turn nearest the last one before it.
    std::vector<std::complex<double>> values;
    for (int k = 1; k <= 200; ++k) {
        const double theta = std::numbers::pi * k / 200.0;
        values.push_back(std::polar(1.0, -theta) * std::complex<double>(0.0, -1.0));
    }
    values.emplace_back(NaN, NaN);
    values.push_back(std::polar(1.0, -0.4 * std::numbers::pi));
    values.emplace_back(-0.0, 0.0);
    const std::vector<double> phase = UnwrappedPhaseDegrees(values);
    ASSERT_EQ(phase.size(), values.size());
    EXPECT_NEAR(phase.front(), -90.9, 1e-9);
    EXPECT_NEAR(phase[199], -270.0, 1e-9);
    for (std::size_t k = 1; k < 200; ++k) {
        EXPECT_LT(std::abs(phase[k] - phase[k - 1]), 1.0) << k;
    }
    EXPECT_TRUE(std::isnan(phase[200]));
    EXPECT_NEAR(phase[201], -432.0, 1e-9);
    EXPECT_TRUE(std::isnan(phase[202])); // zero, as with the process gain 0
}

// 100 steps of dead time turn the phase by over half a turn between neighbours.
TEST(BodeFigure, LongDeadTimeKeepsThePhaseFalling)
{
    const std::vector<double> omegas = BodeFrequencies(std::numbers::pi / 0.1, 400);
    std::vector<std::complex<double>> values;
    for (const double w : omegas) {
        values.push_back(std::polar(1.0, -w * 10.0) / std::complex<double>(1.0, w));
    }
    const std::vector<double> phase = UnwrappedPhaseDegrees(values, omegas, 10.0);
    for (std::size_t k = 0; k < omegas.size(); ++k) {
        EXPECT_NEAR(phase[k], -(omegas[k] * 10.0 + std::atan(omegas[k])) * 180 / std::numbers::pi,
                    1e-6);
    }
}

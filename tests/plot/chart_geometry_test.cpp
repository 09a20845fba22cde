/*
 * Checks the plot's geometry helpers against tables of cases with hand-computed results. Value
 * axes are fitted to a DataRange built from sample data, then their bounds, ticks, fractions,
 * labels and refits are compared. A PlotMapping from point numbers and values to a rectangle feeds
 * the curve-run and band tests. Each failure message names its case or data so a failing row can
 * be told apart.
 */
#include "chart_plot_mapping.h"
#include "chart_tick_labels.h"
#include "chart_value_axis.h"
#include "stability_map.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>
#include <vector>

using namespace zelbora;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Largest = std::numeric_limits<double>::max();

// The range starts default-constructed and takes each value in turn. The cases expect an empty
// list, all zeros, values within 1e-300 of zero and purely non-finite data all to fit to
// ValueAxis::Default().
ValueAxis fitted(const std::vector<double>& values)
{
    DataRange range;
    for (const double value : values) {
        range.include(value);
    }
    return ValueAxis::Fit(range);
}

struct AxisCase
{
    const char* name;
    std::vector<double> data;
    ValueAxis expected;
};

} // namespace

TEST(ValueAxis, FitsRoundBoundsAndSteps)
{
    // For the step response 0..1 the expected axis is -0.2..1.2 by 0.2, and for -1..1 it is
    // -1.5..1.5 by 0.5, one step beyond each end. Infinities and NaN are expected to be left out,
    // so the second case fits like the first.
    const std::vector<AxisCase> cases = {
        {"no data", {}, ValueAxis::Default()},
        {"zeros", {0, 0, 0}, ValueAxis::Default()},
        {"next to zero", {1e-300, -1e-300}, ValueAxis::Default()},
        {"only non-finite", {NaN, Inf, -Inf}, ValueAxis::Default()},
        {"step response", {0, 0.5, 1}, {-0.2, 1.2, 0.2}},
        {"non-finite ignored", {0, Inf, 1, NaN, -Inf}, {-0.2, 1.2, 0.2}},
        {"symmetric", {-1, 1}, {-1.5, 1.5, 0.5}},
        {"flat positive", {1, 1}, {0.4, 1.6, 0.2}},
        {"flat negative", {-3, -3}, {-5, -1, 1}},
        {"flat but for the last digits", {1, 1 + 1e-12}, {0.4, 1.6, 0.2}},
        {"small", {0, 0.0065}, {-0.002, 0.008, 0.002}},
        // A settled value's last digits, such as the rounding noise of a loop
        // at 1.41e-15, run flat through the middle.
        {"within a hundredth of its value", {1.408, 1.413, 1.418}, {0.5, 2.5, 0.5}},
        {"within a hundredth, negative", {-2.01, -2.03}, {-3.5, -0.5, 0.5}},
    };
    for (const AxisCase& c : cases) {
        const ValueAxis axis = fitted(c.data);
        EXPECT_NEAR(axis.low, c.expected.low, 1e-12) << c.name;
        EXPECT_NEAR(axis.high, c.expected.high, 1e-12) << c.name;
        EXPECT_NEAR(axis.step, c.expected.step, 1e-12) << c.name;
    }
}

TEST(ValueAxis, HoldsDataWithShortTickListsFromTinyToLargest)
{
    const std::vector<std::vector<double>> cases = {
        {0, 1},
        {-7.3, 12.9},
        {1e-250, 3e-250},
        {4e12, 4.5e12},
        {-Largest, 0},
        {0, Largest},
        {-Largest, Largest},
        {Largest, Largest},
        {1.7e308, -1.7e308},
        {123456789, 123456789.5},
        {-2e-5, 5e-6},
    };
    for (const std::vector<double>& data : cases) {
        const ValueAxis axis = fitted(data);
        // Each case has exactly two values, so front and back are its extremes. {1.7e308,
        // -1.7e308} lists them falling, so the order given must not matter.
        const auto [min, max] = std::minmax(data.front(), data.back());
        // A margin added beyond ±Largest would overflow to infinity, so finiteness is asserted
        // before bounds, ticks and fractions are compared.
        ASSERT_TRUE(std::isfinite(axis.low) && std::isfinite(axis.high) && std::isfinite(axis.step))
            << data.front();
        EXPECT_LE(axis.low, min) << data.front();
        EXPECT_GE(axis.high, max) << data.front();
        const std::vector<double> ticks = axis.ticks();
        EXPECT_GE(ticks.size(), 2u) << data.front();
        EXPECT_LE(ticks.size(), 12u) << data.front();
        EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end())) << data.front();
        for (const double value : data) {
            const double f = axis.fraction(value);
            EXPECT_GE(f, 0.0) << value;
            EXPECT_LE(f, 1.0) << value;
        }
    }
}

TEST(ValueAxis, TicksAreRoundMultiplesAndZeroIsExact)
{
    const ValueAxis axis = fitted({-1, 1});
    // These comparisons are exact, not near: the ticks must be exact multiples of 0.5, and 0,
    // halfway between -1.5 and 1.5, must map to exactly 0.5.
    EXPECT_EQ(axis.ticks(), (std::vector<double>{-1.5, -1, -0.5, 0, 0.5, 1, 1.5}));
    EXPECT_EQ(axis.fraction(axis.low), 0.0);
    EXPECT_EQ(axis.fraction(axis.high), 1.0);
    EXPECT_EQ(axis.fraction(0.0), 0.5);
}

TEST(TickLabels, OneNotationPerAxis)
{
    // All labels of an axis share one notation. For -1e-4..5e-5 by 5e-5 they share the exponent
    // e-4 with the step's decimals, and zero stays a plain 0. de_DE turns the point into a comma
    // and writes 10000 without a group separator.
    const struct
    {
        ValueAxis axis;
        const char* locale;
        QStringList expected;
    } cases[] = {
        {ValueAxis::Default(), "C", {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        {{0, 10, 2}, "C", {"0", "2", "4", "6", "8", "10"}},
        {{-0.2, 0.1, 0.1}, "C", {"-0.2", "-0.1", "0.0", "0.1"}},
        {{0.998, 1.004, 0.002}, "C", {"0.998", "1.000", "1.002", "1.004"}},
        {{-1e-4, 5e-5, 5e-5}, "C", {"-1.0e-4", "-0.5e-4", "0", "0.5e-4"}},
        {{0, 2e6, 5e5}, "C", {"0", "0.5e6", "1.0e6", "1.5e6", "2.0e6"}},
        {{-4e5, 4e5, 2e5}, "C", {"-4e5", "-2e5", "0", "2e5", "4e5"}},
        {{-4e30, 4e30, 2e30}, "C", {"-4e30", "-2e30", "0", "2e30", "4e30"}},
        {{1.249999, 1.250009, 2e-6},
         "C",
         {"1.250000", "1.250002", "1.250004", "1.250006", "1.250008"}},
        {{-0.5, 0.5, 0.5}, "de_DE", {"-0,5", "0,0", "0,5"}},
        {{0, 20000, 5000}, "de_DE", {"0", "5000", "10000", "15000", "20000"}},
    };
    for (const auto& c : cases) {
        const std::vector<QString> labels = TickLabels(c.axis, QLocale(QLatin1String(c.locale)));
        EXPECT_EQ(QStringList(labels.begin(), labels.end()).join(' ').toStdString(),
                  c.expected.join(' ').toStdString())
            << c.axis.low << " to " << c.axis.high << " by " << c.axis.step;
    }
}

TEST(ValueAxis, RefitKeepsTheAxisWhileTheDataFillsEnoughOfIt)
{
    // The shown axis spans 1.4. Data 0.2..0.9 spans 0.7, half of that, and keeps the axis. Data
    // 0.5..0.9 spans 0.4, under a third (about 0.47), and gets a fresh fit. Data reaching 1.2, the
    // axis's own bound, also forces a refit.
    const ValueAxis shown{-0.2, 1.2, 0.2};
    const struct
    {
        const char* name;
        std::vector<double> data;
        ValueAxis expected;
    } cases[] = {
        {"same data", {0, 1}, shown},
        {"shrunk to half", {0.2, 0.9}, shown},
        {"shrunk below a third", {0.5, 0.9}, fitted({0.5, 0.9})},
        {"at the frame", {0, 1.2}, fitted({0, 1.2})},
        {"beyond", {0, 2}, fitted({0, 2})},
        {"no data", {}, ValueAxis::Default()},
    };
    for (const auto& c : cases) {
        DataRange range;
        for (const double value : c.data) {
            range.include(value);
        }
        EXPECT_EQ(shown.refit(range), c.expected) << c.name;
    }
    // A fresh fit is kept by the next redraw of the same data.
    const ValueAxis fit = fitted({-3, 7});
    DataRange same;
    same.include(-3);
    same.include(7);
    EXPECT_EQ(fit.refit(same), fit);
}

TEST(PlotMapping, PutsFirstAndLastPointOnPlotEdges)
{
    // The plot spans x 10..110 and y 20..70 for 101 points, so point p sits at x = 9 + p and value
    // v at y = 45 - 25 v. The y coordinate grows downward, so the top value 1 lands on the top
    // edge 20.
    const PlotMapping mapping(QRectF(10, 20, 100, 50), 101, ValueAxis{-1, 1, 0.5});
    EXPECT_DOUBLE_EQ(mapping.x(1), 10);
    EXPECT_DOUBLE_EQ(mapping.x(51), 60);
    EXPECT_DOUBLE_EQ(mapping.x(101), 110);
    EXPECT_DOUBLE_EQ(mapping.y(-1), 70);
    EXPECT_DOUBLE_EQ(mapping.y(0), 45);
    EXPECT_DOUBLE_EQ(mapping.y(1), 20);

    const PlotMapping single(QRectF(10, 20, 100, 50), 1, ValueAxis{});
    EXPECT_DOUBLE_EQ(single.x(1), 60);
}

TEST(CurveRuns, NonFiniteValuesLeaveGaps)
{
    const PlotMapping mapping(QRectF(0, 0, 60, 10), 7, ValueAxis{0, 10, 2});
    const struct
    {
        std::vector<double> values;
        std::vector<std::vector<int>> runs; // point numbers of each run
    } cases[] = {
        {{}, {}},
        {{1, 2, 3}, {{1, 2, 3}}},
        {{NaN, NaN}, {}},
        {{1, NaN, 2, 3, Inf, -Inf, 4}, {{1}, {3, 4}, {7}}},
        {{NaN, 5, 6}, {{2, 3}}},
    };
    // Point numbers are 1-based, so point k holds c.values[k - 1]. In {1, NaN, 2, 3, Inf, -Inf,
    // 4}, NaN, Inf and -Inf each end a run, leaving runs at points 1, 3-4 and 7.
    for (const auto& c : cases) {
        const std::vector<QPolygonF> runs = CurveRuns(c.values, mapping);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t r = 0; r < runs.size(); ++r) {
            ASSERT_EQ(runs[r].size(), static_cast<qsizetype>(c.runs[r].size()));
            for (std::size_t k = 0; k < c.runs[r].size(); ++k) {
                const int point = c.runs[r][k];
                EXPECT_EQ(runs[r][k], QPointF(mapping.x(point), mapping.y(c.values[point - 1])));
            }
        }
    }
}

// Point p lies at x = 10 (p - 1), value v at y = 10 - v.
TEST(CurveBands, CoverEachSetBandByBandWithTheJoinToTheNextBand)
{
    const PlotMapping mapping(QRectF(0, 0, 60, 10), 7, ValueAxis{0, 10, 2});
    // A band spans bandPoints points plus the next band's first point, grown by 1 on every side.
    // With 3 points, a flat 5 over points 1..4 covers x 0..30 at y 5, giving QRectF(-1, 4, 32, 2).
    // Non-finite values add no height, and an all-non-finite band gives no rectangle. The 14
    // values are two sets of 7, the second restarting at x 0.
    const struct
    {
        std::vector<double> values;
        int bandPoints;
        std::vector<QRectF> bands;
    } cases[] = {
        {{5, 5, 5, 5, 5, 5, 5}, 3, {QRectF(-1, 4, 32, 2), QRectF(29, 4, 32, 2)}},
        {{1, 2, 3, 4, 5, 6, 7}, 6, {QRectF(-1, 2, 62, 8)}},
        {{NaN, NaN, NaN, NaN, 2, 3, Inf}, 3, {QRectF(29, 6, 32, 3)}},
        {{5, 5, 5, 5, 5, 5, 5, 1, 1, 1, 1, 1, 1, 9},
         3,
         {QRectF(-1, 4, 32, 2), QRectF(29, 4, 32, 2), QRectF(-1, 8, 32, 2), QRectF(29, 0, 32, 10)}},
        {{}, 3, {}},
    };
    for (const auto& c : cases) {
        const std::vector<QRectF> bands = CurveBands(c.values, 7, mapping, c.bandPoints, 1.0);
        EXPECT_EQ(bands, c.bands);
    }
}

TEST(FitKeepingAspect, FillsOneSideAndCentresTheOther)
{
    // A 100 x 200 picture in a 100 x 100 box is limited by height. It scales by 0.5 to 50 x 100
    // and is centred across at x = 10 + 25 = 35. A picture or box of zero width gives an empty
    // rectangle.
    const struct
    {
        QSizeF picture;
        QRectF box;
        QRectF expected;
    } cases[] = {
        {{3500, 790},
         {0, 0, 2505, 435},
         {(2505 - 3500 * 435.0 / 790) / 2, 0, 3500 * 435.0 / 790, 435}},
        {{100, 200}, {10, 10, 100, 100}, {35, 10, 50, 100}},
        {{100, 50}, {0, 0, 100, 100}, {0, 25, 100, 50}},
        {{0, 50}, {0, 0, 100, 100}, {}},
        {{100, 50}, {0, 0, 0, 100}, {}},
    };
    for (const auto& c : cases) {
        const QRectF fitted = FitKeepingAspect(c.picture, c.box);
        EXPECT_NEAR(fitted.x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(fitted.y(), c.expected.y(), 1e-9);
        EXPECT_NEAR(fitted.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(fitted.height(), c.expected.height(), 1e-9);
    }
}

// A limit is white, each side of it spread over its own half of the scale.
TEST(StabilityMapScale, LimitIsWhiteWhereverTheRangeLies)
{
    const ValueAxis near{0.96, 1.01, 0.01};
    // Over 0.96..1.01 with limit 1.0, the lower half covers 0.96..1.0, putting 0.98 at 0.25, and
    // the upper half covers 1.0..1.01, putting 1.005 at 0.75. With no limit, 0.98 is 0.02 / 0.05 =
    // 0.4. A range wholly below the limit still reaches up to it: 0.8 in 0.2..1.0 gives 0.5 x 0.6
    // / 0.8 = 0.375.
    const std::tuple<ValueAxis, std::optional<double>, double, double> cases[] = {
        {near, std::nullopt, 0.98, 0.4},    {near, 1.0, 0.98, 0.25},
        {near, 1.0, 1.005, 0.75},           {near, 1.0, 1.0, 0.5},
        {{0.2, 0.8, 0.2}, 1.0, 0.8, 0.375}, {{1.1, 1.5, 0.1}, 1.0, 1.1, 0.6}};
    for (const auto& [scale, limit, value, fraction] : cases) {
        EXPECT_NEAR(batch::ScaleFraction(scale, limit, value), fraction, 1e-12) << value;
    }
}

#include "chart_picture.h"
#include "chart_plot_mapping.h"
#include "event_count.h"
#include "event_pump.h"
#include "trend_chart.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace zelbora;

namespace {

const QColor Blue(51, 51, 204);
const QColor Green(51, 204, 51);

struct Chart
{
    Chart() : widget(QStringLiteral("Chart"), {Blue, Green}, nullptr) { widget.resize(260, 230); }

    // Loads the values, set after set, and draws.
    void load(const std::vector<std::vector<double>>& sets)
    {
        widget.setSetCount(static_cast<std::int16_t>(sets.size()));
        widget.setPointCount(static_cast<std::int16_t>(sets.front().size()));
        for (std::size_t s = 0; s < sets.size(); ++s) {
            for (std::size_t p = 0; p < sets[s].size(); ++p) {
                widget.setCurrentSet(static_cast<std::int16_t>(s + 1));
                widget.setCurrentPoint(static_cast<std::int16_t>(p + 1));
                widget.setDataValue(sets[s][p]);
            }
        }
        widget.draw(ChartRedraw);
    }

    // How many pixels of the picture have the colour's hue: its strongest
    // channel well above the other two, as a curve's antialiased pixels have
    // whatever their coverage.
    int pixelsOf(const QColor& colour)
    {
        const auto channels = [](const QColor& c) {
            return std::array{c.red(), c.green(), c.blue()};
        };
        const auto wanted = channels(colour);
        const auto strongest = std::max_element(wanted.begin(), wanted.end()) - wanted.begin();
        const QImage image = widget.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const auto c = channels(image.pixelColor(x, y));
                bool dominant = true;
                for (std::size_t k = 0; k < c.size(); ++k) {
                    dominant = dominant && (int(k) == strongest || c[strongest] - c[k] > 40);
                }
                count += dominant ? 1 : 0;
            }
        }
        return count;
    }

    TrendChart widget;
};

// How many pixels between the rows are of a blue shade, however light.
int bluePixels(const QImage& image, int top, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > c.red() + 15 && c.red() == c.green() ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST(TrendChart, ShowsHeldValuesOnlyFromTheDrawCommandOn)
{
    Chart chart;
    chart.load({{1, 2, 3}, {4, 5, 6}});
    chart.widget.setTitle(QStringLiteral("Inputs"));
    chart.widget.setCurrentSet(1);
    chart.widget.setCurrentPoint(2);
    chart.widget.setDataValue(20);
    EXPECT_EQ(chart.widget.shown().value(1, 2), 2);
    EXPECT_EQ(chart.widget.shown().title, QString());

    chart.widget.draw(ChartRedraw);
    const ShownChart& shown = chart.widget.shown();
    EXPECT_EQ(shown.title, QStringLiteral("Inputs"));
    EXPECT_EQ(shown.sets, 2);
    EXPECT_EQ(shown.points, 3);
    EXPECT_EQ(shown.value(1, 2), 20);
    EXPECT_EQ(shown.value(2, 3), 6);
}

TEST(TrendChart, DropsValuesOutsideItsSetsAndPoints)
{
    Chart chart;
    chart.load({{1, 2}, {3, 4}});
    const std::pair<int, int> outside[] = {{0, 1}, {3, 1}, {1, 0}, {1, 3}, {-1, -1}, {2, 32767}};
    for (const auto& [set, point] : outside) {
        chart.widget.setCurrentSet(static_cast<std::int16_t>(set));
        chart.widget.setCurrentPoint(static_cast<std::int16_t>(point));
        chart.widget.setDataValue(99);
    }
    chart.widget.setSetCount(0);
    chart.widget.setPointCount(-5);
    chart.widget.draw(ChartRedraw);
    EXPECT_EQ(chart.widget.shown().values, (std::vector<double>{1, 2, 3, 4}));
}

TEST(TrendChart, CountChangesKeepTheValuesThatRemain)
{
    Chart chart;
    chart.load({{1, 2, 3}, {4, 5, 6}});
    chart.widget.setPointCount(2);
    chart.widget.setSetCount(1);
    chart.widget.setPointCount(4);
    chart.widget.draw(ChartRedraw);
    EXPECT_EQ(chart.widget.shown().values, (std::vector<double>{1, 2, 0, 0}));
}

TEST(TrendChart, ScalesToFiniteValuesOnly)
{
    Chart chart;
    chart.load({{0, std::numeric_limits<double>::infinity(), 1,
                 std::numeric_limits<double>::quiet_NaN()}});
    const ValueAxis& axis = chart.widget.shown().axis;
    EXPECT_NEAR(axis.low, -0.2, 1e-12);
    EXPECT_NEAR(axis.high, 1.2, 1e-12);
    EXPECT_NEAR(axis.step, 0.2, 1e-12);
}

TEST(TrendChart, PaintsEachSetInItsColour)
{
    Chart chart;
    chart.load({std::vector<double>(100, 1.0), std::vector<double>(100, -1.0)});
    EXPECT_GT(chart.pixelsOf(Blue), 150);
    EXPECT_GT(chart.pixelsOf(Green), 150);

    chart.load({std::vector<double>(100, 1.0)});
    EXPECT_GT(chart.pixelsOf(Blue), 150);
    EXPECT_EQ(chart.pixelsOf(Green), 0);
}

TEST(TrendChart, LeavesAGapWhereValuesAreNotFinite)
{
    Chart chart;
    std::vector<double> values(100, 0.0);
    for (int p = 40; p <= 60; ++p) {
        values[p - 1] = std::numeric_limits<double>::quiet_NaN();
    }
    chart.load({values});
    // The plot spans the same columns for every axis with these labels.
    Chart reference;
    reference.load({std::vector<double>(100, 0.0)});
    const int whole = reference.pixelsOf(Blue);
    const int gapped = chart.pixelsOf(Blue);
    EXPECT_GT(gapped, whole * 6 / 10);
    EXPECT_LT(gapped, whole * 9 / 10);
}

TEST(TrendChart, OtherKindsShowNoCurve)
{
    Chart chart;
    chart.widget.setChartKind(3);
    chart.load({std::vector<double>(100, 1.0)});
    EXPECT_EQ(chart.pixelsOf(Blue), 0);
    chart.widget.setChartKind(LineChartKind);
    chart.widget.setOptionCode(1);
    chart.widget.draw(ChartRedraw);
    EXPECT_EQ(chart.pixelsOf(Blue), 0);
    chart.widget.setOptionCode(LineChartOption);
    chart.widget.draw(ChartRedraw);
    EXPECT_GT(chart.pixelsOf(Blue), 150);
}

// The live curves run at 1 (blue) and -1 (green); a blue reference at -0.5
// lies in the lower half of the chart, dashed, one at 1 behind the live curve.
TEST(TrendChart, PaintsTheReferenceWithItsGaps)
{
    const auto reference = [](double value, int gapFrom, int gapTo) {
        std::vector<double> values(200, std::numeric_limits<double>::quiet_NaN());
        std::fill(values.begin(), values.begin() + gapFrom, value);
        std::fill(values.begin() + gapTo, values.begin() + 100, value);
        return values;
    };
    std::vector<int> lowerHalf;
    for (const auto& kept : {std::vector<double>{}, reference(1.0, 0, 0), reference(-0.5, 0, 0),
                             reference(-0.5, 40, 60)}) {
        Chart chart;
        chart.widget.setReference(kept);
        chart.load({std::vector<double>(100, 1.0), std::vector<double>(100, -1.0)});
        const QImage image = chart.widget.grab().toImage();
        lowerHalf.push_back(bluePixels(image, image.height() / 2, image.height()));
        EXPECT_GT(bluePixels(image, 0, image.height() / 2), 300);
    }
    EXPECT_EQ(lowerHalf[0], 0);
    EXPECT_EQ(lowerHalf[1], 0);
    EXPECT_GT(lowerHalf[2], 80);
    EXPECT_GT(lowerHalf[3], lowerHalf[2] / 2);
    EXPECT_LT(lowerHalf[3], lowerHalf[2] * 9 / 10);
}

// A large chart repaints only the bands where its curves were or are; what it
// then shows must be what a chart that only ever drew the new values shows.
// Set 2 holds the value axis still, so that each change is painted in part.
TEST(TrendChart, PartialRepaintShowsWhatAFreshChartShows)
{
    const auto curves = [](double shift, int gapAt, double stepAt, double level = 0.5) {
        std::vector<double> wave(100);
        for (std::size_t k = 0; k < wave.size(); ++k) {
            wave[k] = k >= stepAt ? level : 0.9 * std::sin(0.3 * double(k) + shift);
        }
        if (gapAt >= 0) {
            wave[std::size_t(gapAt)] = std::numeric_limits<double>::quiet_NaN();
        }
        std::vector<double> still(100, 0.0);
        still[0] = 1.0;
        still[1] = -1.0;
        return std::vector<std::vector<double>>{wave, still};
    };
    const auto flat = [](double value) {
        std::vector<double> values(200, value);
        values[100] = 1.0;
        values[101] = -1.0;
        return values;
    };
    const auto wave = curves(0, -1, 200);
    const auto scrolled = curves(0.3, -1, 200);
    const struct
    {
        const char* name;
        std::vector<std::vector<double>> before, after;
        std::vector<double> referenceBefore, referenceAfter;
        // Drawn and painted between before and after.
        std::vector<std::vector<double>> between = {};
        QSize sizeAfter = {1000, 800};
    } cases[] = {
        {"scrolled by a point", curves(0, -1, 200), curves(0.3, -1, 200), {}, {}},
        {"a step appears", curves(0, -1, 200), curves(0, -1, 60), {}, {}},
        {"a gap opens", curves(0, -1, 200), curves(0, 40, 200), {}, {}},
        {"a reference is kept", curves(0, -1, 200), curves(0, -1, 200), {}, flat(0.2)},
        {"a reference is cleared", curves(0, -1, 200), curves(0.3, -1, 200), flat(-0.4), {}},
        {"a step comes and goes", wave, scrolled, {}, {}, curves(0, -1, 30, 0.95)},
        {"resized before the change", wave, scrolled, {}, {}, curves(0, -1, 30, -0.95), {900, 700}},
    };
    for (const auto& c : cases) {
        Chart changed;
        changed.widget.resize(1000, 800);
        changed.widget.setReference(c.referenceBefore);
        changed.load(c.before);
        if (!c.between.empty()) {
            changed.widget.grab(QRect(0, 0, 1, 1));
            changed.load(c.between);
        }
        changed.widget.resize(c.sizeAfter);
        // A paint of a corner brings the plot's layer up to date (a paint of
        // the whole chart would paint the plot straight onto the widget), so
        // that the change below repaints only its bands of the layer.
        changed.widget.grab(QRect(0, 0, 1, 1));
        changed.widget.holdPaints();
        changed.widget.setReference(c.referenceAfter);
        changed.load(c.after);
        const QRegion& painted = changed.widget.heldPaint();
        ASSERT_FALSE(painted.isEmpty()) << c.name;
        EXPECT_GT(painted.rectCount(), 1) << c.name;
        Chart fresh;
        fresh.widget.resize(c.sizeAfter);
        fresh.widget.setReference(c.referenceAfter);
        fresh.load(c.after);
        EXPECT_EQ(changed.widget.grab().toImage(), fresh.widget.grab().toImage()) << c.name;
    }
}

TEST(ChartPicture, SavesByTheSuffixOrSaysWhyNot)
{
    QTemporaryDir folder;
    Chart chart;
    chart.widget.setTitle(QStringLiteral("Inputs"));
    chart.load({std::vector<double>(100, 1.0)});
    const struct
    {
        QString path;
        bool saved;
    } cases[] = {
        {folder.filePath(QStringLiteral("chart.png")), true},
        {folder.filePath(QStringLiteral("chart.SVG")), true},
        {folder.filePath(QStringLiteral("chart.txt")), false},
        {folder.filePath(QStringLiteral("missing/chart.png")), false},
    };
    for (const auto& c : cases) {
        const QString reason = SaveChartPicture(chart.widget, c.path);
        EXPECT_EQ(reason.isEmpty(), c.saved)
            << c.path.toStdString() << ": " << reason.toStdString();
        EXPECT_EQ(QFileInfo(c.path).isFile(), c.saved) << c.path.toStdString();
    }
    const QImage png(folder.filePath(QStringLiteral("chart.png")));
    EXPECT_EQ(png.size(), chart.widget.size() * chart.widget.devicePixelRatio());
    QFile svg(folder.filePath(QStringLiteral("chart.SVG")));
    svg.open(QIODevice::ReadOnly);
    const QByteArray drawing = svg.readAll();
    EXPECT_TRUE(drawing.contains(">Inputs</text>")) << "the title stays text";
    EXPECT_TRUE(drawing.contains(">100</text>")) << "the point labels stay text";
    EXPECT_TRUE(drawing.contains("<polyline")) << "the curve stays a line";
}

// Each paint of a window ends in a flush to the screen, after which the next
// paint waits for the display, so the charts of a frame are painted together.
TEST(TrendChart, ReleasedPaintsOfTwoChartsComeInOnePaint)
{
    QWidget window;
    Chart first;
    Chart second;
    first.widget.setParent(&window);
    second.widget.setParent(&window);
    second.widget.move(300, 0);
    window.resize(600, 260);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EventCount paints(QEvent::Paint, {&first.widget, &second.widget});
    EventCount windowPaints(QEvent::UpdateRequest, {&window});
    for (Chart* chart : {&first, &second}) {
        chart->widget.holdPaints();
        chart->load({{0.0, 1.0, 0.0}});
        chart->widget.releaseHeld();
    }
    EXPECT_EQ(paints.count, 0) << "released paints wait for the window's update";
    PaintUpdates(window);
    EXPECT_EQ(paints.count, 2);
    EXPECT_EQ(windowPaints.count, 1);
}

TEST(TrendChart, UnpacedDrawsDoNotWait)
{
    Chart chart;
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < 5; ++k) {
        chart.widget.draw(ChartRedraw);
    }
    EXPECT_LT(clock.elapsed(), 30);
}

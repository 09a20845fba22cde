#include "chart_control.h"
#include "draw_graphs.h"
#include "simulation_state.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace zelbora;

namespace {

// A chart that writes every property set into a log shared by both charts.
class RecordingChart : public ChartControl
{
public:
    RecordingChart(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log)
    {}

    void setSetCount(std::int16_t sets) override { record("sets", std::to_string(sets)); }
    void setPointCount(std::int16_t points) override { record("points", std::to_string(points)); }
    void setChartKind(std::int32_t kind) override { record("kind", std::to_string(kind)); }
    void setOptionCode(std::int16_t option) override { record("option", std::to_string(option)); }
    void setTitle(const QString& title) override { record("title", title.toStdString()); }
    void setCurrentPoint(std::int16_t point) override { record("point", std::to_string(point)); }
    void setCurrentSet(std::int16_t set) override { record("set", std::to_string(set)); }
    void setDataValue(double value) override { record("value", std::to_string(value)); }
    void draw(std::int16_t command) override { record("draw", std::to_string(command)); }

private:
    void record(const char* property, const std::string& value)
    {
        log_.push_back(name_ + " " + property + " " + value);
    }

    std::string name_;
    std::vector<std::string>& log_;
};

} // namespace

TEST(DrawGraphs, SetsFixedPropertiesThenEveryValueThenDrawsBoth)
{
    SimulationState s;
    for (int k = 0; k < HistorySlots; ++k) {
        s.DisturbanceHistory[k] = k + 0.25;
        s.ManipulatedHistory[k] = -k - 0.5;
        s.OutputHistory[k] = k * 1000.0;
    }
    std::vector<std::string> log;
    RecordingChart entradas("E", log);
    RecordingChart saida("S", log);
    DrawGraphs(s, entradas, saida);

    std::vector<std::string> expected = {
        "E sets 2",    "E kind 6",       "S kind 6",       "E option 10",
        "S option 10", "E title Inputs", "S title Output",
    };
    for (int p = 1; p <= 100; ++p) {
        const std::string point = std::to_string(p);
        expected.push_back("E point " + point);
        expected.push_back("E set 1");
        expected.push_back("E value " + std::to_string(p + 0.25));
        expected.push_back("E point " + point);
        expected.push_back("E set 2");
        expected.push_back("E value " + std::to_string(-p - 0.5));
        expected.push_back("S point " + point);
        expected.push_back("S set 1");
        expected.push_back("S value " + std::to_string(p * 1000.0));
    }
    expected.push_back("E draw 2");
    expected.push_back("S draw 2");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(log.size(), 7u + 900u + 2u);
}

TEST(DrawGraphs, NeverShowsSlotZero)
{
    SimulationState s;
    s.DisturbanceHistory[0] = std::numeric_limits<double>::quiet_NaN();
    s.ManipulatedHistory[0] = std::numeric_limits<double>::quiet_NaN();
    s.OutputHistory[0] = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::string> log;
    RecordingChart entradas("E", log);
    RecordingChart saida("S", log);
    DrawGraphs(s, entradas, saida);
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
}

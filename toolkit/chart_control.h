#pragma once

#include <QString>
#include <cstdint>

namespace zelbora {

// What the simulation window asks of a trend chart: a chart is driven only by
// setting its properties, one value at a time, and never read back. Points and
// sets are numbered from 1. Values set between two draw commands are held, and
// only the draw command changes what the chart shows.
class ChartControl
{
public:
    virtual ~ChartControl() = default;

    virtual void setSetCount(std::int16_t sets) = 0;
    virtual void setPointCount(std::int16_t points) = 0;
    virtual void setChartKind(std::int32_t kind) = 0;
    virtual void setOptionCode(std::int16_t option) = 0;
    virtual void setTitle(const QString& title) = 0;

    // The point and the set that the next data value goes to.
    virtual void setCurrentPoint(std::int16_t point) = 0;
    virtual void setCurrentSet(std::int16_t set) = 0;
    virtual void setDataValue(double value) = 0;

    // The draw command; the window sends ChartRedraw, which shows the values
    // the chart holds.
    virtual void draw(std::int16_t command) = 0;
};

// The chart kind and option code of a line chart: one polyline per set over
// points 1 to N, on a value axis fitted to the data.
constexpr std::int32_t LineChartKind = 6;
constexpr std::int16_t LineChartOption = 10;

constexpr std::int16_t ChartRedraw = 2;

} // namespace zelbora

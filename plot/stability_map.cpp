#include "stability_map.h"

#include "chart_style.h"
#include "chart_tick_labels.h"
#include "chart_value_axis.h"
#include "figure_frame.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zelbora::batch {
namespace {

// The scale runs from the low colour through white to the high one.
const QColor Low = chart_style::Lines[0];
const QColor High = chart_style::Lines[1];
const QColor Missing = chart_style::Grid;
constexpr double BoundaryWidth = 3.0;
constexpr int ScaleSteps = 64;

QColor blend(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor scaleColour(double fraction)
{
    const double t = std::clamp(fraction, 0.0, 1.0);
    return t < 0.5 ? blend(Low, Qt::white, 2 * t) : blend(Qt::white, High, 2 * t - 1);
}

// Where one setting's cells lie: each value's edges in data coordinates,
// the axis around them and, for values that are not all numbers, their
// names as ticks.
struct CellAxis
{
    std::vector<double> lower, upper;
    ValueAxis axis;
    std::vector<std::pair<double, QString>> named;
};

CellAxis cellAxis(const VariedSetting& setting)
{
    const std::size_t count = setting.values.size();
    std::vector<double> positions;
    for (const Setting& value : setting.values) {
        const auto number = ReadFiniteNumber(value.text);
        if (!number) {
            positions.clear();
            break;
        }
        positions.push_back(*number);
    }
    CellAxis cells;
    if (positions.empty()) {
        for (std::size_t k = 0; k < count; ++k) {
            positions.push_back(double(k + 1));
            cells.named.emplace_back(double(k + 1), setting.values[k].text);
        }
    }
    std::vector<double> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    // Half the gap to each neighbour; a lone value gets a cell of width 1.
    const auto halfGap = [&](std::size_t k, std::size_t other) {
        return std::abs(sorted[other] - sorted[k]) / 2;
    };
    for (const double position : positions) {
        const auto k =
            std::size_t(std::lower_bound(sorted.begin(), sorted.end(), position) - sorted.begin());
        const double below = k > 0 ? halfGap(k, k - 1) : (count > 1 ? halfGap(k, k + 1) : 0.5);
        const double above =
            k + 1 < count ? halfGap(k, k + 1) : (count > 1 ? halfGap(k, k - 1) : 0.5);
        cells.lower.push_back(position - below);
        cells.upper.push_back(position + above);
    }
    if (cells.named.empty()) {
        // The cells fill the plot; the ticks keep the fitted axis's round step.
        const double low = *std::min_element(cells.lower.begin(), cells.lower.end());
        const double high = *std::max_element(cells.upper.begin(), cells.upper.end());
        DataRange range;
        range.include(low);
        range.include(high);
        cells.axis = ValueAxis{low, high, ValueAxis::Fit(range).step};
    } else {
        cells.axis = ValueAxis{0.5, double(count) + 0.5, 1.0};
    }
    return cells;
}

std::vector<std::pair<double, QString>> ticksOf(const CellAxis& cells)
{
    if (!cells.named.empty()) {
        return cells.named;
    }
    std::vector<std::pair<double, QString>> ticks;
    const std::vector<double> positions = cells.axis.ticks();
    const std::vector<QString> labels = TickLabels(cells.axis, QLocale::c());
    for (std::size_t k = 0; k < positions.size() && k < labels.size(); ++k) {
        ticks.emplace_back(positions[k], labels[k]);
    }
    return ticks;
}

} // namespace

double ScaleFraction(const ValueAxis& scale, std::optional<double> limit, double value)
{
    if (!limit) {
        return scale.fraction(value);
    }
    const double low = std::min(scale.low, *limit);
    const double high = std::max(scale.high, *limit);
    if (value < *limit) {
        return 0.5 - 0.5 * (*limit - value) / (*limit - low);
    }
    return value > *limit ? 0.5 + 0.5 * (value - *limit) / (high - *limit) : 0.5;
}

void DrawStabilityMap(QPainter& painter, const QSizeF& size, const StabilityMap& map)
{
    const FigureFrame frame = FigureFrame::Begin(painter, size, 1.2);
    const QFontMetricsF labelMetrics(frame.labelFont, painter.device());
    const QFontMetricsF titleMetrics(frame.titleFont, painter.device());

    const VariedSetting& across = map.grid.varied()[0];
    const VariedSetting& up = map.grid.varied()[1];
    const CellAxis columns = cellAxis(across);
    const CellAxis rows = cellAxis(up);
    const auto columnTicks = ticksOf(columns);
    const auto rowTicks = ticksOf(rows);

    DataRange range;
    for (const std::optional<double>& value : map.value) {
        if (value) {
            range.include(*value);
        }
    }
    const ValueAxis scale = ValueAxis::Fit(range);
    std::vector<std::pair<double, QString>> scaleTicks;
    {
        const std::vector<double> positions = scale.ticks();
        const std::vector<QString> labels = TickLabels(scale, QLocale::c());
        for (std::size_t k = 0; k < positions.size() && k < labels.size(); ++k) {
            scaleTicks.emplace_back(positions[k], labels[k]);
        }
    }

    double rowLabelWidth = labelMetrics.height(); // room for the rotated title
    for (const auto& tick : rowTicks) {
        rowLabelWidth = std::max(rowLabelWidth, labelMetrics.horizontalAdvance(tick.second));
    }
    double scaleLabelWidth = 0;
    for (const auto& tick : scaleTicks) {
        scaleLabelWidth = std::max(scaleLabelWidth, labelMetrics.horizontalAdvance(tick.second));
    }
    const double scaleWidth = 2 * frame.gap;
    const double left = std::round(frame.margin + labelMetrics.height() + frame.gap +
                                   rowLabelWidth + frame.gap + frame.tickLength);
    const double right = std::round(size.width() - frame.margin - scaleLabelWidth - frame.gap -
                                    frame.tickLength - scaleWidth - 2 * frame.gap);
    const double top = std::round(frame.margin + titleMetrics.height() + frame.gap);
    const double bottom = std::round(size.height() - frame.margin - 2 * labelMetrics.height() -
                                     frame.gap - frame.tickLength - frame.gap / 2);
    const QRectF plot(QPointF(left, top), QPointF(right, bottom));
    const auto x = [&](double value) {
        return plot.left() + plot.width() * columns.axis.fraction(value);
    };
    const auto y = [&](double value) {
        return plot.bottom() - plot.height() * rows.axis.fraction(value);
    };

    painter.setFont(frame.titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(left, frame.margin, right - left, titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 over %2 and %3, stability boundary in black")
                         .arg(map.name, across.name, up.name));

    const std::size_t upCount = up.values.size();
    const auto cellRect = [&](std::size_t column, std::size_t row) {
        return QRectF(QPointF(x(columns.lower[column]), y(rows.upper[row])),
                      QPointF(x(columns.upper[column]), y(rows.lower[row])));
    };
    painter.save();
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t column = 0; column < across.values.size(); ++column) {
        for (std::size_t row = 0; row < upCount; ++row) {
            const std::optional<double>& value = map.value[column * upCount + row];
            painter.fillRect(cellRect(column, row),
                             value ? scaleColour(ScaleFraction(scale, map.limit, *value))
                                   : Missing);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // An edge between two cells, or a cell and the frame, lies on the
    // boundary when the verdicts on its two sides differ; cells without a
    // verdict count as unstable.
    const auto stableAt = [&](std::size_t column, std::size_t row) {
        return map.stable[column * upCount + row].value_or(false);
    };
    painter.setPen(QPen(Qt::black, BoundaryWidth, Qt::SolidLine, Qt::RoundCap));
    for (std::size_t column = 0; column < across.values.size(); ++column) {
        for (std::size_t row = 0; row < upCount; ++row) {
            const QRectF cell = cellRect(column, row);
            const bool here = stableAt(column, row);
            for (std::size_t other = 0; other < across.values.size(); ++other) {
                if (columns.lower[other] == columns.upper[column] && stableAt(other, row) != here) {
                    painter.drawLine(cell.topRight(), cell.bottomRight());
                }
            }
            for (std::size_t other = 0; other < upCount; ++other) {
                if (rows.lower[other] == rows.upper[row] && stableAt(column, other) != here) {
                    painter.drawLine(cell.topLeft(), cell.topRight());
                }
            }
        }
    }
    painter.restore();

    painter.setFont(frame.labelFont);
    painter.setPen(QPen(chart_style::PlotFrame, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    for (const auto& [position, label] : columnTicks) {
        const double at = x(position);
        painter.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.bottom() + frame.tickLength));
        const double width = labelMetrics.horizontalAdvance(label);
        painter.drawText(QRectF(at - width, plot.bottom() + frame.tickLength + frame.gap / 2,
                                2 * width, labelMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
    painter.drawText(QRectF(plot.left(),
                            plot.bottom() + frame.tickLength + frame.gap + labelMetrics.height(),
                            plot.width(), labelMetrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, across.name);
    for (const auto& [position, label] : rowTicks) {
        const double at = y(position);
        painter.drawLine(QPointF(plot.left() - frame.tickLength, at), QPointF(plot.left(), at));
        painter.drawText(QRectF(plot.left() - frame.tickLength - frame.gap / 2 - rowLabelWidth,
                                at - labelMetrics.height() / 2, rowLabelWidth,
                                labelMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.save();
    painter.translate(frame.margin + labelMetrics.height(), plot.center().y());
    painter.rotate(-90);
    painter.drawText(
        QRectF(-plot.height() / 2, -labelMetrics.height(), plot.height(), labelMetrics.height()),
        Qt::AlignHCenter | Qt::AlignBottom, up.name);
    painter.restore();

    const QRectF bar(QPointF(plot.right() + 2 * frame.gap, plot.top()),
                     QPointF(plot.right() + 2 * frame.gap + scaleWidth, plot.bottom()));
    for (int k = 0; k < ScaleSteps; ++k) {
        const double low = bar.bottom() - bar.height() * k / ScaleSteps;
        const double high = bar.bottom() - bar.height() * (k + 1) / ScaleSteps;
        painter.fillRect(
            QRectF(QPointF(bar.left(), high), QPointF(bar.right(), low)),
            scaleColour(ScaleFraction(
                scale, map.limit, scale.low + (scale.high - scale.low) * (k + 0.5) / ScaleSteps)));
    }
    painter.drawRect(bar);
    for (const auto& [position, label] : scaleTicks) {
        const double at = bar.bottom() - bar.height() * scale.fraction(position);
        painter.drawLine(QPointF(bar.right(), at), QPointF(bar.right() + frame.tickLength, at));
        painter.drawText(QRectF(bar.right() + frame.tickLength + frame.gap / 2,
                                at - labelMetrics.height() / 2, scaleLabelWidth,
                                labelMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

} // namespace zelbora::batch

#include "bode_figure.h"

#include "chart_style.h"
#include "chart_tick_labels.h"
#include "chart_value_axis.h"
#include "figure_frame.h"
#include "log_axis.h"

#include <QLocale>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zelbora {
namespace {

const QColor LoopColour = chart_style::X1;
const QColor GainCrossoverColour = chart_style::Lines[3];
const QColor PhaseCrossoverColour = chart_style::Lines[4];

std::vector<double> magnitudesDb(const std::vector<std::complex<double>>& values)
{
    std::vector<double> db;
    db.reserve(values.size());
    for (const std::complex<double>& value : values) {
        db.push_back(20.0 * std::log10(std::abs(value)));
    }
    return db;
}

struct Panel
{
    QString title;
    std::vector<double> loop;
    std::vector<double> continuous;
    double reference; // the 0 dB or the -180 degree line
};

struct PanelPlace
{
    QRectF plot;
    LogAxis frequencies;
    ValueAxis values;

    double x(double omega) const
    {
        return plot.left() + plot.width() * frequencies.fraction(omega);
    }
    double y(double value) const { return plot.bottom() - plot.height() * values.fraction(value); }
};

ValueAxis panelAxis(const Panel& panel)
{
    DataRange range;
    range.include(panel.reference);
    for (const auto* values : {&panel.loop, &panel.continuous}) {
        for (const double value : *values) {
            range.include(value);
        }
    }
    return ValueAxis::Fit(range);
}

// The curve as polylines, broken where a value is not finite.
void drawCurve(QPainter& painter, const PanelPlace& place, const std::vector<double>& omegas,
               const std::vector<double>& values)
{
    QPolygonF run;
    const auto flush = [&] {
        if (run.size() > 1) {
            painter.drawPolyline(run);
        }
        run.clear();
    };
    for (std::size_t k = 0; k < omegas.size() && k < values.size(); ++k) {
        if (std::isfinite(values[k])) {
            run.append(QPointF(place.x(omegas[k]), place.y(values[k])));
        } else {
            flush();
        }
    }
    flush();
}

void drawCrossover(QPainter& painter, const PanelPlace& place, std::optional<double> omega,
                   const QColor& colour, const QString& label, const QFontMetricsF& metrics)
{
    if (!omega || place.frequencies.fraction(*omega) < 0.0 ||
        place.frequencies.fraction(*omega) > 1.0) {
        return;
    }
    const double x = place.x(*omega);
    painter.setPen(QPen(colour, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(x, place.plot.top()), QPointF(x, place.plot.bottom()));
    painter.setPen(colour);
    painter.drawText(
        QRectF(x + 3, place.plot.top() + 2, metrics.horizontalAdvance(label) + 2, metrics.height()),
        Qt::AlignLeft | Qt::AlignTop, label);
}

// The two curves' swatches and names, centred on the point.
void drawLegend(QPainter& painter, const QPointF& centre, const FigureFrame& frame,
                const QFontMetricsF& metrics)
{
    constexpr double Swatch = 24.0;
    const QString simulated = QStringLiteral("as simulated");
    const QString model = QStringLiteral("continuous model");
    const double width = 2 * (Swatch + frame.gap) + 2 * frame.gap +
                         metrics.horizontalAdvance(simulated) + metrics.horizontalAdvance(model);
    double x = centre.x() - width / 2;
    const double baseline = centre.y() + metrics.ascent() / 2 - 1;
    const std::array<std::pair<QString, QPen>, 2> entries{
        std::pair{simulated, QPen(LoopColour, 2)},
        std::pair{model, QPen(chart_style::Lighter(LoopColour), 2, Qt::DashLine)}};
    for (const auto& [name, pen] : entries) {
        painter.setPen(pen);
        painter.drawLine(QPointF(x, centre.y()), QPointF(x + Swatch, centre.y()));
        x += Swatch + frame.gap;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, baseline), name);
        x += metrics.horizontalAdvance(name) + 2 * frame.gap;
    }
}

} // namespace

std::vector<double> BodeFrequencies(double highest, int count)
{
    std::vector<double> omegas;
    if (!(highest > 0.0) || !std::isfinite(highest) || count < 2) {
        return omegas;
    }
    constexpr double Decades = 3.0;
    omegas.reserve(std::size_t(count));
    for (int k = 0; k < count; ++k) {
        const double decadesBelow = Decades * double(count - 1 - k) / double(count - 1);
        omegas.push_back(k == count - 1 ? highest : highest * std::pow(10.0, -decadesBelow));
    }
    return omegas;
}

std::vector<double> UnwrappedPhaseDegrees(const std::vector<std::complex<double>>& values,
                                          const std::vector<double>& omegas, double delay)
{
    constexpr double Degrees = 180.0 / std::numbers::pi;
    const bool delayed = delay != 0.0 && omegas.size() == values.size();
    std::vector<double> degrees;
    degrees.reserve(values.size());
    double previous = std::nan("");
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double delayTurn = delayed ? -omegas[k] * delay : 0.0;
        // A response of zero has no phase to show.
        double phase = values[k] == 0.0
                           ? std::nan("")
                           : std::arg(values[k] * std::polar(1.0, -delayTurn)) * Degrees;
        if (phase == -180.0) {
            phase = 180.0;
        }
        if (std::isfinite(phase) && std::isfinite(previous)) {
            phase += 360.0 * std::round((previous - phase) / 360.0);
        }
        degrees.push_back(phase + delayTurn * Degrees);
        if (std::isfinite(phase)) {
            previous = phase;
        }
    }
    return degrees;
}

void DrawBode(QPainter& painter, const QSizeF& size, const BodeCurves& curves)
{
    const FigureFrame frame = FigureFrame::Begin(painter, size);
    const QFontMetricsF labels(frame.labelFont, painter.device());
    const QFontMetricsF titles(frame.titleFont, painter.device());
    const LogAxis frequencies = curves.omegas.empty()
                                    ? LogAxis{}
                                    : LogAxis::Fit(curves.omegas.front(), curves.omegas.back());
    const std::array<Panel, 2> panels{
        Panel{QStringLiteral("Magnitude of Lr (dB)"), magnitudesDb(curves.loop),
              magnitudesDb(curves.continuous), 0.0},
        Panel{QStringLiteral("Phase of Lr (degrees)"),
              UnwrappedPhaseDegrees(curves.loop, curves.omegas, curves.delay),
              UnwrappedPhaseDegrees(curves.continuous, curves.omegas, curves.delay), -180.0}};
    std::array<ValueAxis, 2> axes{panelAxis(panels[0]), panelAxis(panels[1])};
    std::array<std::vector<QString>, 2> tickLabels{TickLabels(axes[0], QLocale::c()),
                                                   TickLabels(axes[1], QLocale::c())};
    double labelWidth = 0;
    for (const auto& texts : tickLabels) {
        for (const QString& text : texts) {
            labelWidth = std::max(labelWidth, labels.horizontalAdvance(text));
        }
    }
    const double left = std::round(frame.margin + labelWidth + frame.gap + frame.tickLength);
    const double right = std::round(size.width() - frame.margin);
    const double bottomSpace = frame.tickLength + frame.gap + 3 * labels.height() + frame.margin;
    const double panelHeight = (size.height() - frame.margin - bottomSpace) / 2.0;
    const double titleRow = titles.height() + frame.gap / 2;

    PanelPlace last;
    for (std::size_t p = 0; p < panels.size(); ++p) {
        const double top = frame.margin + double(p) * panelHeight;
        const PanelPlace place{QRectF(QPointF(left, std::round(top + titleRow)),
                                      QPointF(right, std::round(top + panelHeight - frame.gap))),
                               frequencies, axes[p]};
        painter.setFont(frame.titleFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, top, right - left, titles.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, panels[p].title);
        painter.setFont(frame.labelFont);
        const std::vector<double> valueTicks = axes[p].ticks();
        for (std::size_t k = 0; k < valueTicks.size() && k < tickLabels[p].size(); ++k) {
            const double y = place.y(valueTicks[k]);
            painter.setPen(QPen(chart_style::Grid, 1));
            painter.drawLine(QPointF(place.plot.left(), y), QPointF(place.plot.right(), y));
            painter.setPen(QPen(chart_style::PlotFrame, 1));
            painter.drawLine(QPointF(place.plot.left() - frame.tickLength, y),
                             QPointF(place.plot.left(), y));
            painter.drawText(
                QRectF(frame.margin, y - labels.height() / 2, labelWidth, labels.height()),
                Qt::AlignRight | Qt::AlignVCenter, tickLabels[p][k]);
        }
        for (const double tick : frequencies.ticks()) {
            painter.setPen(QPen(chart_style::Grid, 1));
            painter.drawLine(QPointF(place.x(tick), place.plot.top()),
                             QPointF(place.x(tick), place.plot.bottom()));
            painter.setPen(QPen(chart_style::PlotFrame, 1));
            painter.drawLine(QPointF(place.x(tick), place.plot.bottom()),
                             QPointF(place.x(tick), place.plot.bottom() + frame.tickLength));
        }

        painter.save();
        painter.setClipRect(place.plot);
        painter.setPen(QPen(chart_style::PlotFrame, 1, Qt::DashLine));
        painter.drawLine(QPointF(place.plot.left(), place.y(panels[p].reference)),
                         QPointF(place.plot.right(), place.y(panels[p].reference)));
        painter.setPen(QPen(chart_style::Lighter(LoopColour), 2, Qt::DashLine));
        drawCurve(painter, place, curves.omegas, panels[p].continuous);
        painter.setPen(QPen(LoopColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        drawCurve(painter, place, curves.omegas, panels[p].loop);
        drawCrossover(painter, place, curves.gainCrossover, GainCrossoverColour,
                      QStringLiteral("ωg"), labels);
        drawCrossover(painter, place, curves.phaseCrossover, PhaseCrossoverColour,
                      QStringLiteral("ωp"), labels);
        painter.restore();
        painter.setPen(QPen(chart_style::PlotFrame, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(place.plot);
        last = place;
    }

    painter.setPen(Qt::black);
    const double labelTop = last.plot.bottom() + frame.tickLength;
    for (int decade = frequencies.lowDecade; decade <= frequencies.highDecade; ++decade) {
        const QString text = LogAxis::TickLabel(decade);
        const double width = labels.horizontalAdvance(text);
        const double x = last.x(std::pow(10.0, decade));
        painter.drawText(QRectF(x - width, labelTop, 2 * width, labels.height()),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }
    painter.drawText(
        QRectF(last.plot.left(), labelTop + labels.height(), last.plot.width(), labels.height()),
        Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("frequency ω (rad per time unit)"));
    drawLegend(painter, QPointF(last.plot.center().x(), labelTop + 2.6 * labels.height()), frame,
               labels);
}

} // namespace zelbora

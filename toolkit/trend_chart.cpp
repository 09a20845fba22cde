#include "trend_chart.h"

#include "chart_plot_mapping.h"
#include "chart_style.h"
#include "chart_tick_labels.h"
#include "curve_stroke.h"
#include "fonts.h"
#include "shown_number.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

namespace zelbora {
namespace {

constexpr int MaxSets = 16;

// A one-pixel pen takes the painter's fast antialiased path; wider pens are
// stroked as outlines at several times the cost.
constexpr double CurveWidth = 1.0;
constexpr double Gap = 4.0;
constexpr double TickLength = 3.0;
// Points per band of a curve's repaint: few enough rectangles for the region
// to stay cheap, narrow enough that a steep stretch widens only its own band.
constexpr int BandPoints = 16;
// How far an antialiased one-pixel curve, shifted by half a pixel, colours
// pixels beyond its ideal line.
constexpr double CurveReach = 2.5;
// What one more rectangle costs a repaint, in pixels filled and copied.
constexpr qint64 RectCostPixels = 5000;

// Axis labels are numbers, which need no shaping.
QFont axisLabelFont()
{
    QFont font = FormFont(QStringLiteral("Arial"), 7, FontStyle::Regular);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The whole point numbers among round ticks over 1..points.
std::vector<int> pointTicks(int points)
{
    DataRange range;
    range.include(1.0);
    range.include(points);
    std::vector<int> result;
    for (const double tick : ValueAxis::Fit(range).ticks()) {
        if (tick >= 1.0 && tick <= points && tick == std::floor(tick)) {
            result.push_back(static_cast<int>(tick));
        }
    }
    return result;
}

} // namespace

TrendChart::TrendChart(const QString& name, QList<QColor> setColors, QWidget* parent)
    : QWidget(parent), setColors_(std::move(setColors)), labelGlyphs_(axisLabelFont())
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    held_.values.assign(1, 0.0);
    shown_ = held_;
}

QSize TrendChart::sizeHint() const
{
    return {260, 230};
}

void TrendChart::setSetCount(std::int16_t sets)
{
    if (sets >= 1 && sets <= MaxSets) {
        resizeHeld(sets, held_.points);
    }
}

void TrendChart::setPointCount(std::int16_t points)
{
    if (points >= 1) {
        resizeHeld(held_.sets, points);
    }
}

void TrendChart::setChartKind(std::int32_t kind)
{
    held_.kind = kind;
}

void TrendChart::setOptionCode(std::int16_t option)
{
    held_.option = option;
}

void TrendChart::setTitle(const QString& title)
{
    held_.title = title;
}

void TrendChart::setCurrentPoint(std::int16_t point)
{
    currentPoint_ = point;
}

void TrendChart::setCurrentSet(std::int16_t set)
{
    currentSet_ = set;
}

// A value for a point or set outside the chart's counts is dropped.
void TrendChart::setDataValue(double value)
{
    if (currentSet_ >= 1 && currentSet_ <= held_.sets && currentPoint_ >= 1 &&
        currentPoint_ <= held_.points) {
        held_.values[(currentSet_ - 1) * held_.points + (currentPoint_ - 1)] = value;
    }
}

void TrendChart::setReference(std::span<const double> values)
{
    held_.reference.assign(values.begin(), values.end());
}

void TrendChart::setPointTimes(std::span<const double> times, double step)
{
    held_.times.assign(times.begin(), times.end());
    held_.timeStep = step;
}

std::vector<QString> TrendChart::pointLabels() const
{
    return pointLabels_;
}

std::vector<QString> TrendChart::labelsOfShownPoints() const
{
    std::vector<QString> labels;
    const bool timed = shown_.times.size() == std::size_t(shown_.points);
    for (const int point : pointTicks(shown_.points)) {
        labels.push_back(timed ? StepTimeText(shown_.times[std::size_t(point - 1)], shown_.timeStep)
                               : QString::number(point));
    }
    return labels;
}

// Every draw command shows the values held and asks for a paint: of the whole
// chart when title or axis change, of the bands of the plot where the old or
// the new curves lie while they stay, and none when the chart would show what
// it shows.
void TrendChart::draw(std::int16_t)
{
    const bool sameValues = held_.values == shown_.values && held_.sets == shown_.sets &&
                            held_.kind == shown_.kind && held_.option == shown_.option &&
                            held_.reference == shown_.reference;
    const ShownChart before = std::exchange(shown_, held_);
    DataRange range;
    for (const double value : shown_.values) {
        range.include(value);
    }
    if (shown_.reference.size() == shown_.values.size()) {
        for (const double value : shown_.reference) {
            range.include(value);
        }
    }
    shown_.axis = before.axis.refit(range);
    if (backdrop_.isNull() || !(backdropKey() == backdropKey_)) {
        heldPaint_ = rect();
        shownCurves_.reset();
    } else if (!sameValues) {
        // The curves shown before lie where the previous draw found them,
        // unless a backdrop drawn since has moved the plot.
        const QRegion curvesBefore = shownCurves_ ? *shownCurves_ : curvesRegion(before);
        shownCurves_ = curvesRegion(shown_);
        const QRegion changed = cheaperRepaint(curvesBefore + *shownCurves_);
        plotLayerDamage_ += changed;
        heldPaint_ += changed;
    }
    // The point labels move with the time at every pass of a run, so they
    // are painted over the cached backdrop rather than drawn into it.
    std::vector<QString> labels = labelsOfShownPoints();
    if (labels != pointLabels_) {
        pointLabels_ = std::move(labels);
        heldPaint_ += pointLabelStrip_.toAlignedRect();
    }
    if (!paintsHeld_ && !heldPaint_.isEmpty()) {
        update(heldPaint_);
        heldPaint_ = {};
    }
}

void TrendChart::holdPaints()
{
    paintsHeld_ = true;
}

void TrendChart::releaseHeld()
{
    paintsHeld_ = false;
    if (!heldPaint_.isEmpty()) {
        update(heldPaint_);
        heldPaint_ = {};
    }
}

// Sets and points keep their values when the counts change; new ones are 0.
void TrendChart::resizeHeld(int sets, int points)
{
    if (sets == held_.sets && points == held_.points) {
        return;
    }
    std::vector<double> values(static_cast<std::size_t>(sets) * points, 0.0);
    for (int s = 0; s < std::min(sets, held_.sets); ++s) {
        for (int p = 0; p < std::min(points, held_.points); ++p) {
            values[s * points + p] = held_.values[s * held_.points + p];
        }
    }
    held_.values = std::move(values);
    held_.sets = sets;
    held_.points = points;
}

// The backdrop outside the plot (title, labels, tick marks) is copied from
// the cache where the repaint reaches beyond the plot, and only there, with
// the point labels over it. The curves are stroked whole, so the plot is
// painted straight onto the widget when the repaint holds every pixel they
// colour, as every repaint that a draw asks for does, and either the
// widget's pixels can be written straight or the repaint is the whole plot:
// the painter would clip the curves to a region of many rectangles at a
// cost above filling the whole plot. The layer is then left for a later
// repaint to bring up to date whole. Otherwise, as for an expose of part of
// the window, the layer is brought up to date and copied from.
void TrendChart::paintEvent(QPaintEvent* event)
{
    const BackdropKey key = backdropKey();
    if (backdrop_.isNull() || !(key == backdropKey_)) {
        renderBackdrop(key);
        backdropKey_ = key;
        plotLayerDamage_ = plotFrame();
    }
    QPainter painter(this);
    const qreal ratio = backdrop_.devicePixelRatio();
    const QRect frame = plotFrame();
    const QRegion aroundPlot = event->region() - frame;
    for (const QRect& part : aroundPlot) {
        painter.setClipRect(part);
        const QRectF source(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio);
        painter.drawPixmap(QRectF(part), backdrop_, source);
    }
    painter.setClipping(false);
    if (!aroundPlot.isEmpty()) {
        paintPointLabels(painter);
    }
    const QRegion plotArea = event->region() & frame;
    if (plotArea.isEmpty()) {
        return;
    }
    const QRegion curves = shownCurves_ ? *shownCurves_ : curvesRegion(shown_);
    const bool direct =
        DirectPixelsOf(painter).image != nullptr || (QRegion(frame) - event->region()).isEmpty();
    if (direct && (curves - event->region()).isEmpty()) {
        painter.setClipRect(frame);
        paintPlot(painter, plotArea);
        plotLayerDamage_ = frame;
        return;
    }
    renderPlotLayer();
    for (const QRect& part : plotArea) {
        painter.setClipRect(part);
        const QRectF source(QPointF(part.topLeft() - frame.topLeft()) * ratio,
                            QSizeF(part.size()) * ratio);
        painter.drawImage(QRectF(part), plotLayer_, source);
    }
}

void TrendChart::renderPlotLayer()
{
    const QRect frame = plotFrame();
    const QSize pixels = (QSizeF(frame.size()) * devicePixelRatioF()).toSize();
    if (plotLayer_.size() != pixels) {
        plotLayer_ = QImage(pixels, QImage::Format_RGB32);
        plotLayer_.setDevicePixelRatio(devicePixelRatioF());
        plotLayerDamage_ = frame;
    }
    if (plotLayerDamage_.isEmpty()) {
        return;
    }
    QPainter painter(&plotLayer_);
    painter.translate(-frame.topLeft());
    paintPlot(painter, plotLayerDamage_);
    plotLayerDamage_ = {};
}

// The device's font metrics may place the plot elsewhere than the screen's
// do, so the cached backdrop is drawn afresh at the next paint.
void TrendChart::paintOnto(QPainter& painter)
{
    paintBackdrop(painter, backdropKey());
    paintPointLabels(painter);
    paintPlot(painter, plotFrame());
    backdrop_ = QPixmap();
}

// Fills go rectangle by rectangle of the area, the curves are drawn whole.
// Every change of the curves adds the bands of all the curves shown to the
// area, so drawn whole they still land on freshly filled pixels only. On an
// image of the screen's own pixels both are written straight into it: the
// painter would clip every fill and every stroke to the repaint's region.
void TrendChart::paintPlot(QPainter& painter, const QRegion& area) const
{
    painter.save();
    const DirectPixels pixels = DirectPixelsOf(painter);
    const QRect frame = plotFrame();
    const bool lineChart = shown_.isLineChart();
    const auto fill = [&](const QRect& r, const QColor& colour) {
        if (r.isEmpty()) {
            return;
        }
        if (pixels.image != nullptr) {
            FillPixels(*pixels.image, r.translated(pixels.offset), colour.rgb());
        } else {
            painter.fillRect(r, colour);
        }
    };
    for (const QRect& part : area& frame) {
        for (const QRect& edge : {QRect(frame.topLeft(), QSize(frame.width(), 1)),
                                  QRect(frame.bottomLeft(), QSize(frame.width(), 1)),
                                  QRect(frame.topLeft(), QSize(1, frame.height())),
                                  QRect(frame.topRight(), QSize(1, frame.height()))}) {
            fill(edge & part, chart_style::PlotFrame);
        }
        fill(plotFace_ & part, Qt::white);
        if (!lineChart) {
            continue;
        }
        for (const int y : gridRows_) {
            fill(QRect(plotFace_.left(), y, plotFace_.width(), 1) & part, chart_style::Grid);
        }
        for (const int x : gridColumns_) {
            fill(QRect(x, plotFace_.top(), 1, plotFace_.height()) & part, chart_style::Grid);
        }
    }
    if (lineChart) {
        paintCurves(painter, pixels);
    }
    painter.restore();
}

// Half a pixel puts a value on a grid line onto the middle of the grid's
// pixels, so that a steady curve is drawn sharp rather than smeared over two
// rows. A reference curve takes its set's colour halfway to white, dashed.
void TrendChart::paintCurves(QPainter& painter, const DirectPixels& pixels) const
{
    const PlotMapping mapping(plot_, shown_.points, shown_.axis);
    const QRect clip = plotFrame().translated(pixels.offset);
    const QPointF shift = QPointF(pixels.offset) + QPointF(0.5, 0.5);
    painter.translate(0.5, 0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto paintSet = [&](const std::vector<double>& values, int set, bool dashed) {
        const auto first = static_cast<std::ptrdiff_t>(set - 1) * shown_.points;
        const QColor colour = dashed ? chart_style::Lighter(setColor(set)) : setColor(set);
        painter.setPen(QPen(colour, CurveWidth, dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap,
                            Qt::BevelJoin));
        for (QPolygonF& run : CurveRuns(std::span(values.data() + first, shown_.points), mapping)) {
            if (pixels.image != nullptr) {
                run.translate(shift);
                StrokeCurve(*pixels.image, run, {colour.rgb(), dashed}, clip);
            } else if (run.size() == 1) {
                painter.drawPoint(run.front());
            } else {
                painter.drawPolyline(run);
            }
        }
    };
    if (shown_.reference.size() == shown_.values.size()) {
        for (int set = 1; set <= shown_.sets; ++set) {
            paintSet(shown_.reference, set, true);
        }
    }
    for (int set = 1; set <= shown_.sets; ++set) {
        paintSet(shown_.values, set, false);
    }
}

// The curves' bands, widened by the pen's reach, within the plot's frame.
QRegion TrendChart::curvesRegion(const ShownChart& chart) const
{
    QRegion region;
    if (!chart.isLineChart()) {
        return region;
    }
    const PlotMapping mapping(plot_, chart.points, chart.axis);
    for (const std::vector<double>* values : {&chart.values, &chart.reference}) {
        if (values->size() != chart.values.size()) {
            continue;
        }
        for (const QRectF& band :
             CurveBands(*values, chart.points, mapping, BandPoints, CurveReach)) {
            region += band.toAlignedRect();
        }
    }
    return region & plotFrame();
}

// Each rectangle of a repaint costs about as much as filling and copying
// RectCostPixels pixels, so a region of many rectangles is repainted as the
// whole plot unless it spares more pixels than its rectangles cost: at the
// window's own size it hardly ever does, maximised it mostly does.
QRegion TrendChart::cheaperRepaint(const QRegion& changed) const
{
    const QRect frame = plotFrame();
    qint64 area = 0;
    for (const QRect& part : changed) {
        area += qint64(part.width()) * part.height();
    }
    const qint64 spared = qint64(frame.width()) * frame.height() - area;
    return (changed.rectCount() - 1) * RectCostPixels > spared ? QRegion(frame) : changed;
}

TrendChart::BackdropKey TrendChart::backdropKey() const
{
    return {shown_.title, shown_.isLineChart(), shown_.points, shown_.axis,
            (QSizeF(size()) * devicePixelRatioF()).toSize()};
}

void TrendChart::renderBackdrop(const BackdropKey& key)
{
    if (backdrop_.size() != key.pixels) {
        backdrop_ = QPixmap(key.pixels);
        backdrop_.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter painter(&backdrop_);
    paintBackdrop(painter, key);
}

// The white ground, the title, the plot frame and, for a line chart, the value
// labels on the left and the point numbers below, with their tick marks. The
// rows and columns of the grid inside the frame are kept for the plot's paint.
void TrendChart::paintBackdrop(QPainter& painter, const BackdropKey& key)
{
    const QFont titleFont = FormFont(QStringLiteral("Arial"), 9, FontStyle::Bold);
    const QFont labelFont = axisLabelFont();
    const QFontMetricsF titleMetrics(titleFont, painter.device());
    const QFontMetricsF labelMetrics(labelFont, painter.device());
    const double width = this->width();
    const double height = this->height();

    const std::vector<double> ticks = key.axis.ticks();
    const std::vector<QString> labels = TickLabels(key.axis, QLocale());
    double labelWidth = 0;
    for (const QString& label : labels) {
        labelWidth = std::max(labelWidth, labelMetrics.horizontalAdvance(label));
    }
    const double labelHeight = labelMetrics.height();
    const double left = std::round(2 * Gap + labelWidth + TickLength);
    const double top = std::round(2 * Gap + titleMetrics.height() + labelHeight / 2);
    const double right = std::round(width - 3 * Gap);
    const double bottom = std::round(height - 2 * Gap - labelHeight - TickLength);
    plot_ = QRectF(QPointF(left, top), QPointF(right, bottom));
    shownCurves_.reset();
    plotFace_ = QRect(QPoint(int(left) + 1, int(top) + 1), QPoint(int(right) - 1, int(bottom) - 1));
    gridRows_.clear();
    gridColumns_.clear();
    pointLabelXs_.clear();
    pointLabelStrip_ = QRectF();

    // The plot's face is left as it is: the plot's own paint covers it.
    for (const QRect& part : QRegion(rect()) - plotFace_) {
        painter.fillRect(part, Qt::white);
    }
    painter.setPen(chart_style::Frame);
    painter.drawRect(QRectF(0, 0, width - 1, height - 1));
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, Gap, width, titleMetrics.height()), Qt::AlignCenter, key.title);

    if (key.lineChart) {
        const PlotMapping mapping(plot_, key.points, key.axis);
        painter.setFont(labelFont);
        for (std::size_t k = 0; k < ticks.size(); ++k) {
            const double y = std::round(mapping.y(ticks[k]));
            if (y > top && y < bottom) {
                gridRows_.push_back(static_cast<int>(y));
            }
            painter.setPen(chart_style::PlotFrame);
            painter.drawLine(QPointF(left - TickLength, y), QPointF(left, y));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(Gap, y - labelHeight / 2, labelWidth, labelHeight),
                             Qt::AlignRight | Qt::AlignVCenter, labels[k]);
        }
        for (const int point : pointTicks(key.points)) {
            const double x = std::round(mapping.x(point));
            if (x > left && x < right) {
                gridColumns_.push_back(static_cast<int>(x));
            }
            pointLabelXs_.push_back(x);
            painter.setPen(chart_style::PlotFrame);
            painter.drawLine(QPointF(x, bottom), QPointF(x, bottom + TickLength));
        }
        pointLabelStrip_ = QRectF(1, bottom + TickLength + Gap / 2, width - 2, labelHeight);
    }
    painter.setPen(chart_style::PlotFrame);
    painter.drawRect(plot_);
}

// The labels under the ticks of the point axis, on the strip the backdrop
// leaves white for them. A running trend brings new time labels at every
// frame, so their glyphs are placed without laying them out and drawn in one
// run; a device that keeps text as text (a vector picture) is given them as
// text.
void TrendChart::paintPointLabels(QPainter& painter) const
{
    if (pointLabelStrip_.isEmpty()) {
        return;
    }
    painter.save();
    painter.fillRect(pointLabelStrip_, Qt::white);
    painter.setFont(labelGlyphs_.font());
    painter.setPen(Qt::black);
    const double baseline = pointLabelStrip_.top() + labelGlyphs_.ascent();
    if (painter.paintEngine()->type() == QPaintEngine::Raster) {
        painter.drawGlyphRun(QPointF(0.0, baseline),
                             labelGlyphs_.placeCentred(pointLabels_, pointLabelXs_));
    } else {
        const std::size_t count = std::min(pointLabels_.size(), pointLabelXs_.size());
        for (std::size_t k = 0; k < count; ++k) {
            const double width = labelGlyphs_.place(pointLabels_[k]).width;
            painter.drawText(QPointF(pointLabelXs_[k] - width / 2, baseline), pointLabels_[k]);
        }
    }
    painter.restore();
}

// The plot rectangle with its frame, in whole pixels. Curves stay inside it:
// the value axis leaves room above and below the data.
QRect TrendChart::plotFrame() const
{
    return plotFace_.adjusted(-1, -1, 1, 1);
}

QColor TrendChart::setColor(int set) const
{
    return setColors_.value(set - 1, Qt::black);
}

} // namespace zelbora

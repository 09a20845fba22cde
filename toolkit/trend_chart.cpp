#include "trend_chart.h"

#include "chart_plot_mapping.h"
#include "chart_tick_labels.h"
#include "fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace zelbora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int MaxSets = 16;
constexpr double FallbackRefreshRate = 60.0;

// The display frames that all charts share. A chart that draws again within
// the current frame starts the next one, once the current one has lasted a
// whole frame period.
struct FramePacer
{
    bool paced = true;
    std::uint64_t frame = 1;
    Clock::time_point frameStart{};
};

FramePacer& pacer()
{
    static FramePacer instance;
    return instance;
}

Clock::duration framePeriod(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    double rate = screen != nullptr ? screen->refreshRate() : 0.0;
    if (!(rate >= 1.0 && rate <= 1000.0)) {
        rate = FallbackRefreshRate;
    }
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

const QColor FrameColor(128, 128, 128);
const QColor GridColor(225, 225, 225);
const QColor PlotFrameColor(64, 64, 64);
// A one-pixel pen takes the painter's fast antialiased path; wider pens are
// stroked as outlines at several times the cost.
constexpr double CurveWidth = 1.0;
constexpr double Gap = 4.0;
constexpr double TickLength = 3.0;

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
    : QWidget(parent), setColors_(std::move(setColors))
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

// Every draw command shows the values held. The chart is repainted before
// the call returns, so a run loop that does not return to the event loop
// still shows each pass. While title and axis stay, only the plot is
// repainted, and nothing when the chart would show what it shows.
void TrendChart::draw(std::int16_t)
{
    waitForFrame();
    const bool sameValues = held_.values == shown_.values && held_.sets == shown_.sets &&
                            held_.kind == shown_.kind && held_.option == shown_.option;
    const ValueAxis previous = shown_.axis;
    shown_ = held_;
    DataRange range;
    for (const double value : shown_.values) {
        range.include(value);
    }
    shown_.axis = previous.refit(range);
    if (backdrop_.isNull() || !(backdropKey() == backdropKey_)) {
        repaint();
    } else if (!sameValues) {
        repaint(plotFrame());
    }
}

void TrendChart::setPaced(bool paced)
{
    pacer().paced = paced;
}

bool TrendChart::isPaced()
{
    return pacer().paced;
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

// Sleeps rather than processing events: the handlers of a run loop's buttons
// run in its yield, between passes, never in the middle of a redraw.
void TrendChart::waitForFrame()
{
    FramePacer& frames = pacer();
    if (frame_ == frames.frame) {
        if (frames.paced) {
            std::this_thread::sleep_until(frames.frameStart + framePeriod(*this));
        }
        ++frames.frame;
        frames.frameStart = Clock::now();
    }
    frame_ = frames.frame;
}

// The backdrop outside the plot (title, labels, tick marks) is copied from
// the cache when the repaint reaches it; the plot itself, its frame, grid and
// curves, is painted afresh, which costs less than copying it.
void TrendChart::paintEvent(QPaintEvent* event)
{
    const BackdropKey key = backdropKey();
    if (backdrop_.isNull() || !(key == backdropKey_)) {
        renderBackdrop(key);
        backdropKey_ = key;
    }
    QPainter painter(this);
    const QRect frame = plotFrame();
    if (!frame.contains(event->rect())) {
        painter.drawPixmap(0, 0, backdrop_);
    }
    for (const QRect& edge : {QRect(frame.topLeft(), QSize(frame.width(), 1)),
                              QRect(frame.bottomLeft(), QSize(frame.width(), 1)),
                              QRect(frame.topLeft(), QSize(1, frame.height())),
                              QRect(frame.topRight(), QSize(1, frame.height()))}) {
        painter.fillRect(edge, PlotFrameColor);
    }
    painter.fillRect(plotFace_, Qt::white);
    if (!shown_.isLineChart()) {
        return;
    }
    // Grid lines as one-pixel fills, which take the painter's fastest path.
    for (const int y : gridRows_) {
        painter.fillRect(QRect(plotFace_.left(), y, plotFace_.width(), 1), GridColor);
    }
    for (const int x : gridColumns_) {
        painter.fillRect(QRect(x, plotFace_.top(), 1, plotFace_.height()), GridColor);
    }

    // Half a pixel puts a value on a grid line onto the middle of the grid's
    // pixels, so that a steady curve is drawn sharp rather than smeared over
    // two rows.
    painter.translate(0.5, 0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    const PlotMapping mapping(plot_, shown_.points, shown_.axis);
    for (int set = 1; set <= shown_.sets; ++set) {
        painter.setPen(QPen(setColor(set), CurveWidth, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        const auto first = static_cast<std::ptrdiff_t>(set - 1) * shown_.points;
        const std::span<const double> values(shown_.values.data() + first, shown_.points);
        for (const QPolygonF& run : CurveRuns(values, mapping)) {
            if (run.size() == 1) {
                painter.drawPoint(run.front());
            } else {
                painter.drawPolyline(run);
            }
        }
    }
}

TrendChart::BackdropKey TrendChart::backdropKey() const
{
    return {shown_.title, shown_.isLineChart(), shown_.points, shown_.axis,
            (QSizeF(size()) * devicePixelRatioF()).toSize()};
}

// The white face, the title, the plot frame and, for a line chart, the value
// labels on the left and the point numbers below, with their tick marks. The
// rows and columns of the grid inside the frame are kept for the paint.
void TrendChart::renderBackdrop(const BackdropKey& key)
{
    const qreal ratio = devicePixelRatioF();
    backdrop_ = QPixmap(key.pixels);
    backdrop_.setDevicePixelRatio(ratio);
    backdrop_.fill(Qt::white);

    QPainter painter(&backdrop_);
    const QFont titleFont = FormFont(QStringLiteral("Arial"), 9, FontStyle::Bold);
    const QFont labelFont = FormFont(QStringLiteral("Arial"), 7, FontStyle::Regular);
    const QFontMetricsF titleMetrics(titleFont, &backdrop_);
    const QFontMetricsF labelMetrics(labelFont, &backdrop_);
    const double width = this->width();
    const double height = this->height();

    painter.setPen(FrameColor);
    painter.drawRect(QRectF(0, 0, width - 1, height - 1));
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, Gap, width, titleMetrics.height()), Qt::AlignCenter, key.title);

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
    plotFace_ = QRect(QPoint(int(left) + 1, int(top) + 1), QPoint(int(right) - 1, int(bottom) - 1));
    gridRows_.clear();
    gridColumns_.clear();

    if (key.lineChart) {
        const PlotMapping mapping(plot_, key.points, key.axis);
        painter.setFont(labelFont);
        for (std::size_t k = 0; k < ticks.size(); ++k) {
            const double y = std::round(mapping.y(ticks[k]));
            if (y > top && y < bottom) {
                gridRows_.push_back(static_cast<int>(y));
            }
            painter.setPen(PlotFrameColor);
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
            painter.setPen(PlotFrameColor);
            painter.drawLine(QPointF(x, bottom), QPointF(x, bottom + TickLength));
            painter.setPen(Qt::black);
            const QString label = QString::number(point);
            const double advance = labelMetrics.horizontalAdvance(label);
            painter.drawText(
                QRectF(x - advance, bottom + TickLength + Gap / 2, 2 * advance, labelHeight),
                Qt::AlignHCenter | Qt::AlignTop, label);
        }
    }
    painter.setPen(PlotFrameColor);
    painter.drawRect(plot_);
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

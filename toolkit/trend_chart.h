#pragma once

#include "chart_control.h"
#include "chart_value_axis.h"
#include "curve_stroke.h"
#include "glyph_texts.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace zelbora {

// What a trend chart shows: the property values that its last draw command
// took, and the value axis fitted to them.
struct ShownChart
{
    QString title;
    std::int32_t kind = LineChartKind;
    std::int16_t option = LineChartOption;
    int sets = 1;
    int points = 1;
    std::vector<double> values; // set-major: set 1's points, then set 2's
    // A kept run's curves, set-major like values, or empty.
    std::vector<double> reference;
    // The time of each point, from the first, or empty: the horizontal
    // axis then reads point numbers.
    std::vector<double> times;
    double timeStep = 0.0;
    ValueAxis axis;

    // Point p (1-based) of set s (1-based).
    double value(int set, int point) const { return values[(set - 1) * points + (point - 1)]; }
    bool isLineChart() const { return kind == LineChartKind && option == LineChartOption; }
};

// A trend chart: one curve per data set over points 1 to N, under a title, on
// a value axis with round ticks fitted to the data. It holds the values set
// through ChartControl and shows them from the draw command on, which asks
// for a paint of what changed. A chart kind or option code other than the
// line chart's shows the title and an empty frame.
//
// Beside the live curves a chart can show a reference: the curves of a kept
// run, in lighter dashed lines of the same colours behind the live ones,
// within the same value axis.
class TrendChart : public QWidget, public ChartControl
{
    Q_OBJECT

public:
    // The curve colours of sets 1, 2, ... in order; sets beyond the list are
    // drawn in black.
    TrendChart(const QString& name, QList<QColor> setColors, QWidget* parent);

    QSize sizeHint() const override;

    void setSetCount(std::int16_t sets) override;
    void setPointCount(std::int16_t points) override;
    void setChartKind(std::int32_t kind) override;
    void setOptionCode(std::int16_t option) override;
    void setTitle(const QString& title) override;
    void setCurrentPoint(std::int16_t point) override;
    void setCurrentSet(std::int16_t set) override;
    void setDataValue(double value) override;
    void draw(std::int16_t command) override;

    const ShownChart& shown() const { return shown_; }

    // The reference curves, set-major, one value per set and point, that the
    // next draw command shows; an empty span shows none.
    void setReference(std::span<const double> values);

    // The time of each point, which the horizontal axis's labels read from
    // the next draw command on, rounded to step; an empty span shows the
    // point numbers.
    void setPointTimes(std::span<const double> times, double step);

    // The labels under the horizontal axis's ticks, left to right, as shown.
    std::vector<QString> pointLabels() const;

    // Holds back the paints that draw commands ask for until releaseHeld(),
    // which asks for one paint of what they changed. A run loop that draws
    // many times per display frame paints once per frame.
    void holdPaints();
    void releaseHeld();
    // What the paints held back so far will repaint.
    const QRegion& heldPaint() const { return heldPaint_; }

    // Paints the chart as it is shown onto any device, text as text, so that
    // a vector picture of it keeps its labels.
    void paintOnto(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the backdrop (frame, title, grid and labels) depends on.
    struct BackdropKey
    {
        QString title;
        bool lineChart = false;
        int points = 0;
        ValueAxis axis;
        QSize pixels;
        bool operator==(const BackdropKey&) const = default;
    };

    void resizeHeld(int sets, int points);
    BackdropKey backdropKey() const;
    void renderBackdrop(const BackdropKey& key);
    void paintBackdrop(QPainter& painter, const BackdropKey& key);
    void paintPlot(QPainter& painter, const QRegion& area) const;
    void renderPlotLayer();
    void paintCurves(QPainter& painter, const DirectPixels& pixels) const;
    void paintPointLabels(QPainter& painter) const;
    std::vector<QString> labelsOfShownPoints() const;
    QRect plotFrame() const;
    QRegion curvesRegion(const ShownChart& chart) const;
    QRegion cheaperRepaint(const QRegion& changed) const;
    QColor setColor(int set) const;

    QList<QColor> setColors_;
    ShownChart held_;
    int currentPoint_ = 1;
    int currentSet_ = 1;
    ShownChart shown_;
    bool paintsHeld_ = false;
    QRegion heldPaint_;
    // The bands of the curves shown, as the draw that showed them found them;
    // none when that draw repainted the whole chart or a backdrop has placed
    // the plot since.
    std::optional<QRegion> shownCurves_;

    // The backdrop is drawn once for each title, axis and size; the plot's
    // face, grid and curves where draw commands changed them.
    QPixmap backdrop_;
    BackdropKey backdropKey_;
    // The plot's frame, face, grid and curves as last painted into it, and
    // the part that draw commands have changed since, for a repaint that
    // cannot paint the plot onto the widget.
    QImage plotLayer_;
    QRegion plotLayerDamage_;
    QRectF plot_;
    QRect plotFace_;
    std::vector<int> gridRows_;
    std::vector<int> gridColumns_;
    // The labels under the point axis as shown, where their ticks lie, and
    // the strip they are painted on.
    std::vector<QString> pointLabels_;
    std::vector<double> pointLabelXs_;
    GlyphTexts labelGlyphs_;
    QRectF pointLabelStrip_;
};

} // namespace zelbora

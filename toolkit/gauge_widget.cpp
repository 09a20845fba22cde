#include "gauge_widget.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

namespace zelbora {
namespace {

constexpr int Border = 2;

} // namespace

GaugeFill GaugeFill::For(float min, float max, float value)
{
    // In double precision: the difference of two large floats of opposite
    // sign overflows single precision.
    const double span = double(max) - double(min);
    const double covered = double(value) - double(min);
    if (!(span > 0.0) || !std::isfinite(span) || !std::isfinite(covered)) {
        return {};
    }
    return {std::clamp(covered / span, 0.0, 1.0)};
}

QRect GaugeFill::Within(const QRect& inside) const
{
    const int height = static_cast<int>(std::lround(fraction * inside.height()));
    return {inside.left(), inside.bottom() + 1 - height, inside.width(), height};
}

GaugeWidget::GaugeWidget(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize GaugeWidget::sizeHint() const
{
    return {33, 121};
}

void GaugeWidget::SetMin(float min)
{
    min_ = min;
    refill();
}

void GaugeWidget::SetMax(float max)
{
    max_ = max;
    refill();
}

void GaugeWidget::SetValue(float value)
{
    value_ = value;
    refill();
}

// The controller sets every value at every pass; the bar is repainted only
// when its fill moves.
void GaugeWidget::refill()
{
    const GaugeFill fill = GaugeFill::For(min_, max_, value_);
    if (fill.fraction != fill_.fraction) {
        fill_ = fill;
        update();
    }
}

void GaugeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    qDrawShadePanel(&painter, rect(), colours, true, Border, &colours.brush(QPalette::Base));
    const QRect inside = rect().adjusted(Border, Border, -Border, -Border);
    painter.fillRect(fill_.Within(inside), colours.brush(QPalette::Highlight));
}

} // namespace zelbora

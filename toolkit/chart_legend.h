#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSvgRenderer>
#include <QWidget>

namespace zelbora {

// The largest rectangle of the picture's proportions that fits in the box,
// centred in it. An empty picture or box gives an empty rectangle.
QRectF FitKeepingAspect(const QSizeF& picture, const QRectF& box);

// A chart's legend: a stored SVG picture that names the curves in their
// colours, fitted into the widget keeping its proportions, on a transparent
// background. The picture is rendered once per size and pixel ratio.
class ChartLegend : public QWidget
{
    Q_OBJECT

public:
    ChartLegend(const QString& name, const QString& picture, QWidget* parent);

    QSize sizeHint() const override;

    // Where the picture lies within the widget.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer renderer_;
    QPixmap cache_;
};

} // namespace zelbora

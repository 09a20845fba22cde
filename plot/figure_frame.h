#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSizeF>

namespace zelbora {

// The measures that the loop analysis' plots share with the runner's
// pictures at a page size: the fonts, the gaps and the tick length.
struct FigureFrame
{
    QFont labelFont;
    QFont titleFont;
    double gap;
    double margin;
    double tickLength;

    // Clears the page to white and turns on smooth lines and text. The title
    // is titleScale times the labels' size.
    static FigureFrame Begin(QPainter& painter, const QSizeF& size, double titleScale = 1.1);
};

} // namespace zelbora

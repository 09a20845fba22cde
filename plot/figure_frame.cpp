#include "figure_frame.h"

#include "chart_style.h"

#include <algorithm>
#include <cmath>

namespace zelbora {

FigureFrame FigureFrame::Begin(QPainter& painter, const QSizeF& size, double titleScale)
{
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double fontPixels = std::clamp(size.height() / 50.0, 10.0, 28.0);
    const double gap = std::round(fontPixels / 2);
    return {chart_style::PictureFont(fontPixels, false),
            chart_style::PictureFont(fontPixels * titleScale, true), gap, 2 * gap, gap / 2};
}

} // namespace zelbora

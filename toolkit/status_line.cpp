#include "status_line.h"

#include <QFontMetrics>
#include <QPainter>

namespace zelbora {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setContentsMargins(3, 0, 3, 0);
}

QSize StatusLine::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * 40 + margins.left() + margins.right(),
            fontMetrics().height() + 2};
}

QSize StatusLine::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void StatusLine::setText(const QString& text)
{
    if (text != text_) {
        text_ = text;
        update();
    }
}

void StatusLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect line = contentsRect();
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text_, Qt::ElideRight, line.width()));
}

} // namespace zelbora

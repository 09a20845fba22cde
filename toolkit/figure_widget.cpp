#include "figure_widget.h"

#include "chart_picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace zelbora {

FigureWidget::FigureWidget(QWidget* parent) : QWidget(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage FigureWidget::picture() const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    drawFigure(painter, QSizeF(size()));
    return image;
}

QString FigureWidget::savePicture(const QString& path) const
{
    return SavePicture(path, [this](QSaveFile& file, bool png) {
        if (png) {
            return picture().save(&file, "PNG");
        }
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size());
        svg.setViewBox(rect());
        svg.setResolution(logicalDpiX());
        svg.setTitle(pictureName());
        QPainter painter;
        if (!painter.begin(&svg)) {
            return false;
        }
        drawFigure(painter, QSizeF(size()));
        return painter.end();
    });
}

void FigureWidget::copyPicture() const
{
    QGuiApplication::clipboard()->setImage(picture());
}

void FigureWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    drawFigure(painter, QSizeF(size()));
}

} // namespace zelbora

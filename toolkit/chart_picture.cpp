#include "chart_picture.h"

#include "chart_legend.h"
#include "fonts.h"
#include "trend_chart.h"
#include "write_failure.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>

namespace zelbora {
namespace {

constexpr int Gap = 4;

QFont axisTitleFont()
{
    return FormFont(QStringLiteral("Arial"), 8, FontStyle::Regular);
}

// The chart, then its axis title, then its legend at the legend's size,
// each centred.
QSize pictureSize(const TrendChart& chart, const ChartLegend* legend)
{
    if (legend == nullptr) {
        return chart.size();
    }
    const QFontMetrics metrics(axisTitleFont(), &chart);
    const int height = chart.height() + metrics.height() + Gap + legend->height() + Gap;
    return {std::max(chart.width(), legend->width()), height};
}

void paintPicture(QPainter& painter, TrendChart& chart, ChartLegend* legend)
{
    const QSize size = pictureSize(chart, legend);
    painter.fillRect(QRect(QPoint(), size), Qt::white);
    chart.paintOnto(painter);
    if (legend == nullptr) {
        return;
    }
    painter.setFont(axisTitleFont());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(axisTitleFont(), &chart);
    painter.drawText(QRect(0, chart.height(), size.width(), metrics.height()), Qt::AlignCenter,
                     HorizontalAxisTitle(chart));
    const QRectF box((size.width() - legend->width()) / 2.0,
                     chart.height() + metrics.height() + Gap, legend->width(), legend->height());
    legend->renderInto(painter, box);
}

QImage pictureImage(TrendChart& chart, ChartLegend* legend)
{
    const qreal ratio = chart.devicePixelRatioF();
    QImage image(pictureSize(chart, legend) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paintPicture(painter, chart, legend);
    return image;
}

bool writeSvg(TrendChart& chart, ChartLegend* legend, QSaveFile& file)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(pictureSize(chart, legend));
    svg.setViewBox(QRect(QPoint(), pictureSize(chart, legend)));
    // Fonts sized in points take the screen's size in pixels.
    svg.setResolution(chart.logicalDpiX());
    svg.setTitle(chart.shown().title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    paintPicture(painter, chart, legend);
    return painter.end();
}

bool writePng(TrendChart& chart, ChartLegend* legend, QSaveFile& file)
{
    return legend == nullptr ? chart.grab().save(&file, "PNG")
                             : pictureImage(chart, legend).save(&file, "PNG");
}

} // namespace

QString HorizontalAxisTitle(const TrendChart& chart)
{
    return chart.shown().times.empty() ? QStringLiteral("point") : QStringLiteral("time t");
}

QString SaveChartPicture(TrendChart& chart, const QString& path, ChartLegend* legend)
{
    return SavePicture(path, [&chart, legend](QSaveFile& file, bool png) {
        return png ? writePng(chart, legend, file) : writeSvg(chart, legend, file);
    });
}

QString SavePicture(const QString& path, const std::function<bool(QSaveFile& file, bool png)>& draw)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
        return QStringLiteral("the name must end in .png or .svg");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    const bool drawn = draw(file, suffix == QLatin1String("png"));
    if (!drawn || file.error() != QFileDevice::NoError || !file.flush()) {
        QString reason = file.error() != QFileDevice::NoError
                             ? WriteFailure(file)
                             : QStringLiteral("the picture could not be written");
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

void CopyChartPicture(TrendChart& chart, ChartLegend* legend)
{
    if (legend == nullptr) {
        QGuiApplication::clipboard()->setPixmap(chart.grab());
    } else {
        QGuiApplication::clipboard()->setImage(pictureImage(chart, legend));
    }
}

} // namespace zelbora

// Renders the program's SVG icon to the PNG sizes that desktop icon themes
// look up, at build time and with no display: the painting goes onto an image
// under Qt's offscreen platform.
//
//   zelbora_icon_renderer ICON.svg NAME FOLDER SIZE...
//
// writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png for every SIZE.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>

namespace {

QImage renderSquare(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "zelbora_icon_renderer: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5) {
        return fail(QStringLiteral("usage: zelbora_icon_renderer ICON.svg NAME FOLDER SIZE..."));
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        return fail(arguments[1] + QStringLiteral(": not a readable SVG picture"));
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    for (qsizetype k = 4; k < arguments.size(); ++k) {
        bool isNumber = false;
        const int size = arguments[k].toInt(&isNumber);
        if (!isNumber || size < 1 || size > 4096) {
            return fail(arguments[k] + QStringLiteral(": not a size in pixels"));
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[3]).arg(size);
        if (!QDir().mkpath(folder)) {
            return fail(folder + QStringLiteral(": cannot create the folder"));
        }
        QImageWriter writer(folder + QLatin1Char('/') + arguments[2] + QStringLiteral(".png"),
                            "png");
        if (!writer.write(renderSquare(renderer, size))) {
            return fail(writer.fileName() + QStringLiteral(": ") + writer.errorString());
        }
    }
    return 0;
}

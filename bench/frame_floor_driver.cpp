// What a frame costs a Qt window before the simulation does anything: a bare
// window of the simulation window's size repaints one line of text, as wide as
// the status bar's, once per display refresh. Its processor use under a
// virtual display is the floor under the window's own at speed 1, which
// repaints at least its time labels at every frame.
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class TextLine : public QWidget
{
public:
    static constexpr QRect Line{8, 300, 400, 14};

    void advance()
    {
        ++frames_;
        update(Line);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(Line, palette().window());
        painter.drawText(Line, Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("t = %1   passes: %2")
                             .arg(QString::number(frames_ * 0.1, 'f', 1))
                             .arg(frames_));
    }

private:
    int frames_ = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TextLine window;
    window.setWindowTitle(QStringLiteral("Frame floor"));
    window.resize(570, 333);
    window.show();
    QTimer frame;
    frame.setTimerType(Qt::PreciseTimer);
    frame.setInterval(qRound(1000.0 / QGuiApplication::primaryScreen()->refreshRate()));
    QObject::connect(&frame, &QTimer::timeout, &window, &TextLine::advance);
    frame.start();
    return QApplication::exec();
}

#include "fonts.h"
#include "start_window.h"
#include "zelbora_version.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(zelbora::kVersion));
    // Ties the windows to the installed desktop entry, whose icon the
    // desktop shows for them; every window without an icon of its own shows
    // the same oscilloscope.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelbora.Zelbora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/start/oscilloscope.svg")));
    zelbora::InstallFontSubstitutions();
    zelbora::Zelbora::Instance().Show();
    return QApplication::exec();
}

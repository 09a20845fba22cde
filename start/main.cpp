#include "fonts.h"
#include "start_window.h"
#include "zelbora_version.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(zelbora::kVersion));
    zelbora::InstallFontSubstitutions();
    zelbora::Zelbora::Instance().Show();
    return QApplication::exec();
}

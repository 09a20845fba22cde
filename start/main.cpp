#include "fonts.h"
#include "start_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zelbora::InstallFontSubstitutions();
    zelbora::Zelbora::Instance().Show();
    return QApplication::exec();
}

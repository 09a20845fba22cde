#include "event_pump.h"

#include <QCoreApplication>

namespace zelbora {

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace zelbora

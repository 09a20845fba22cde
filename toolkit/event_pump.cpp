#include "event_pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace zelbora {

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PaintUpdates(QWidget& window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window.window(), &request);
}

} // namespace zelbora

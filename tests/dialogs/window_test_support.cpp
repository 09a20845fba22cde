#include "window_test_support.h"

#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "start_window.h"
#include "system_dialog.h"

namespace zelbora::testing {

void RestartProgram()
{
    if (Zelbora* start = Zelbora::Existing()) {
        start->Unload();
    }
    if (Simulacao* simulation = Simulacao::Existing()) {
        simulation->Unload();
    }
    if (Sistema* system = Sistema::Existing()) {
        system->Unload();
    }
    if (Controlador* controller = Controlador::Existing()) {
        controller->Unload();
    }
    if (Perturbacao* disturbance = Perturbacao::Existing()) {
        disturbance->Unload();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProgramState() = SimulationState();
}

void Activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

void TypeOver(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

void Enter(QLineEdit* field, const QString& text)
{
    TypeOver(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void Click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

QStringList TabOrder(QWidget& window, const char* first)
{
    QWidget* const start = Find<QWidget>(window, first);
    QStringList names;
    if (start == nullptr) {
        return names;
    }
    QWidget* control = start;
    do {
        const bool takesTab = (control->focusPolicy() & Qt::TabFocus) != 0;
        if (takesTab && control->isVisibleTo(&window) && control->isEnabled()) {
            names << control->objectName();
        }
        control = control->nextInFocusChain();
    } while (control != start && names.size() <= 100);
    return names;
}

} // namespace zelbora::testing

#include "program_windows.h"

#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "run_pacer.h"
#include "simulation_window.h"
#include "start_window.h"
#include "system_dialog.h"
#include "user_input.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QPushButton>

namespace zelbora::hardening {
namespace {

void clickButton(QWidget* window, const char* name)
{
    if (auto* button = ControlOf<QPushButton>(window, name)) {
        ClickOn(button);
    }
}

void openWithSimulationButton(const char* button)
{
    OpenThroughButtons(Window::Simulation);
    clickButton(Simulacao::Existing(), button);
}

QtMessageHandler previousHandler = nullptr;

void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool note = message.startsWith(QLatin1String("This plugin does not support")) ||
                      message.contains(QLatin1String("OpenType support missing"));
    if (!note) {
        previousHandler(type, context, message);
    }
}

} // namespace

void QuietPlatformNotes()
{
    if (previousHandler == nullptr) {
        previousHandler = qInstallMessageHandler(dropPlatformNotes);
    }
}

Form* Existing(Window window)
{
    switch (window) {
    case Window::System:
        return Sistema::Existing();
    case Window::Controller:
        return Controlador::Existing();
    case Window::Disturbance:
        return Perturbacao::Existing();
    case Window::Simulation:
        break;
    }
    return Simulacao::Existing();
}

const char* NameOf(Window window)
{
    switch (window) {
    case Window::System:
        return "System";
    case Window::Controller:
        return "Controller";
    case Window::Disturbance:
        return "Disturbance";
    case Window::Simulation:
        break;
    }
    return "Simulation";
}

Zelbora& StartProgram()
{
    Zelbora& start = Zelbora::Instance();
    start.Show();
    return start;
}

void OpenThroughButtons(Window window)
{
    if (IsUp(Existing(window))) {
        return;
    }
    switch (window) {
    case Window::System:
        if (IsUp(Simulacao::Existing())) {
            clickButton(Simulacao::Existing(), "SistemaB");
        } else if (Zelbora* start = Zelbora::Existing()) {
            start->SetNormal();
            ClickOn(start);
        }
        break;
    case Window::Controller:
        openWithSimulationButton("ControladorB");
        break;
    case Window::Disturbance:
        openWithSimulationButton("PerturbaçãoB");
        break;
    case Window::Simulation:
        if (IsUp(Controlador::Existing())) {
            clickButton(Controlador::Existing(), "OK");
        } else {
            OpenThroughButtons(Window::System);
            clickButton(Sistema::Existing(), "OK");
        }
        break;
    }
}

void StartPiLoopAgainstSine()
{
    zelbora::testing::RestartProgram();
    RunPacer::setPaced(false);
    QuietPlatformNotes();
    StartProgram();
    OpenThroughButtons(Window::Controller);
    for (const char* name : {"ContOn", "POn", "IOn"}) {
        ClickOn(ControlOf<QPushButton>(Controlador::Existing(), name));
    }
    OpenThroughButtons(Window::Disturbance);
    PickEntry(ControlOf<QComboBox>(Perturbacao::Existing(), "Tipo"), 4);
    OpenThroughButtons(Window::Simulation);
}

} // namespace zelbora::hardening

// Shows the simulation window running a PI loop against a step disturbance,
// paced to the display as the program runs it, so that the window can be
// looked at under a virtual display and its processor use measured.
//
//   simulation_window_driver [passes]
//
// With a pass count the run pauses after that many passes; without one it
// runs until the window is closed. The simulated time is printed once a
// second.
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "fonts.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "system_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

using namespace zelbora;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    Sistema::Instance();
    Controlador::Instance();
    Perturbacao::Instance();
    Simulacao& window = Simulacao::Instance();

    SimulationState& s = ProgramState();
    s.ControllerOn = -1;
    s.PActionOn = true;
    s.IActionOn = true;
    s.Kp = -2.0;
    s.Ti = 4.0;
    window.Show();

    const int passes = argc > 1 ? std::atoi(argv[1]) : 0;
    QTimer pause;
    if (passes > 0) {
        QObject::connect(&pause, &QTimer::timeout, [&] {
            if (ProgramState().SimTime >= (passes - 0.5) * ProgramState().TimeStep) {
                pause.stop();
                window.findChild<QPushButton*>(QStringLiteral("Pausa"))->click();
            }
        });
        pause.start(0);
    }
    // Simulated time once a second, to read the pace off.
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [] {
        std::printf("t = %.1f\n", ProgramState().SimTime);
        std::fflush(stdout);
    });
    clock.start(1000);

    QTimer::singleShot(300, &window,
                       [&] { window.findChild<QPushButton*>(QStringLiteral("Simular"))->click(); });
    return QApplication::exec();
}

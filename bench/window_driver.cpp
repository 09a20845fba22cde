// Shows the simulation window running a PI loop against a step disturbance,
// paced to the display as the program runs it, so that the window can be
// looked at under a virtual display and its processor use measured.
//
//   simulation_window_driver [passes [speed [keep]]]
//
// With a pass count other than 0 the run pauses after that many passes;
// without one it runs until the window is closed. The speed is the passes per
// display frame (1, 2, 5, 10 or 50). With keep, the run since the restart is
// kept as the reference after that many passes. The simulated time is printed
// once a second. ZELBORA_UNPACED=1 runs as fast as the passes allow, and
// ZELBORA_MAXIMISED=1 shows the window maximised.
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "fonts.h"
#include "run_pacer.h"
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
    if (qEnvironmentVariableIntValue("ZELBORA_MAXIMISED") == 1) {
        window.showMaximized();
    }

    const int passes = argc > 1 ? std::atoi(argv[1]) : 0;
    window.SetSpeed(argc > 2 ? std::atoi(argv[2]) : 1);
    const int keepAt = argc > 3 ? std::atoi(argv[3]) : 0;
    if (qEnvironmentVariableIntValue("ZELBORA_UNPACED") == 1) {
        RunPacer::setPaced(false);
    }
    QTimer pause;
    if (passes > 0 || keepAt > 0) {
        QObject::connect(&pause, &QTimer::timeout, [&] {
            const auto done = window.Log().passes();
            if (keepAt > 0 && done == keepAt && window.Reference() == nullptr) {
                window.KeepReference();
            }
            if (passes > 0 && done >= passes) {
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

// Tunes a second-order process with a dead time of 1 through the Tune
// Controller window as a new user would, for screenshots under a virtual
// display: Ziegler-Nichols PID applied and run against the step disturbance,
// then SIMC PID applied (which keeps the first run as the reference), Reset
// and run again, so the charts show the SIMC response over the dashed
// Ziegler-Nichols one beside the table of rules and the Controller dialog.
//
//   tune_controller_driver [passes]
//
// Each run pauses after the given passes (99 by default, as many as the
// charts show).
#include "controller_dialog.h"
#include "dialog_fields.h"
#include "disturbance_dialog.h"
#include "fonts.h"
#include "run_pacer.h"
#include "simulation_window.h"
#include "system_dialog.h"
#include "tune_controller_window.h"
#include "window_wiring.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

using namespace zelbora;

namespace {

void runTo(Simulacao& window, int passes)
{
    QTimer pause;
    QObject::connect(&pause, &QTimer::timeout, [&] {
        if (window.Log().passes() >= passes) {
            pause.stop();
            window.findChild<QPushButton*>(QStringLiteral("Pausa"))->click();
        }
    });
    pause.start(0);
    window.findChild<QPushButton*>(QStringLiteral("Simular"))->click();
}

void applyRule(TuneControllerWindow& tune, TuningRule rule)
{
    tune.findChild<QTableWidget*>(QStringLiteral("Rules"))->setCurrentCell(int(rule), 0);
    tune.findChild<QPushButton*>(QStringLiteral("Apply"))->click();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    WireWindows();
    Sistema::Instance();
    Controlador& controller = Controlador::Instance();
    Perturbacao::Instance();
    Simulacao& window = Simulacao::Instance();
    RunPacer::setPaced(false);

    TypeIntoField(Field::Delay, QStringLiteral("1"));
    window.Show();
    window.MenuAction(QStringLiteral("Tune Controller…"))->trigger();
    auto* tune = window.findChild<TuneControllerWindow*>();
    controller.Show();

    const int passes = argc > 1 ? std::atoi(argv[1]) : 99;
    // Placed once the window manager has framed them.
    QTimer::singleShot(500, &window, [&] {
        window.move(8, 8);
        controller.move(window.frameGeometry().right() + 8, 8);
        tune->move(8, window.frameGeometry().bottom() + 8);
    });
    QTimer::singleShot(800, &window, [&] {
        applyRule(*tune, TuningRule::ZnPid);
        runTo(window, passes);
        applyRule(*tune, TuningRule::SimcPid);
        window.findChild<QPushButton*>(QStringLiteral("Recomeça"))->click();
        runTo(window, passes);
        tune->raise();
        std::printf("done after %lld passes\n", static_cast<long long>(window.Log().passes()));
        std::fflush(stdout);
    });
    return QApplication::exec();
}

// Shows the simulation window beside the Loop Analysis window on the loop a
// new user tries first (dead time 1, the controller on with P and I, Kp -1,
// Ti 5), entered through the dialogs' commits, and runs it at x1; for
// screenshots and for measuring the program's processor use under a virtual
// display.
//
//   loop_analysis_driver [seconds [factor]]
//
// After the given seconds (none: never) Kp is committed at factor times the
// gain margin (1.1 by default), as raising it in the controller dialog does,
// so the verdict turns and the run diverges.
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "field_commits.h"
#include "followed_analysis.h"
#include "fonts.h"
#include "loop_analysis_window.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "system_dialog.h"
#include "window_wiring.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

using namespace zelbora;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    WireWindows();
    Sistema::Instance();
    Controlador::Instance();
    Perturbacao::Instance();
    Simulacao& window = Simulacao::Instance();

    CommitFromDialog(Field::Delay, QStringLiteral("1"));
    PressSwitchFromDialog(Field::Controller);
    if (!ProgramState().PActionOn) {
        PressSwitchFromDialog(Field::P);
    }
    if (!ProgramState().IActionOn) {
        PressSwitchFromDialog(Field::I);
    }
    CommitFromDialog(Field::Kp, QStringLiteral("-1"));
    CommitFromDialog(Field::Ti, QStringLiteral("5"));
    window.Show();
    window.move(0, 0);
    window.SetSpeed(1);
    window.MenuAction(QStringLiteral("Loop Analysis…"))->trigger();
    auto* analysis = window.findChild<LoopAnalysisWindow*>();
    analysis->resize(900, 640);
    analysis->move(window.frameGeometry().right() + 8, 0);

    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    const double factor = argc > 2 ? std::atof(argv[2]) : 1.1;
    if (seconds > 0) {
        QTimer::singleShot(int(seconds * 1000), &window, [factor] {
            const std::optional<double> margin = FollowedAnalysis::Instance().analysis().gainMargin;
            const double kp = ProgramState().Kp.number() * (margin ? *margin * factor : factor);
            CommitFromDialog(Field::Kp, QString::number(kp, 'g', 4));
        });
    }
    QTimer::singleShot(300, &window,
                       [&] { window.findChild<QPushButton*>(QStringLiteral("Simular"))->click(); });
    return QApplication::exec();
}

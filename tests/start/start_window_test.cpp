#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "run_pacer.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "start_window.h"
#include "system_dialog.h"
#include "window_test_support.h"

#include <QPushButton>
#include <QTimer>
#include <cmath>

using namespace zelbora;
using namespace zelbora::testing;

namespace {

class StartWindow : public WindowTest
{
protected:
    // Opens the program as main does.
    Zelbora& start()
    {
        Zelbora& window = Zelbora::Instance();
        window.Show();
        return window;
    }

    // Runs the application's event loop until the program ends, or fails
    // after a few seconds.
    int runUntilTheProgramEnds()
    {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        watchdog.start(10000);
        return QApplication::exec();
    }
};

// Every variable that one of the windows' loads sets, scrambled before the
// start window loads: the runner starts from a default-constructed state, so
// after the loads the program must hold exactly that.
void Scramble(SimulationState& s)
{
    s.TimeStep = 0.5;
    s.SimTime = 9.0;
    s.SampleIndex = 9;
    s.TimeHistory.fill(9.0);
    s.DisturbanceHistory.fill(9.0);
    s.ManipulatedHistory.fill(9.0);
    s.OutputHistory.fill(9.0);
    s.SystemOrder = 1;
    s.a1 = 9.0;
    s.a2 = 9.0;
    s.K1.setText(QStringLiteral("9"));
    s.T1 = 9.0;
    s.K2.setText(QStringLiteral("9"));
    s.T2 = 9.0;
    s.Delay = 0.9;
    s.DelaySteps = 9;
    s.Tau = 9.0;
    s.Csi = 9.0;
    s.PrevDisturbanceInput = 9.0;
    s.PrevManipulatedInput = 9.0;
    s.PrevProcessOutput = 9.0;
    s.PrevOutputRate = 9.0;
    s.DelayLine.fill(9.0);
    s.SetPoint = 9.0;
    s.Kp.setText(QStringLiteral("9"));
    s.Ti = 9.0;
    s.Td = 9.0;
    s.PActionOn = true;
    s.IActionOn = true;
    s.DActionOn = true;
    s.ControllerOn = -1;
    s.CMin.setText(QStringLiteral("-9"));
    s.CMax = 9.0;
    s.PreviousOutput = 9.0;
    s.IntegralSum = 9.0;
    s.DisturbanceKind = 4;
    s.Intensity.setText(QStringLiteral("9"));
    s.DurationOrFrequency = 9.0;
    s.DisturbanceNames = {};
}

TEST_F(StartWindow, LoadsEveryOtherWindowHiddenAndShowsOnlyItself)
{
    Zelbora& window = start();
    EXPECT_TRUE(window.isVisible());
    const QWidget* others[] = {Sistema::Existing(), Controlador::Existing(),
                               Perturbacao::Existing(), Simulacao::Existing()};
    for (const QWidget* other : others) {
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(other->isVisible()) << other->objectName().toStdString();
    }
}

TEST_F(StartWindow, LoadLeavesTheStateARunStartsFrom)
{
    Scramble(ProgramState());
    start();
    const SimulationState& s = ProgramState();
    const SimulationState fresh;

    const struct
    {
        const char* name;
        double SimulationState::*member;
    } doubles[] = {
        {"TimeStep", &SimulationState::TimeStep},
        {"SimTime", &SimulationState::SimTime},
        {"a2", &SimulationState::a2},
        {"T1", &SimulationState::T1},
        {"T2", &SimulationState::T2},
        {"Delay", &SimulationState::Delay},
        {"Tau", &SimulationState::Tau},
        {"Csi", &SimulationState::Csi},
        {"PrevDisturbanceInput", &SimulationState::PrevDisturbanceInput},
        {"PrevManipulatedInput", &SimulationState::PrevManipulatedInput},
        {"PrevProcessOutput", &SimulationState::PrevProcessOutput},
        {"PrevOutputRate", &SimulationState::PrevOutputRate},
        {"SetPoint", &SimulationState::SetPoint},
        {"Td", &SimulationState::Td},
        {"CMax", &SimulationState::CMax},
        {"PreviousOutput", &SimulationState::PreviousOutput},
        {"IntegralSum", &SimulationState::IntegralSum},
        {"DurationOrFrequency", &SimulationState::DurationOrFrequency},
    };
    for (const auto& d : doubles) {
        EXPECT_EQ(s.*d.member, fresh.*d.member) << d.name;
    }

    const struct
    {
        const char* name;
        std::int16_t SimulationState::*member;
    } integers[] = {
        {"SampleIndex", &SimulationState::SampleIndex},
        {"SystemOrder", &SimulationState::SystemOrder},
        {"DelaySteps", &SimulationState::DelaySteps},
        {"ControllerOn", &SimulationState::ControllerOn},
        {"DisturbanceKind", &SimulationState::DisturbanceKind},
    };
    for (const auto& i : integers) {
        EXPECT_EQ(s.*i.member, fresh.*i.member) << i.name;
    }

    const struct
    {
        const char* name;
        bool SimulationState::*member;
    } switches[] = {
        {"PActionOn", &SimulationState::PActionOn},
        {"IActionOn", &SimulationState::IActionOn},
        {"DActionOn", &SimulationState::DActionOn},
    };
    for (const auto& sw : switches) {
        EXPECT_EQ(s.*sw.member, fresh.*sw.member) << sw.name;
    }

    const struct
    {
        const char* name;
        EnteredValue SimulationState::*member;
    } entered[] = {
        {"a1", &SimulationState::a1},
        {"K1", &SimulationState::K1},
        {"K2", &SimulationState::K2},
        {"Kp", &SimulationState::Kp},
        {"Ti", &SimulationState::Ti},
        {"CMin", &SimulationState::CMin},
        {"Intensity", &SimulationState::Intensity},
    };
    for (const auto& e : entered) {
        EXPECT_EQ((s.*e.member).number(), (fresh.*e.member).number()) << e.name;
        EXPECT_EQ((s.*e.member).holdsText(), (fresh.*e.member).holdsText()) << e.name;
        EXPECT_EQ((s.*e.member).text(), (fresh.*e.member).text()) << e.name;
    }

    const struct
    {
        const char* name;
        History SimulationState::*member;
    } histories[] = {
        {"TimeHistory", &SimulationState::TimeHistory},
        {"DisturbanceHistory", &SimulationState::DisturbanceHistory},
        {"ManipulatedHistory", &SimulationState::ManipulatedHistory},
        {"OutputHistory", &SimulationState::OutputHistory},
    };
    for (const auto& h : histories) {
        EXPECT_EQ(s.*h.member, fresh.*h.member) << h.name;
    }
    EXPECT_EQ(s.DelayLine, fresh.DelayLine);
    EXPECT_EQ(s.DisturbanceNames, fresh.DisturbanceNames);
}

TEST_F(StartWindow, ClickMinimisesItAndShowsTheSystemDialogAtNormalSize)
{
    Zelbora& window = start();
    Click(&window);
    EXPECT_TRUE(window.IsMinimized());
    Sistema* system = Sistema::Existing();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isVisible());
    EXPECT_FALSE(system->IsMinimized());

    system->SetMinimized();
    window.SetNormal();
    Click(&window);
    EXPECT_EQ(Sistema::Existing(), system);
    EXPECT_FALSE(system->IsMinimized());
}

TEST_F(StartWindow, ClosingUnloadsEveryWindowInOrderAndEndsTheProgram)
{
    Zelbora& window = start();
    QStringList discarded;
    const QWidget* windows[] = {&window, Sistema::Existing(), Controlador::Existing(),
                                Perturbacao::Existing(), Simulacao::Existing()};
    for (const QWidget* w : windows) {
        const QString name = w->objectName();
        QObject::connect(w, &QObject::destroyed, [&discarded, name] { discarded << name; });
    }

    QTimer::singleShot(0, &window, &QWidget::close);
    EXPECT_EQ(runUntilTheProgramEnds(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(discarded, QStringList({QStringLiteral("Simulação"), QStringLiteral("Sistema"),
                                      QStringLiteral("Controlador"), QStringLiteral("Perturbação"),
                                      QStringLiteral("Zelbora")}));
    EXPECT_EQ(Zelbora::Existing(), nullptr);
    EXPECT_EQ(Simulacao::Existing(), nullptr);
}

TEST_F(StartWindow, ClosingDuringARunEndsTheProgramWithoutAnotherPass)
{
    RunPacer::setPaced(false);
    Zelbora& window = start();
    auto* simulate = Simulacao::Instance().findChild<QPushButton*>(QStringLiteral("Simular"));
    ASSERT_NE(simulate, nullptr);
    double timeAtClose = -1.0;
    QTimer::singleShot(0, simulate, &QPushButton::click);
    QTimer::singleShot(100, &window, [&] {
        timeAtClose = ProgramState().SimTime;
        window.close();
    });

    EXPECT_EQ(runUntilTheProgramEnds(), 0);

    EXPECT_GT(timeAtClose, 0.0) << "the run was under way";
    EXPECT_EQ(ProgramState().SimTime, timeAtClose);
    EXPECT_EQ(Simulacao::Existing(), nullptr);
    RunPacer::setPaced(true);
}

} // namespace

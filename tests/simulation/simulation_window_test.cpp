#include "chart_legend.h"
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "fonts.h"
#include "gauge_panel.h"
#include "number_text.h"
#include "simulation_pass.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "system_dialog.h"
#include "trend_chart.h"
#include "twips.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace zelbora;

namespace {

// The passes run since the last reset, read from the running sum of time.
int passes()
{
    return static_cast<int>(std::lround(ProgramState().SimTime / ProgramState().TimeStep));
}

// A PI loop against a step disturbance: every signal moves for a while.
void setUpPiLoop(SimulationState& s)
{
    s.ControllerOn = -1;
    s.PActionOn = true;
    s.IActionOn = true;
    s.Kp = -2.0;
    s.Ti = 4.0;
}

// The state after the given passes from the start state, computed without a
// window.
SimulationState passesFrom(SimulationState state, int count)
{
    NullGaugePanel gauges;
    for (int k = 0; k < count; ++k) {
        PerformPass(state, gauges);
    }
    return state;
}

class SimulationWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramState() = SimulationState();
        Sistema::Instance();
        Controlador::Instance();
        Perturbacao::Instance();
        window = &Simulacao::Instance();
        window->Show();
    }

    void TearDown() override
    {
        actions.clear();
        if (Simulacao* existing = Simulacao::Existing()) {
            existing->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QString::fromUtf8(name));
    }

    TrendChart* chart(const char* name) const
    {
        return window->findChild<TrendChart*>(QString::fromUtf8(name));
    }

    // Runs the action once, in the yield after the pass that brings the run
    // to the given number of passes since the last reset.
    void atPass(int pass, std::function<void()> action)
    {
        auto timer = std::make_unique<QTimer>();
        QTimer* t = timer.get();
        QObject::connect(t, &QTimer::timeout, [t, pass, action = std::move(action)] {
            if (passes() >= pass) {
                t->stop();
                action();
            }
        });
        t->start(0);
        actions.push_back(std::move(timer));
    }

    // Clicks the button from the event loop, as the user's click arrives, and
    // returns when its handler has.
    static void clickFromEventLoop(QPushButton* target)
    {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            QTest::mouseClick(target, Qt::LeftButton);
            loop.quit();
        });
        loop.exec();
    }

    // Sets the loop up and runs it until the given number of passes since the
    // last reset; start keeps the state the run began from.
    void run(const std::function<void(SimulationState&)>& setUp, int pauseAt)
    {
        setUp(ProgramState());
        start = ProgramState();
        atPass(pauseAt, [this] { button("Pausa")->click(); });
        clickFromEventLoop(button("Simular"));
    }

    // Points 1..100 of each curve as the charts show them.
    static std::vector<double> curve(const TrendChart* chart, int set)
    {
        std::vector<double> values;
        for (int p = 1; p <= 100; ++p) {
            values.push_back(chart->shown().value(set, p));
        }
        return values;
    }

    static std::vector<double> plotted(const History& history)
    {
        return {history.begin() + 1, history.end()};
    }

    Simulacao* window = nullptr;
    SimulationState start;
    std::vector<std::unique_ptr<QTimer>> actions;
};

} // namespace

TEST_F(SimulationWindow, OpensWithItsLayout)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("Simulação"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Simulation"));
    EXPECT_EQ(window->size(), TwipsSize(8550, 4995));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_FALSE(window->windowIcon().isNull());

    const struct
    {
        const char* name;
        const char* caption;
        QRect geometry;
    } buttons[] = {
        {"SistemaB", "System", TwipsRect(345, 4320, 1150, 612)},
        {"ControladorB", "Controller", TwipsRect(1680, 4320, 1150, 612)},
        {"Simular", "Simulation", TwipsRect(4560, 4320, 1572, 612)},
        {"Pausa", "Pause", TwipsRect(6360, 4320, 852, 612)},
        {"Recomeça", "Reset", TwipsRect(7440, 4320, 852, 612)},
        {"PerturbaçãoB", "Disturbance", TwipsRect(3000, 4320, 1150, 612)},
    };
    QWidget* previous = nullptr;
    for (const auto& b : buttons) {
        QPushButton* control = button(b.name);
        ASSERT_NE(control, nullptr) << b.name;
        EXPECT_EQ(control->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(control->geometry(), b.geometry) << b.name;
        EXPECT_EQ(control->font().family(), QStringLiteral("Times New Roman"));
        EXPECT_TRUE(control->font().bold());
        EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 8.25);
        EXPECT_TRUE(control->isEnabled() && control->isVisible());
        if (previous != nullptr) {
            EXPECT_EQ(previous->nextInFocusChain(), control) << b.name;
        }
        previous = control;
    }

    const struct
    {
        const char* name;
        QRect box;
    } legends[] = {
        {"Picture2", TwipsRect(1080, 3720, 2505, 435)},
        {"Picture1", TwipsRect(5985, 3705, 750, 450)},
    };
    for (const auto& l : legends) {
        const auto* legend = window->findChild<ChartLegend*>(QString::fromUtf8(l.name));
        ASSERT_NE(legend, nullptr) << l.name;
        EXPECT_EQ(legend->geometry(), l.box);
        const QRectF picture = legend->pictureRect();
        EXPECT_TRUE(QRectF(legend->rect()).adjusted(-0.01, -0.01, 0.01, 0.01).contains(picture));
        EXPECT_TRUE(std::abs(picture.width() - l.box.width()) < 0.01 ||
                    std::abs(picture.height() - l.box.height()) < 0.01);
    }
    EXPECT_EQ(chart("Entradas")->geometry(), TwipsRect(360, 120, 3855, 3495));
    EXPECT_EQ(chart("Saída")->geometry(), TwipsRect(4440, 120, 3855, 3495));
}

TEST_F(SimulationWindow, LoadsAtTimeZeroWithFlatTitledCharts)
{
    EXPECT_EQ(ProgramState().TimeStep, 0.1);
    EXPECT_EQ(ProgramState().SimTime, 0.0);
    EXPECT_EQ(window->RunState(), 0);
    const struct
    {
        const char* name;
        const char* title;
        int sets;
    } charts[] = {{"Entradas", "Inputs", 2}, {"Saída", "Output", 1}};
    for (const auto& c : charts) {
        const ShownChart& shown = chart(c.name)->shown();
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown.sets, c.sets);
        EXPECT_EQ(shown.points, 100);
        EXPECT_TRUE(shown.isLineChart());
        EXPECT_EQ(shown.values, std::vector<double>(static_cast<std::size_t>(c.sets) * 100, 0.0))
            << c.name;
    }
}

TEST_F(SimulationWindow, RunShowsTheHistoryAsThePreviousPassLeftIt)
{
    for (const int count : {1, 40, 150}) {
        button("Recomeça")->click();
        run(setUpPiLoop, count);
        EXPECT_EQ(window->RunState(), 2);
        ASSERT_EQ(passes(), count);
        const SimulationState after = passesFrom(start, count);
        EXPECT_EQ(ProgramState().OutputHistory, after.OutputHistory) << count;
        EXPECT_EQ(ProgramState().SampleIndex, after.SampleIndex) << count;

        const SimulationState shown = passesFrom(start, count - 1);
        EXPECT_EQ(curve(chart("Entradas"), 1), plotted(shown.DisturbanceHistory)) << count;
        EXPECT_EQ(curve(chart("Entradas"), 2), plotted(shown.ManipulatedHistory)) << count;
        EXPECT_EQ(curve(chart("Saída"), 1), plotted(shown.OutputHistory)) << count;
    }
}

TEST_F(SimulationWindow, PauseThenSimulationContinuesWithoutAGap)
{
    run(setUpPiLoop, 30);
    const SimulationState first = start;
    button("Pausa")->click();
    EXPECT_EQ(passes(), 30);
    run(setUpPiLoop, 130);
    const SimulationState after = passesFrom(first, 130);
    EXPECT_EQ(ProgramState().DisturbanceHistory, after.DisturbanceHistory);
    EXPECT_EQ(ProgramState().OutputHistory, after.OutputHistory);
    EXPECT_EQ(ProgramState().IntegralSum, after.IntegralSum);
}

TEST_F(SimulationWindow, PauseWhileIdleChangesNothing)
{
    run(setUpPiLoop, 10);
    const std::vector<double> shown = curve(chart("Saída"), 1);
    button("Pausa")->click();
    button("Pausa")->click();
    EXPECT_EQ(window->RunState(), 2);
    EXPECT_EQ(passes(), 10);
    EXPECT_EQ(curve(chart("Saída"), 1), shown);
    EXPECT_TRUE(button("Simular")->isEnabled() && button("Recomeça")->isEnabled());
}

TEST_F(SimulationWindow, ResetInsideTheRunStopsItAndKeepsTheCurves)
{
    setUpPiLoop(ProgramState());
    const SimulationState first = ProgramState();
    atPass(60, [this] { button("Recomeça")->click(); });
    clickFromEventLoop(button("Simular"));
    EXPECT_EQ(window->RunState(), 0);
    EXPECT_EQ(ProgramState().SimTime, 0.0);
    EXPECT_EQ(ProgramState().SampleIndex, 0);
    EXPECT_EQ(ProgramState().OutputHistory, History{});
    EXPECT_EQ(ProgramState().IntegralSum, 0.0);
    EXPECT_EQ(curve(chart("Saída"), 1), plotted(passesFrom(first, 59).OutputHistory));

    run(setUpPiLoop, 5);
    EXPECT_EQ(ProgramState().OutputHistory, passesFrom(start, 5).OutputHistory);
}

TEST_F(SimulationWindow, SimulationInsideTheRunKeepsOneRunThatOnePauseStops)
{
    setUpPiLoop(ProgramState());
    int passesWhenClickReturned = -1;
    atPass(20, [&] {
        button("Simular")->click();
        passesWhenClickReturned = passes();
    });
    atPass(50, [this] { button("Pausa")->click(); });
    clickFromEventLoop(button("Simular"));
    EXPECT_EQ(passesWhenClickReturned, 20);
    EXPECT_EQ(passes(), 50);
    EXPECT_EQ(window->RunState(), 2);
}

TEST_F(SimulationWindow, DialogButtonsOpenTheirDialogsAndTheRunGoesOn)
{
    setUpPiLoop(ProgramState());
    atPass(5, [this] { button("SistemaB")->click(); });
    atPass(10, [this] { button("ControladorB")->click(); });
    atPass(15, [this] { button("PerturbaçãoB")->click(); });
    atPass(20, [this] { button("Pausa")->click(); });
    clickFromEventLoop(button("Simular"));
    EXPECT_EQ(passes(), 20);
    EXPECT_TRUE(Sistema::Instance().isVisible());
    EXPECT_TRUE(Controlador::Instance().isVisible());
    EXPECT_TRUE(Perturbacao::Instance().isVisible());
    EXPECT_FALSE(Sistema::Instance().IsMinimized());
}

TEST_F(SimulationWindow, ClosingWhileRunningStopsAndTheNextReferenceStartsAfresh)
{
    // The window is deleted once control is back in an event loop, which may
    // be the run's own yield or a later one.
    for (const bool deletedInTheYield : {false, true}) {
        setUpPiLoop(ProgramState());
        const QPointer<Simulacao> closed = window;
        double timeAtClose = -1;
        atPass(25, [&] {
            closed->close();
            timeAtClose = ProgramState().SimTime;
            if (deletedInTheYield) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(closed.isNull());
            }
        });
        clickFromEventLoop(button("Simular"));
        EXPECT_EQ(ProgramState().SimTime, timeAtClose);
        EXPECT_EQ(Simulacao::Existing(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull());
        actions.clear();

        window = &Simulacao::Instance();
        EXPECT_EQ(ProgramState().SimTime, 0.0);
        EXPECT_EQ(window->RunState(), 0);
        EXPECT_EQ(curve(chart("Saída"), 1), std::vector<double>(100, 0.0));
    }
}

TEST_F(SimulationWindow, NonFiniteSignalPausesAndNamesItInTheCaption)
{
    const struct
    {
        const char* name;
        std::function<void(SimulationState&)> setUp;
    } cases[] = {
        {"integral time zero",
         [](SimulationState& s) {
             setUpPiLoop(s);
             s.Ti = 0.0;
         }},
        {"first order without a2",
         [](SimulationState& s) {
             s.SystemOrder = 1;
             s.a2 = 0.0;
         }},
        {"diverging loop",
         [](SimulationState& s) {
             setUpPiLoop(s);
             s.Kp = 1e4;
         }},
    };
    for (const auto& c : cases) {
        ProgramState() = SimulationState();
        button("Recomeça")->click();
        c.setUp(ProgramState());

        SimulationState expected;
        c.setUp(expected);
        ResetSimulation(expected);
        NullGaugePanel gauges;
        double t = 0;
        PassSignals computed{};
        int count = 0;
        do {
            t = expected.SimTime;
            computed = PerformPass(expected, gauges);
            ++count;
        } while (std::isfinite(computed.x1) && std::isfinite(computed.x2) &&
                 std::isfinite(computed.y) && count < 10000);
        ASSERT_LT(count, 10000) << c.name;
        const QString signal = !std::isfinite(computed.x1)   ? QStringLiteral("x1")
                               : !std::isfinite(computed.x2) ? QStringLiteral("x2")
                                                             : QStringLiteral("y");

        atPass(count + 5, [this] { button("Pausa")->click(); });
        clickFromEventLoop(button("Simular"));
        EXPECT_EQ(passes(), count) << c.name;
        EXPECT_EQ(window->RunState(), 2) << c.name;
        EXPECT_EQ(window->windowTitle(),
                  QStringLiteral("Simulation (paused: %1 is not finite at t = %2)")
                      .arg(signal, NumberText(t)))
            << c.name;
        actions.clear();

        button("Recomeça")->click();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Simulation")) << c.name;
    }
}

TEST_F(SimulationWindow, ResetAfterANonFinitePauseRunsAgain)
{
    setUpPiLoop(ProgramState());
    ProgramState().Kp = 1e4;
    clickFromEventLoop(button("Simular"));
    ASSERT_EQ(window->RunState(), 2);
    // Continuing feeds the overflowed output to the controller.
    for (int click = 0; click < 3 && std::isfinite(ProgramState().PreviousOutput); ++click) {
        clickFromEventLoop(button("Simular"));
    }
    ASSERT_FALSE(std::isfinite(ProgramState().PreviousOutput));

    button("Recomeça")->click();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Simulation"));
    run(setUpPiLoop, 120);
    EXPECT_EQ(passes(), 120);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Simulation"));
    EXPECT_EQ(ProgramState().OutputHistory, passesFrom(start, 120).OutputHistory);
    for (const double value : curve(chart("Entradas"), 2)) {
        EXPECT_TRUE(std::isfinite(value));
    }
}

TEST_F(SimulationWindow, SimulationClearsTheNonFiniteReason)
{
    setUpPiLoop(ProgramState());
    ProgramState().Ti = 0.0;
    clickFromEventLoop(button("Simular"));
    ASSERT_NE(window->windowTitle(), QStringLiteral("Simulation"));

    ProgramState().Ti = 4.0;
    ResetSimulation(ProgramState());
    run(setUpPiLoop, 10);
    EXPECT_EQ(passes(), 10);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Simulation"));
}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    TrendChart::setPaced(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

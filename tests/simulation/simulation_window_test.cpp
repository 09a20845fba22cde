#include "batch_run.h"
#include "chart_legend.h"
#include "chart_picture.h"
#include "controller_dialog.h"
#include "csv_writer.h"
#include "dialog_fields.h"
#include "disturbance_dialog.h"
#include "fonts.h"
#include "gauge_panel.h"
#include "loop_figures.h"
#include "number_text.h"
#include "pi_loop.h"
#include "run_figures_window.h"
#include "run_pacer.h"
#include "scenario_file.h"
#include "shown_number.h"
#include "simulation_pass.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "state_members.h"
#include "system_dialog.h"
#include "trend_chart.h"
#include "twips.h"
#include "window_test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

using namespace zelbora;
using zelbora::testing::DifferingMember;
using zelbora::testing::Find;
using zelbora::testing::RestartProgram;

namespace {

// The window's tests run the loop unpaced, as fast as it goes.
const bool unpaced = (RunPacer::setPaced(false), true);

// The passes run since the last reset, read from the running sum of time.
int passes()
{
    return static_cast<int>(std::lround(ProgramState().SimTime / ProgramState().TimeStep));
}

void setUpPiLoop(SimulationState& s)
{
    testing_support::SetUpPiLoop(s, 4.0);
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

// The runner's CSV and figures for the same settings: a PI loop, with the
// changes timed for their passes.
struct RunnerOutput
{
    QByteArray csv;
    LoopMetrics figures;
};

RunnerOutput runnerFor(int passes, std::vector<batch::TimedChange> timed,
                       const std::vector<batch::Change>& extra)
{
    using batch::Field;
    using batch::Setting;
    batch::BatchPlan plan;
    plan.passes = passes;
    plan.initial = {
        Setting{Field::Controller, QStringLiteral("on")}, Setting{Field::P, QStringLiteral("on")},
        Setting{Field::I, QStringLiteral("on")}, Setting{Field::Kp, QStringLiteral("-2")},
        Setting{Field::Ti, QStringLiteral("4")}};
    plan.initial.insert(plan.initial.end(), extra.begin(), extra.end());
    plan.timed = std::move(timed);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    batch::CsvWriter csv(buffer);
    csv.writeHeader();
    const batch::RunResult result = batch::RunBatch(plan, &csv, true);
    EXPECT_TRUE(csv.finish());
    return {buffer.data(), result.metrics};
}

// The rows from the given pass on, numbered from 0 there, as a window that
// restarted at that pass numbers them.
QByteArray rowsFrom(const QByteArray& csv, int first)
{
    QList<QByteArray> lines = csv.split('\n');
    QByteArray result = lines.front() + '\n';
    for (qsizetype k = 1; k + 1 < lines.size(); ++k) {
        const qsizetype comma = lines[k].indexOf(',');
        const int pass = lines[k].left(comma).toInt();
        if (pass >= first) {
            result += QByteArray::number(pass - first) + lines[k].mid(comma) + '\n';
        }
    }
    return result;
}

QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts a widget's paints and the passes run when each came.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QWidget& widget) { widget.installEventFilter(this); }
    std::vector<int> atPasses;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            atPasses.push_back(passes());
        }
        return false;
    }
};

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
    const QWidget* client = window->findChild<QWidget*>(QStringLiteral("ClientArea"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), TwipsSize(8550, 4995)) << "the client area under the menu bar";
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
                      .arg(signal, StepTimeText(t, ProgramState().TimeStep)))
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

// A restart keeps the controller's last seen output, so the runner replays
// the run before it and the restart, and its rows from there are compared.
// Each edit "NAME=TEXT" typed into its dialog, "restore:DIALOG" picked from
// the Loop menu, or "integral-reset" pressed.
void typeEdits(const std::vector<const char*>& edits)
{
    for (const char* edit : edits) {
        const QString text = QString::fromUtf8(edit);
        const auto equals = text.indexOf(QLatin1Char('='));
        if (text.startsWith(QLatin1String("restore:"))) {
            Simulacao::Instance()
                .MenuAction(QStringLiteral("Restore %1 Start Values").arg(text.mid(8)))
                ->trigger();
        } else if (equals < 0) {
            Find<QPushButton>(Controlador::Instance(), "IntegralReset")->click();
        } else {
            TypeIntoField(*FieldNamed(text.left(equals)), text.mid(equals + 1));
        }
    }
}

// A session at the window: edits, an earlier run and its reset, then the run
// recorded, with edits typed during it (at a pass) and while it is paused.
TEST_F(SimulationWindow, SavedRecordingReplaysToTheSavedData)
{
    const struct
    {
        const char* name;
        std::vector<const char*> before;
        int earlierRun;
        int editAt;
        std::vector<const char*> running; // typed in the yield after pass editAt
        int pausedAt;
        std::vector<const char*> paused; // typed while paused, then the run goes on
        int passes;
    } cases[] = {
        {"a PI loop with a set-point step",
         {"controller=on", "P=on", "I=on", "Kp=-2", "Ti=4"},
         0,
         30,
         {"setpoint=1"},
         60,
         {},
         120},
        {"reset after a run that diverged",
         {"controller=on", "P=on", "Kp=5000"},
         400,
         5,
         {"Kp=-1"},
         50,
         {},
         90},
        {"order switched in the run",
         {"controller=on", "P=on", "I=on", "Kp=-2", "Ti=4"},
         30,
         20,
         {"order=1"},
         70,
         {"a1=0.5", "order=2"},
         130},
        {"dead time changed, integral reset",
         {"controller=on", "P=on", "I=on", "Kp=-1", "Ti=5", "delay=0.5"},
         0,
         40,
         {"delay=1.2", "integral-reset"},
         80,
         {"Kp=abc", "Ti=7"},
         140},
        {"process and controller restored in the run, the integral on again",
         {"controller=on", "P=on", "I=on", "Kp=-1", "Ti=5", "delay=0.5"},
         0,
         40,
         {"restore:System", "restore:Controller"},
         80,
         {"controller=on", "P=on", "I=on"},
         120},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeEdits(c.before);
        button("Recomeça")->click();
        if (c.earlierRun > 0) {
            run([](SimulationState&) {}, c.earlierRun);
            actions.clear();
            button("Recomeça")->click();
        }
        atPass(c.editAt, [&c] { typeEdits(c.running); });
        run([](SimulationState&) {}, c.pausedAt);
        actions.clear();
        typeEdits(c.paused);
        atPass(c.passes, [this] { button("Pausa")->click(); });
        clickFromEventLoop(button("Simular"));
        actions.clear();
        ASSERT_EQ(window->Log().passes(), c.passes);

        const QString data = folder.filePath(QStringLiteral("run.csv"));
        const QString recording = folder.filePath(QStringLiteral("run.zelbora"));
        ASSERT_EQ(window->SaveData(data), QString());
        ASSERT_EQ(window->SaveRecording(recording), QString());
        const Checked<batch::BatchPlan> plan = batch::ReadScenario(recording);
        ASSERT_TRUE(plan) << plan.error().toStdString();
        QBuffer replay;
        replay.open(QIODevice::WriteOnly);
        batch::CsvWriter csv(replay);
        csv.writeHeader();
        batch::RunBatch(plan.value(), &csv, false);
        ASSERT_TRUE(csv.finish());
        EXPECT_EQ(replay.data(), fileText(data));
    }
}

// Saved, opened after a restart of the program and saved again: the same
// text; a file with a fault changes nothing.
TEST_F(SimulationWindow, SetupRoundTripsAndAFaultyOneChangesNothing)
{
    QTemporaryDir folder;
    typeEdits({"order=1", "a2=2,5x", "a2=3.5", "K2=abc", "delay=1.25", "controller=on", "D=on",
               "Td=0.25", "disturbance=sine", "frequency=0.3"});
    const QString path = folder.filePath(QStringLiteral("loop.zelbora"));
    ASSERT_EQ(window->SaveSetup(path), QString());
    const QByteArray saved = fileText(path);
    RestartProgram();
    window = &Simulacao::Instance();
    ASSERT_EQ(window->OpenSetup(path), QString());
    EXPECT_EQ(DialogFieldText(Field::K2), QStringLiteral("abc"));
    ASSERT_EQ(window->SaveSetup(path), QString());
    EXPECT_EQ(fileText(path), saved);

    const SimulationState before = ProgramState();
    const QString bad = folder.filePath(QStringLiteral("bad.zelbora"));
    for (const QByteArray& text : {QByteArray("{\"set\": {\"a2\": \"9\", \"order\": \"3\"}}"),
                                   QByteArray("{\"set\": {\"a2\": \"9\", \"gain\": \"3\"}}"),
                                   QByteArray("{\"set\": ["), QByteArray("\xff\xfe")}) {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        EXPECT_TRUE(window->OpenSetup(bad).contains(bad)) << text.constData();
        EXPECT_EQ(DifferingMember(ProgramState(), before), "") << text.constData();
    }
    EXPECT_NE(window->OpenSetup(folder.filePath(QStringLiteral("missing"))), QString());
}

TEST_F(SimulationWindow, SavedDataAndFiguresAreTheRunnersForTheSameRun)
{
    using batch::Field;
    using batch::Setting;
    const struct
    {
        const char* name;
        int earlierRun; // passes run and then reset before the run compared
        int passes;
        int kpChangeAt;
        bool finite;
    } cases[] = {
        {"a PI loop, Kp changed past the first scroll", 0, 150, 110, true},
        {"after a restart, Kp changed in the run", 40, 120, 60, true},
        {"a loop that stops being finite", 0, 2, 0, false},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        ProgramState() = SimulationState();
        button("Recomeça")->click();
        const auto setUp = [&c](SimulationState& s) {
            setUpPiLoop(s);
            if (!c.finite) {
                s.DisturbanceKind = static_cast<std::int16_t>(DisturbanceKind::Impulse);
                s.Intensity = 1e308;
            }
        };
        if (c.earlierRun > 0) {
            run(setUp, c.earlierRun);
            button("Recomeça")->click();
            actions.clear();
        }
        if (c.kpChangeAt > 0) {
            atPass(c.kpChangeAt, [] { ProgramState().Kp = -3.0; });
        }
        run(setUp, c.passes);
        const int logged = c.finite ? c.passes : 1;
        ASSERT_EQ(window->Log().passes(), logged) << c.name;
        const QString path = folder.filePath(QStringLiteral("run.csv"));
        ASSERT_EQ(window->SaveData(path), QString()) << c.name;

        std::vector<batch::TimedChange> timed;
        if (c.earlierRun > 0) {
            timed.push_back({c.earlierRun, batch::Action::Reset});
        }
        if (c.kpChangeAt > 0) {
            timed.push_back({c.earlierRun + c.kpChangeAt, Setting{Field::Kp, "-3"}});
        }
        std::vector<batch::Change> extra;
        if (!c.finite) {
            extra.emplace_back(Setting{Field::Disturbance, "impulse"});
            extra.emplace_back(Setting{Field::Intensity, "1e308"});
        }
        const RunnerOutput runner = runnerFor(c.earlierRun + logged, timed, extra);
        EXPECT_EQ(fileText(path), rowsFrom(runner.csv, c.earlierRun)) << c.name;
        if (c.earlierRun == 0) {
            EXPECT_EQ(MetricsJson(window->Figures()), MetricsJson(runner.figures)) << c.name;
        }
        EXPECT_EQ(window->Figures().finite, c.finite) << c.name;
        actions.clear();
    }
    ASSERT_EQ(window->SaveDataAs(folder.filePath(QStringLiteral("run.csv"))), QString());
    const QString missing = folder.filePath(QStringLiteral("missing/run"));
    for (const QString& bad : {missing + ".csv", folder.path(), QStringLiteral("/proc/run.csv")}) {
        EXPECT_NE(window->SaveData(bad), QString()) << bad.toStdString();
        EXPECT_NE(window->SaveDataAs(bad), QString()) << bad.toStdString();
        EXPECT_EQ(window->SaveFolder(), folder.path()) << "refused by " << bad.toStdString();
    }
    for (const QString& bad : {missing + ".png", QStringLiteral("/proc/output.svg")}) {
        EXPECT_NE(window->SaveImageAs(chart("Saída"), bad), QString()) << bad.toStdString();
        EXPECT_EQ(window->SaveFolder(), folder.path()) << "refused by " << bad.toStdString();
    }
    // A file that the system cuts short, as a disk that fills up does.
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{16, unlimited.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString dataReason = window->SaveDataAs(folder.filePath(QStringLiteral("cut.csv")));
    const QString imageReason =
        window->SaveImageAs(chart("Saída"), folder.filePath(QStringLiteral("cut.png")));
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(dataReason, QStringLiteral("File too large"));
    EXPECT_EQ(imageReason, QStringLiteral("File too large"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(SimulationWindow, SpeedRunsItsPassesInEachFrameAndPaintsOnce)
{
    for (const int speed : RunPacer::Speeds) {
        button("Recomeça")->click();
        window->SetSpeed(speed);
        std::unique_ptr<PaintLog> paints;
        // From the yield of the tenth frame's last pass on, once every curve
        // moves; each frame paints after the redraw that opens its last pass.
        atPass(10 * speed, [&] { paints = std::make_unique<PaintLog>(*chart("Saída")); });
        run(setUpPiLoop, 13 * speed);
        ASSERT_TRUE(paints);
        EXPECT_EQ(paints->atPasses,
                  (std::vector<int>{11 * speed - 1, 12 * speed - 1, 13 * speed - 1}))
            << speed;
        EXPECT_EQ(ProgramState().OutputHistory, passesFrom(start, 13 * speed).OutputHistory);
        actions.clear();
    }
    window->SetSpeed(3);
    EXPECT_EQ(window->Speed(), 50) << "a speed not offered is ignored";
}

// The menu opens in a yield and its items act there, neither adding nor
// skipping a pass. The first run is kept through it; the second runs with a
// larger gain, and the kept curve shows the first run's values at the times
// the live curve shows.
TEST_F(SimulationWindow, ChartMenuKeepsTheRunAsReferenceBetweenPasses)
{
    QMenu* menu = nullptr;
    atPass(10, [&] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, {20, 20}, {20, 20});
        QCoreApplication::sendEvent(chart("Entradas"), &event);
        menu = window->findChild<QMenu*>(QStringLiteral("ChartMenu"));
    });
    atPass(150, [&] {
        menu->actions().at(4)->trigger();
        menu->actions().at(7)->menu()->actions().at(2)->trigger();
        menu->close();
    });
    run(setUpPiLoop, 150);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().at(4)->text(), QStringLiteral("Keep as Reference"));
    EXPECT_EQ(window->Speed(), 5);
    ASSERT_EQ(window->Reference()->passes(), 150);
    EXPECT_EQ(ProgramState().OutputHistory, passesFrom(start, 150).OutputHistory);
    const SimulationState first = start;
    const LoopMetrics keptFigures = window->Figures();

    button("Recomeça")->click();
    run(
        [](SimulationState& s) {
            setUpPiLoop(s);
            s.Kp = -4.0;
        },
        60);
    const std::vector<double>& kept = chart("Saída")->shown().reference;
    const SimulationState firstShown = passesFrom(first, 99);
    ASSERT_EQ(kept.size(), 100u);
    for (int p = 1; p <= 99; ++p) {
        EXPECT_EQ(kept[p - 1], firstShown.OutputHistory[p]) << p;
    }
    EXPECT_EQ(MetricsJson(*window->ReferenceFigures()), MetricsJson(keptFigures));
    window->ClearReference();
    EXPECT_TRUE(chart("Entradas")->shown().reference.empty());
}

// Every menu-bar item, chosen from its menu and pressed as its shortcut,
// does what its button or chart-menu item does.
TEST_F(SimulationWindow, MenuActionsAndShortcutsReachTheHandlersOfTheirButtons)
{
    QString modalTitle;
    const auto closeModalOnce = [&] {
        QTimer::singleShot(50, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modalTitle = modal->windowTitle();
                modal->close();
            }
        });
    };
    bool quit = false;
    Simulacao::SetQuitProgram([&] { quit = true; });
    const auto shownNormal = [](Form& dialog) {
        return dialog.isVisible() && !dialog.IsMinimized();
    };
    const struct
    {
        const char* item;
        const char* keys;
        std::function<void()> before;
        std::function<bool()> done; // what the button or chart-menu item does
    } items[] = {
        {"Simulation", "F5",
         [&] {
             button("Recomeça")->click();
             atPass(3, [this] { button("Pausa")->click(); });
         },
         [&] {
             return passes() == 3 && window->RunState() == 2;
         }},
        {"Pause", "F6", [&] { window->SetSpeed(1); },
         [&] {
             return window->RunState() == 2;
         }},
        {"Reset", "Ctrl+R", [&] { run(setUpPiLoop, 4); },
         [&] {
             return passes() == 0 && window->RunState() == 0 && window->Log().passes() == 0;
         }},
        {"System…", "Ctrl+1", [] { Sistema::Instance().SetMinimized(); },
         [&] {
             return shownNormal(Sistema::Instance());
         }},
        {"Controller…", "Ctrl+2", [] { Controlador::Instance().SetMinimized(); },
         [&] {
             return shownNormal(Controlador::Instance());
         }},
        {"Disturbance…", "Ctrl+3", [] { Perturbacao::Instance().SetMinimized(); },
         [&] {
             return shownNormal(Perturbacao::Instance());
         }},
        {"Restore Controller Start Values", "", [] { ProgramState().Kp = 7.0; },
         [] {
             return ProgramState().Kp.number() == -1.0;
         }},
        {"Restore System Start Values", "", [] { ProgramState().a2 = 7.0; },
         [] {
             return ProgramState().a2 == 4.0;
         }},
        {"Restore Disturbance Start Values", "", [] { ProgramState().DisturbanceKind = 4; },
         [] {
             return ProgramState().DisturbanceKind == 1;
         }},
        {"Keep as Reference", "", [] {},
         [&] {
             return window->Reference() != nullptr;
         }},
        {"Clear Reference", "", [] {},
         [&] {
             return window->Reference() == nullptr;
         }},
        {"Run Figures…", "",
         [&] {
             if (auto* figures = window->findChild<RunFiguresWindow*>()) {
                 figures->close();
             }
         },
         [&] {
             auto* figures = window->findChild<RunFiguresWindow*>();
             return figures != nullptr && figures->isVisible();
         }},
        {"Copy Image", "Ctrl+C", [] { QGuiApplication::clipboard()->clear(); },
         [] {
             return !QGuiApplication::clipboard()->image().isNull();
         }},
        {"Save Data…", "Ctrl+E", [&] { modalTitle.clear(), closeModalOnce(); },
         [&] {
             return modalTitle == QStringLiteral("Save Data");
         }},
        {"Save Image…", "", [&] { modalTitle.clear(), closeModalOnce(); },
         [&] {
             return modalTitle == QStringLiteral("Save Image");
         }},
        {"Quit", "Ctrl+Q", [&] { quit = false; },
         [&] {
             return quit;
         }},
        {"About Zelbora", "", [] {},
         [&] {
             auto* about = window->findChild<QWidget*>(QStringLiteral("About"));
             const bool shown = about != nullptr && about->isVisible();
             if (about != nullptr) {
                 about->close();
             }
             return shown;
         }},
    };
    for (const auto& item : items) {
        QApplication::setActiveWindow(window);
        QAction* action = window->MenuAction(QString::fromUtf8(item.item));
        ASSERT_NE(action, nullptr) << item.item;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.keys))) << item.item;
        item.before();
        if (std::string(item.item) == "Pause") {
            atPass(2, [action] { action->trigger(); });
            clickFromEventLoop(button("Simular"));
        } else {
            action->trigger();
        }
        EXPECT_TRUE(item.done()) << item.item << " from the menu";
        actions.clear();
        if (*item.keys == '\0') {
            continue;
        }
        item.before();
        QApplication::setActiveWindow(window);
        const QKeySequence keys(QString::fromLatin1(item.keys));
        if (std::string(item.item) == "Pause") {
            atPass(2, [this, keys] { QTest::keySequence(window, keys); });
            clickFromEventLoop(button("Simular"));
        } else {
            QTest::keySequence(window, keys);
        }
        EXPECT_TRUE(item.done()) << item.item << " from " << item.keys;
        actions.clear();
    }
    Simulacao::SetQuitProgram({});
}

// Larger than its layout, the window gives the charts the extra room with
// the legends and buttons under them; the status bar reads the run, and the
// charts' horizontal axes read its time.
TEST_F(SimulationWindow, ResizedWindowGrowsTheChartsAndTheAxesReadTime)
{
    QWidget* client = window->findChild<QWidget*>(QStringLiteral("ClientArea"));
    const QSize base = client->size();
    window->resize(window->size() + QSize(400, 200));
    QCoreApplication::processEvents();
    ASSERT_EQ(client->size(), base + QSize(400, 200));
    EXPECT_EQ(chart("Entradas")->geometry(),
              TwipsRect(360, 120, 3855, 3495).adjusted(0, 0, 200, 200));
    EXPECT_EQ(chart("Saída")->geometry(),
              TwipsRect(4440, 120, 3855, 3495).adjusted(200, 0, 400, 200));
    for (const char* name : {"SistemaB", "Simular", "Recomeça"}) {
        EXPECT_GT(button(name)->y(), chart("Saída")->geometry().bottom()) << name;
    }
    const auto* legend = window->findChild<ChartLegend*>(QStringLiteral("Picture1"));
    EXPECT_NEAR(legend->geometry().center().x(), chart("Saída")->geometry().center().x(), 8);
    EXPECT_DOUBLE_EQ(button("Simular")->font().pointSizeF(), 8.25);

    // A resize and an open menu during the run add or skip no pass.
    QMenu* view = window->findChild<QMenu*>(QStringLiteral("ViewMenu"));
    atPass(10, [this] { window->resize(window->size() + QSize(60, 30)); });
    atPass(20, [view] { view->popup(QPoint(10, 10)); });
    atPass(40, [view] { view->close(); });
    run(setUpPiLoop, 150);
    EXPECT_EQ(ProgramState().OutputHistory, passesFrom(start, 150).OutputHistory);
    const std::vector<QString> labels = chart("Saída")->pointLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), QStringLiteral("15")) << "point 100 shows the newest slot, t = 15";
    EXPECT_EQ(window->StatusText().left(28), QStringLiteral("t = 15    passes: 150    spe"));
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    EXPECT_EQ(client->size(), base);
    EXPECT_EQ(chart("Entradas")->geometry(), TwipsRect(360, 120, 3855, 3495));
}

// Run Figures shows each column to about six digits in one notation, and
// copies the figures as a table of exact numbers.
TEST_F(SimulationWindow, RunFiguresShowRoundedFiguresAndCopyExactOnes)
{
    run(setUpPiLoop, 150);
    window->MenuAction(QStringLiteral("Run Figures…"))->trigger();
    auto* figures = window->findChild<RunFiguresWindow*>();
    ASSERT_NE(figures, nullptr);
    const LoopMetrics m = window->Figures();
    const QStringList table = figures->FiguresTable().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(table.size(), RunFiguresWindow::Rows + 1);
    EXPECT_EQ(table[0], QStringLiteral("Figure\tRun\tReference"));
    for (int row = 0; row < RunFiguresWindow::Rows; ++row) {
        const LoopFigure& figure = LoopFigures[std::size_t(row)];
        const QStringList cells = table[row + 1].split(u'\t');
        ASSERT_EQ(cells.size(), 3) << figure.name;
        EXPECT_EQ(cells[0], QString::fromUtf8(figure.label));
        if (figure.kind != LoopFigure::Kind::Number) {
            EXPECT_EQ(cells[1], figures->figureText(row, 0)) << figure.name;
        } else if (const std::optional<double> value = FigureValue(figure, m)) {
            EXPECT_EQ(cells[1].toDouble(), *value) << figure.name << ": exact in the table";
            EXPECT_LE(figures->figureText(row, 0).size(), 12) << figure.name << ": rounded";
            EXPECT_NEAR(figures->figureText(row, 0).toDouble(), *value,
                        std::fabs(*value) * 1e-5 + 1e-300)
                << figure.name;
        }
    }
    figures->CopyFigures();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), figures->FiguresTable());
    figures->close();
}

// A picture of a chart stands alone: the chart, its axis title and, in
// red under the Output chart, its legend y(t).
TEST_F(SimulationWindow, SavedAndCopiedPicturesCarryTheAxisTitleAndLegend)
{
    run(setUpPiLoop, 40);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("output.png"));
    ASSERT_EQ(window->SaveImageAs(chart("Saída"), path), QString());
    window->CopyImageOf(chart("Saída"));
    const QSize shown = chart("Saída")->size();
    for (QImage picture : {QImage(path), QGuiApplication::clipboard()->image()}) {
        picture.setDevicePixelRatio(1);
        const double ratio = double(picture.width()) / shown.width();
        ASSERT_GT(picture.height(), shown.height() * ratio + 20);
        int red = 0;
        for (int y = int(shown.height() * ratio); y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
            }
        }
        EXPECT_GT(red, 20) << "the legend under the chart";
    }
    EXPECT_EQ(HorizontalAxisTitle(*chart("Saída")), QStringLiteral("time t"));
}

// Five frames take five display refreshes, and the waits run no handler.
TEST(RunPacer, PacedFramesWaitForTheDisplayWithoutProcessingEvents)
{
    const double rate = QGuiApplication::primaryScreen()->refreshRate();
    const auto period = static_cast<qint64>(1000.0 / (rate >= 1.0 ? rate : 60.0));
    QWidget widget;
    RunPacer pacer;
    for (const bool paced : {true, false}) {
        RunPacer::setPaced(paced);
        pacer.beginFrame(widget);
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        QElapsedTimer clock;
        clock.start();
        for (int frame = 0; frame < 5; ++frame) {
            pacer.beginFrame(widget);
        }
        EXPECT_GE(clock.elapsed(), paced ? 5 * period - 1 : 0);
        EXPECT_LT(clock.elapsed(), paced ? 8 * period : period);
        EXPECT_FALSE(ran);
        QCoreApplication::processEvents();
    }
}

/*
 * Checks the Tune Controller window against a process with a dead time of 1. The fixture opens the
 * window from the simulation's menu before each test. The tests check four things: applying a rule
 * selected in the rules table fills the Controller dialog and the program state, a reference run
 * is kept only when none exists, rules that do not apply cannot change the state, and the table
 * follows process edits. Expected values come from Tune, ApplyTuning and TuningCommits, so each
 * test compares the window with those functions. runTo drives the simulation's own Simular and
 * Pausa buttons.
 */
#include "dialog_fields.h"
#include "run_pacer.h"
#include "shown_number.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "state_members.h"
#include "tune_controller_window.h"
#include "window_test_support.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace zelbora;
using namespace zelbora::testing;

namespace {

// The comma operator runs setPaced(false) once during static initialization, before any test; the
// bool exists only to hold the call.
const bool unpaced = (RunPacer::setPaced(false), true);

// A second-order process with a dead time of 1, and the Tune Controller
// window opened from the menu.
class TuneController : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The delay is typed before the window is opened, so the window first sees a process that
        // already has the dead time.
        TypeIntoField(Field::Delay, QStringLiteral("1"));
        simulation = &Simulacao::Instance();
        simulation->Show();
        simulation->MenuAction(QStringLiteral("Tune Controller…"))->trigger();
        window = simulation->findChild<TuneControllerWindow*>();
        // A fatal failure here makes gtest skip the test body, so the pointers below are never
        // used while null.
        ASSERT_NE(window, nullptr);
        rules = Find<QTableWidget>(*window, "Rules");
        apply = Find<QPushButton>(*window, "Apply");
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        // One test sets the default locale to German, so it is reset here to keep the next test in
        // the C locale.
        QLocale::setDefault(QLocale::c());
    }

    // Runs the loop from the window until the run has the given passes.
    void runTo(int passes)
    {
        // Returning early means a log already at or past the target is never run further.
        if (simulation->Log().passes() >= passes) {
            return;
        }
        QTimer pause;
        QObject::connect(&pause, &QTimer::timeout, [&] {
            if (simulation->Log().passes() >= passes) {
                pause.stop();
                Find<QPushButton>(*simulation, "Pausa")->click();
            }
        });
        // The zero-interval timer checks the pass count whenever the event loop runs during the
        // simulation; at the target it stops itself and presses Pausa.
        pause.start(0);
        Find<QPushButton>(*simulation, "Simular")->click();
    }

    void applyRule(TuningRule rule)
    {
        // The row index is the rule's enum value, so the table rows must follow the TuningRule
        // order.
        rules->setCurrentCell(int(rule), 0);
        apply->click();
    }

    Simulacao* simulation = nullptr;
    TuneControllerWindow* window = nullptr;
    QTableWidget* rules = nullptr;
    QPushButton* apply = nullptr;
};

// The Controller dialog shows the shortest texts in the user's locale, each
// from its first digit on, and the state holds what committing them in the C
// locale gives (in German the same numbers, typed with a comma).
TEST_F(TuneController, ApplyTypesTheRulesShortestTextsIntoTheControllerDialog)
{
    const struct
    {
        TuningRule rule;
        bool german;
    } rows[] = {{TuningRule::ZnP, false},    {TuningRule::ZnPid, false},
                {TuningRule::SimcPi, false}, {TuningRule::AmigoPid, false},
                {TuningRule::SimcPid, true}, {TuningRule::TlPi, true}};
    for (const auto& row : rows) {
        QLocale::setDefault(row.german ? QLocale(QLocale::German) : QLocale::c());
        // The expected state is built from the same starting state by the same Tune and
        // ApplyTuning calls the window uses.
        SimulationState expected = ProgramState();
        const Tuning tuning = Tune(expected, row.rule);
        ASSERT_TRUE(ApplyTuning(expected, tuning)) << RuleName(row.rule).toStdString();
        applyRule(row.rule);
        for (const FieldCommit& commit : TuningCommits(tuning)) {
            QString text = commit.text;
            if (row.german) {
                // German shows a decimal comma, so 0.5 is expected as 0,5.
                text.replace(u'.', u',');
            }
            EXPECT_EQ(DialogFieldText(commit.field), text) << RuleName(row.rule).toStdString();
            const DialogControl control = ControlOf(commit.field);
            if (auto* edit = control.dialog().findChild<QLineEdit*>(control.control)) {
                // A cursor at 0 keeps the start of the text in view.
                EXPECT_EQ(edit->cursorPosition(), 0) << control.control;
            }
        }
        if (row.german) {
            EXPECT_EQ(ProgramState().Kp.number(), expected.Kp.number());
            EXPECT_EQ(ProgramState().Ti.number(), expected.Ti.number());
            EXPECT_EQ(ProgramState().Td, expected.Td);
        } else {
            EXPECT_EQ(DifferingMember(ProgramState(), expected), "")
                << RuleName(row.rule).toStdString();
        }
    }
}

TEST_F(TuneController, ApplyKeepsTheRunAsReferenceOnlyWhenNoneIsKept)
{
    const struct
    {
        int keptAt; // 0: none kept
        int passes;
        int referencePasses; // 0: none kept after Apply
    } rows[] = {{0, 0, 0}, {0, 30, 30}, {10, 30, 10}};
    for (const auto& row : rows) {
        simulation->ClearReference();
        Find<QPushButton>(*simulation, "Recomeça")->click();
        if (row.keptAt > 0) {
            runTo(row.keptAt);
            simulation->KeepReference();
        }
        runTo(row.passes);
        applyRule(TuningRule::ZnPi);
        const RunLog* reference = simulation->Reference();
        EXPECT_EQ(reference ? reference->passes() : 0, row.referencePasses) << row.passes;
    }
}

TEST_F(TuneController, RuleThatDoesNotApplyShowsWhyAndCannotBeApplied)
{
    const struct
    {
        Field field;
        const char* text;
        std::vector<TuningRule> applying;
    } rows[] = {
        {Field::A1,
         "5",
         {TuningRule::ZnP, TuningRule::ZnPi, TuningRule::ZnPid, TuningRule::TlPi,
          TuningRule::TlPid}},
        {Field::K2, "0", {}},
    };
    for (const auto& row : rows) {
        TypeIntoField(row.field, QString::fromLatin1(row.text));
        window->refresh();
        for (const RuleSpec& spec : Rules) {
            const Tuning tuning = Tune(ProgramState(), spec.rule);
            // Counting gives 1 only when the rule is listed, which turns into true.
            const bool applies = std::count(row.applying.begin(), row.applying.end(), spec.rule);
            ASSERT_EQ(tuning.applies, applies) << spec.name;
            const SimulationState before = ProgramState();
            // Apply is clicked even for rules that do not apply, to show that the click changes
            // nothing.
            applyRule(spec.rule);
            EXPECT_EQ(apply->isEnabled(), applies) << spec.name;
            if (!applies) {
                EXPECT_TRUE(rules->item(int(spec.rule), 1)->text().endsWith(tuning.why))
                    << spec.name;
                EXPECT_EQ(DifferingMember(ProgramState(), before), "") << spec.name;
            }
        }
    }
}

// Edits of the process reach the table at the next check of the window's
// timer; a typed tauC reaches the SIMC rules.
TEST_F(TuneController, TableFollowsEditsOfTheProcessAndTauC)
{
    TypeIntoField(Field::A2, QStringLiteral("6"));
    // This waits three refresh periods; at a rate of 10 that is 300 ms.
    QTest::qWait(3 * 1000 / TuneControllerWindow::RefreshRate);
    const Tuning edited = Tune(ProgramState(), TuningRule::ZnPid);
    EXPECT_EQ(window->tunings()[std::size_t(TuningRule::ZnPid)].Kp, edited.Kp);
    EXPECT_EQ(rules->item(int(TuningRule::ZnPid), 1)->text(),
              FigureText(edited.Kp, Notation::Fixed));

    // tauC is checked with no wait, so this edit is expected to reach the tunings at once.
    Find<QLineEdit>(*window, "TauC")->setText(QStringLiteral("3"));
    for (const RuleSpec& spec : Rules) {
        const std::optional<double> tauC = 3.0;
        EXPECT_EQ(window->tunings()[std::size_t(spec.rule)].Ti,
                  Tune(ProgramState(), spec.rule, tauC).Ti)
            << spec.name;
    }
}

} // namespace

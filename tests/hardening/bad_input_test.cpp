// Every bad text typed into every field of every dialog while the simulation
// runs, as the user types it: the commit takes the text's number or leaves
// its parameter as it was, no other parameter moves, and the run goes on, or
// pauses and says why when the loop has left the double range.
#include "bad_texts.h"
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "number_field.h"
#include "number_text.h"
#include "program_windows.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "state_checks.h"
#include "system_dialog.h"
#include "trend_chart.h"
#include "user_input.h"
#include "window_test_support.h"
#include "yield_script.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

using namespace zelbora;
using namespace zelbora::hardening;

namespace {

// A dialog field and the parameter that it commits, a number or an entered
// value; the dead time's field commits Delay and DelaySteps.
struct Field
{
    Window window;
    const char* name;
    bool commitsOnChange;
    double SimulationState::*number;
    EnteredValue SimulationState::*entered;
    // Every parameter that its commit may change.
    std::vector<std::string> changes;

    bool isDeadTime() const { return number == &SimulationState::Delay; }
    double valueIn(const SimulationState& s) const
    {
        return entered != nullptr ? (s.*entered).number() : s.*number;
    }
};

using S = SimulationState;
const Field Fields[] = {
    {Window::System, "a1c", false, nullptr, &S::a1, {"a1", "Tau", "Csi"}},
    {Window::System, "a2c", false, &S::a2, nullptr, {"a2", "Csi"}},
    {Window::System, "K1c", false, nullptr, &S::K1, {"K1"}},
    {Window::System, "K2c", false, nullptr, &S::K2, {"K2"}},
    {Window::System, "T1c", false, &S::T1, nullptr, {"T1"}},
    {Window::System, "T2c", false, &S::T2, nullptr, {"T2"}},
    {Window::System, "Delay", false, &S::Delay, nullptr, {"Delay", "DelaySteps"}},
    {Window::Controller, "Kpc", false, nullptr, &S::Kp, {"Kp"}},
    {Window::Controller, "Tic", true, nullptr, &S::Ti, {"Ti"}},
    {Window::Controller, "Tdc", true, &S::Td, nullptr, {"Td"}},
    {Window::Controller, "SetPointc", false, &S::SetPoint, nullptr, {"SetPoint"}},
    {Window::Controller, "CMaxT", false, &S::CMax, nullptr, {"CMax"}},
    {Window::Controller, "CMinT", false, nullptr, &S::CMin, {"CMin"}},
    {Window::Disturbance, "Intensidade", false, nullptr, &S::Intensity, {"Intensity"}},
    {Window::Disturbance,
     "Duração",
     true,
     &S::DurationOrFrequency,
     nullptr,
     {"DurationOrFrequency"}},
};

NumberField* fieldOf(const Field& field)
{
    return ControlOf<NumberField>(Existing(field.window), field.name);
}

QPushButton* simulationButton(const char* name)
{
    return ControlOf<QPushButton>(Simulacao::Existing(), name);
}

// The number the field's commits leave in its parameter: a field that
// commits at every change has committed each text it showed while the keys
// went in, and keeps the number of the last one that was a number.
std::optional<double> lastCommittedNumber(const Field& field, const BadText& bad,
                                          const QLocale& locale)
{
    if (!field.commitsOnChange || bad.entry == Entry::Pasted) {
        return bad.numberIn(locale);
    }
    std::optional<double> last;
    for (qsizetype k = 1; k <= bad.text.size(); ++k) {
        if (const auto number = ReadNumber(bad.text.left(k))) {
            last = number;
        }
    }
    return last;
}

// One text in one field, left one way, with what the state was before it.
struct Case
{
    const Field* field;
    Leave leave;
    QString shownBefore;
    double numberBefore = 0.0;
    std::vector<Parameter> before;
    double committedAt = 0.0;
};

struct Params
{
    const BadText* text;
    bool german;
};

void PrintTo(const Params& params, std::ostream* out)
{
    *out << params.text->name << (params.german ? " in German" : " in C");
}

class BadInput : public ::testing::TestWithParam<Params>
{
protected:
    void SetUp() override
    {
        locale = GetParam().german ? GermanLocale() : CLocale();
        QLocale::setDefault(locale);
        StartPiLoopAgainstSine();
    }

    void TearDown() override
    {
        zelbora::testing::RestartProgram();
        QLocale::setDefault(previousLocale);
    }

    void typeInto(Case& c)
    {
        const BadText& bad = *GetParam().text;
        OpenThroughButtons(c.field->window);
        NumberField* field = fieldOf(*c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        const SimulationState& s = ProgramState();
        c.shownBefore = field->text();
        c.numberBefore = c.field->valueIn(s);
        c.before = Parameters(s);
        ReplaceText(field, bad.text, bad.entry);
        EXPECT_EQ(field->text(), bad.text) << "the field shows what was typed";
        LeaveField(field, c.leave);
        c.committedAt = s.SimTime;
    }

    void checkCommit(const Case& c)
    {
        const BadText& bad = *GetParam().text;
        const SimulationState& s = ProgramState();
        const std::optional<double> read = ReadNumber(bad.text);
        ASSERT_EQ(read.has_value(), bad.numberIn(locale).has_value());
        if (read) {
            EXPECT_EQ(*read, *bad.numberIn(locale));
        }
        const std::optional<double> committed = lastCommittedNumber(*c.field, bad, locale);
        NumberField* field = fieldOf(*c.field);
        if (c.field->isDeadTime()) {
            const double steps = committed
                                     ? std::clamp(std::floor(*committed / s.TimeStep), 0.0, 100.0)
                                     : std::round(c.numberBefore / s.TimeStep);
            EXPECT_EQ(s.DelaySteps, steps);
            EXPECT_EQ(s.Delay, s.DelaySteps * s.TimeStep);
            EXPECT_EQ(field->text(), NumberText(s.Delay)) << "the field shows the dead time used";
        } else {
            EXPECT_EQ(c.field->valueIn(s), committed.value_or(c.numberBefore));
            EXPECT_EQ(field->IsMarked(), !read.has_value()) << "a text that is no number is marked";
        }
        if (c.field->entered != nullptr) {
            EXPECT_EQ((s.*c.field->entered).text(), bad.text) << "an entered value keeps the text";
        }
        if (std::string(c.field->name) == "a1c") {
            EXPECT_EQ(s.Tau, std::sqrt(s.a1.number()));
        }
        if (std::string(c.field->name) == "a1c" || std::string(c.field->name) == "a2c") {
            EXPECT_EQ(s.Csi, (s.a2 / 2) / s.Tau);
        }
        const std::vector<Parameter> after = Parameters(s);
        for (std::size_t k = 0; k < after.size(); ++k) {
            const auto& changes = c.field->changes;
            if (std::find(changes.begin(), changes.end(), after[k].name) == changes.end()) {
                EXPECT_EQ(after[k].value, c.before[k].value) << after[k].name << " moved";
            }
        }
    }

    void checkRun(const Case& c)
    {
        Simulacao* window = Simulacao::Existing();
        ASSERT_NE(window, nullptr);
        const SimulationState& s = ProgramState();
        EXPECT_EQ(BrokenInvariant(s), "");
        if (window->RunState() == 1) {
            EXPECT_GT(s.SimTime, c.committedAt) << "the run goes on";
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Simulation"));
            return;
        }
        EXPECT_EQ(window->RunState(), 2) << "only a pause stops the run";
        static const QRegularExpression reason(
            QStringLiteral("^Simulation \\(paused: (x1|x2|y) is not finite at t = [0-9.,]+\\)$"));
        EXPECT_TRUE(reason.match(window->windowTitle()).hasMatch())
            << window->windowTitle().toStdString();
    }

    // The field's text typed back and the run restarted, so that the next
    // case starts where this one did.
    void restore(const Case& c)
    {
        OpenThroughButtons(c.field->window);
        NumberField* field = fieldOf(*c.field);
        ReplaceText(field, c.shownBefore, Entry::Keys);
        LeaveField(field, Leave::Tab);
        const std::vector<Parameter> now = Parameters(ProgramState());
        for (std::size_t k = 0; k < now.size(); ++k) {
            EXPECT_EQ(now[k].value, c.before[k].value) << now[k].name << " not restored";
        }
        OpenThroughButtons(Window::Simulation);
        ClickOn(simulationButton("Recomeça"));
        ClickOn(simulationButton("Simular"));
    }

    QLocale locale;
    QLocale previousLocale;
};

TEST_P(BadInput, CommitsItsNumberOrNothingWhileTheRunGoesOn)
{
    YieldScript script;
    std::vector<std::unique_ptr<Case>> cases;
    script.add([] { ClickOn(simulationButton("Simular")); });
    for (const Field& field : Fields) {
        for (const Leave leave : {Leave::Tab, Leave::Return}) {
            cases.push_back(std::make_unique<Case>(Case{&field, leave, {}, 0.0, {}, 0.0}));
            Case* c = cases.back().get();
            const auto trace = [c] {
                return ::testing::Message()
                       << c->field->name
                       << (c->leave == Leave::Tab ? " left with Tab" : " left with Return");
            };
            script.add([this, c, trace] {
                SCOPED_TRACE(trace());
                typeInto(*c);
            });
            script.add(
                [c] {
                    const Simulacao* window = Simulacao::Existing();
                    return window == nullptr || window->RunState() != 1 ||
                           ProgramState().SimTime > c->committedAt + 4.5 * ProgramState().TimeStep;
                },
                [this, c, trace] {
                    SCOPED_TRACE(trace());
                    checkCommit(*c);
                    checkRun(*c);
                    restore(*c);
                });
        }
    }
    script.add([] { ClickOn(simulationButton("Pausa")); });
    script.run();
    EXPECT_EQ(Simulacao::Existing()->RunState(), 2);
}

std::vector<Params> allParams()
{
    std::vector<Params> result;
    for (const BadText& text : BadTexts()) {
        result.push_back({&text, false});
        result.push_back({&text, true});
    }
    return result;
}

INSTANTIATE_TEST_SUITE_P(Texts, BadInput, ::testing::ValuesIn(allParams()),
                         [](const ::testing::TestParamInfo<Params>& info) {
                             return std::string(info.param.text->name) +
                                    (info.param.german ? "_German" : "_C");
                         });

} // namespace

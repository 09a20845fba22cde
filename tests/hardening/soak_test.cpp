// Random user actions, drawn from a seeded generator, while the simulation
// runs: typing the bad texts and plain numbers into the fields, clicking the
// buttons, picking disturbance kinds, minimising, closing windows through
// their frames and opening them again through the buttons that open them.
// After every action the state keeps its invariants and every window shows
// what the state holds; at the end the start window is closed, which ends
// the program with every window discarded.
//
//   ZELBORA_SOAK_SEED=N      the generator's seed (printed at the start)
//   ZELBORA_SOAK_ACTIONS=N   the number of actions
#include "bad_texts.h"
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "number_field.h"
#include "number_text.h"
#include "program_windows.h"
#include "run_pacer.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "start_window.h"
#include "state_checks.h"
#include "system_dialog.h"
#include "user_input.h"
#include "window_test_support.h"
#include "yield_script.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <sstream>

using namespace zelbora;
using namespace zelbora::hardening;

namespace {

constexpr std::uint64_t DefaultSeed = 20240611;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Numbers that read well, to move the loop between the bad texts.
std::vector<QString> goodNumbers()
{
    std::vector<QString> texts;
    for (const double number : {0.0, 1.0, 2.0, -1.0, 0.5, 3.7, 10.0, 100.0, -0.25, 0.35}) {
        texts.push_back(NumberText(number));
    }
    return texts;
}

// What each window shows of the state: the switch captions, the order's
// layout, the picked kind and the duration field's visibility.
std::string brokenWindowState(const SimulationState& s)
{
    if (Controlador* c = Controlador::Existing()) {
        const auto caption = [c](const char* name) {
            return ControlOf<QPushButton>(c, name)->text();
        };
        const auto onOff = [](bool on) {
            return on ? QStringLiteral("On") : QStringLiteral("Off");
        };
        if (caption("POn") != onOff(s.PActionOn) || caption("IOn") != onOff(s.IActionOn) ||
            caption("DOn") != onOff(s.DActionOn) ||
            caption("ContOn") != onOff(s.ControllerOn == -1)) {
            return "a switch caption names the switch's state";
        }
    }
    if (Sistema* d = Sistema::Existing()) {
        if (ControlOf<QWidget>(d, "a1c")->isVisibleTo(d) != (s.SystemOrder == 2)) {
            return "the a1 field is shown in second order only";
        }
    }
    if (Perturbacao* d = Perturbacao::Existing()) {
        if (ControlOf<QComboBox>(d, "Tipo")->currentIndex() != s.DisturbanceKind) {
            return "the list shows the disturbance kind";
        }
        if (ControlOf<QWidget>(d, "Duração")->isVisibleTo(d) != (s.DisturbanceKind >= 3)) {
            return "the duration field is shown for the pulse and the sine only";
        }
    }
    return {};
}

// What a long soak does at least once: type into each field, click each
// button and the start window, pick kinds both ways, close each window.
std::vector<std::string> everyAction()
{
    std::vector<std::string> actions;
    for (const char* field : {"a1c", "a2c", "K1c", "K2c", "T1c", "T2c", "Delay", "Kpc", "Tic",
                              "Tdc", "SetPointc", "CMaxT", "CMinT", "Intensidade", "Duração"}) {
        actions.push_back(std::string("field ") + field);
    }
    for (const char* button :
         {"Zelbora/Zelbora", "Simulação/SistemaB", "Simulação/ControladorB",
          "Simulação/PerturbaçãoB", "Simulação/Simular", "Simulação/Pausa", "Simulação/Recomeça",
          "Sistema/Ordem1", "Sistema/Ordem2", "Sistema/OK", "Controlador/POn", "Controlador/IOn",
          "Controlador/DOn", "Controlador/ContOn", "Controlador/IntegralReset", "Controlador/OK",
          "Perturbação/OK"}) {
        actions.push_back(std::string("click ") + button);
    }
    for (const char* other :
         {"pick kind with keys", "pick kind from the drop-down", "close System", "close Controller",
          "close Disturbance", "close Simulation", "minimise", "key"}) {
        actions.push_back(other);
    }
    return actions;
}

class Soak
{
public:
    Soak(std::uint64_t seed, std::uint64_t actions) : rng_(seed), seed_(seed), actions_(actions) {}

    void run()
    {
        schedule(0);
        script_.run();
    }

    const std::string& failure() const { return failure_; }
    const std::map<std::string, int>& done() const { return done_; }

private:
    void schedule(std::uint64_t index)
    {
        script_.add([this, index] {
            if (index == actions_ || !failure_.empty()) {
                closeStartWindow();
                return;
            }
            schedule(index + 1);
            act();
            check(index);
        });
    }

    int below(std::size_t n) { return static_cast<int>(rng_() % n); }

    template <class T> T pick(const std::vector<T>& items) { return items[below(items.size())]; }

    void note(const std::string& action, const std::string& kind)
    {
        ++done_[kind];
        recent_.push_back(action);
        if (recent_.size() > 25) {
            recent_.pop_front();
        }
    }

    std::vector<Form*> upWindows() const
    {
        std::vector<Form*> windows;
        if (IsUp(Zelbora::Existing())) {
            windows.push_back(Zelbora::Existing());
        }
        for (const Window w : OpenedWindows) {
            if (IsUp(Existing(w))) {
                windows.push_back(Existing(w));
            }
        }
        return windows;
    }

    void act()
    {
        const int roll = below(100);
        if (roll < 30) {
            typeText();
        } else if (roll < 55) {
            clickButton();
        } else if (roll < 63) {
            pickKind();
        } else if (roll < 67) {
            closeWindow();
        } else if (roll < 77) {
            openWindow();
        } else if (roll < 80) {
            minimise();
        } else if (roll < 85) {
            pressKey();
        } else {
            controlRun();
        }
    }

    void typeText()
    {
        std::vector<NumberField*> fields;
        for (Form* window : upWindows()) {
            for (NumberField* field : window->findChildren<NumberField*>()) {
                if (field->isVisible() && field->isEnabled()) {
                    fields.push_back(field);
                }
            }
        }
        if (fields.empty()) {
            openWindow();
            return;
        }
        NumberField* field = pick(fields);
        QString text;
        Entry entry = Entry::Keys;
        std::string name;
        if (below(3) == 0) {
            text = pick(goodNumbers());
            name = text.toStdString();
        } else {
            const BadText& bad = BadTexts()[below(BadTexts().size())];
            text = bad.text;
            entry = bad.entry;
            name = bad.name;
        }
        ReplaceText(field, text, entry);
        const int leave = below(3);
        if (leave < 2) {
            LeaveField(field, leave == 0 ? Leave::Tab : Leave::Return);
        }
        note("type " + name + " into " + field->objectName().toStdString() +
                 (leave == 0   ? ", Tab"
                  : leave == 1 ? ", Return"
                               : ""),
             "field " + field->objectName().toStdString());
    }

    void clickButton()
    {
        // The start window is a target even when minimised: the user
        // restores it before clicking it.
        std::vector<QWidget*> targets{Zelbora::Existing()};
        for (Form* window : upWindows()) {
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->isVisible() && button->isEnabled()) {
                    targets.push_back(button);
                }
            }
        }
        if (targets.empty()) {
            openWindow();
            return;
        }
        QWidget* target = pick(targets);
        const std::string name =
            target->window()->objectName().toStdString() + "/" + target->objectName().toStdString();
        note("click " + name, "click " + name);
        if (target == Zelbora::Existing()) {
            Zelbora::Existing()->SetNormal();
        }
        ClickOn(target);
    }

    void pickKind()
    {
        Perturbacao* dialog = Perturbacao::Existing();
        if (!IsUp(dialog)) {
            openWindow(Window::Disturbance);
            return;
        }
        const int kind = below(DisturbanceKinds);
        auto* list = ControlOf<QComboBox>(dialog, "Tipo");
        if (below(2) == 0) {
            note("pick kind " + std::to_string(kind) + " with keys", "pick kind with keys");
            PickEntry(list, kind);
        } else {
            note("pick kind " + std::to_string(kind) + " from the drop-down",
                 "pick kind from the drop-down");
            PickEntryFromPopup(list, kind);
        }
    }

    void closeWindow()
    {
        std::vector<Window> shown;
        for (const Window w : OpenedWindows) {
            if (Existing(w) != nullptr && Existing(w)->isVisible()) {
                shown.push_back(w);
            }
        }
        if (shown.empty()) {
            openWindow();
            return;
        }
        const Window w = pick(shown);
        note(std::string("close ") + NameOf(w), std::string("close ") + NameOf(w));
        Existing(w)->close();
    }

    void openWindow() { openWindow(OpenedWindows[below(std::size(OpenedWindows))]); }

    void openWindow(Window w)
    {
        note(std::string("open ") + NameOf(w), std::string("open ") + NameOf(w));
        OpenThroughButtons(w);
    }

    void minimise()
    {
        const std::vector<Form*> windows = upWindows();
        if (windows.empty()) {
            openWindow();
            return;
        }
        Form* window = pick(windows);
        note("minimise " + window->objectName().toStdString(), "minimise");
        window->SetMinimized();
    }

    // A key that moves the focus or presses what has it, in the active
    // window.
    void pressKey()
    {
        const std::vector<Form*> windows = upWindows();
        if (windows.empty()) {
            openWindow();
            return;
        }
        Form* window = pick(windows);
        UseWindow(*window);
        QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
            {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Return, Qt::NoModifier},
            {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}};
        const auto& [key, modifiers] = keys[below(std::size(keys))];
        note("key " + QKeySequence(key | modifiers).toString().toStdString() + " on " +
                 focus->objectName().toStdString(),
             "key");
        QTest::keyClick(focus, key, modifiers);
    }

    // Mostly keeps the loop running: Simulation when it stands, otherwise
    // Pause, Reset or Simulation again.
    void controlRun()
    {
        Simulacao* window = Simulacao::Existing();
        if (!IsUp(window)) {
            openWindow(Window::Simulation);
            return;
        }
        const char* name = "Simular";
        if (window->RunState() == 1) {
            name = pick(std::vector<const char*>{"Pausa", "Recomeça", "Simular"});
        }
        note(std::string("click ") + name, std::string("run control ") + name);
        ClickOn(ControlOf<QPushButton>(window, name));
    }

    void check(std::uint64_t index)
    {
        std::string broken = BrokenInvariant(ProgramState());
        if (broken.empty()) {
            broken = brokenWindowState(ProgramState());
        }
        if (broken.empty()) {
            return;
        }
        std::ostringstream text;
        text << "after action " << index << " of seed " << seed_ << ": " << broken
             << "\nthe last actions:";
        for (const std::string& action : recent_) {
            text << "\n  " << action;
        }
        failure_ = text.str();
    }

    // The end of the program: closing the start window unloads every other
    // window, which stops a run in progress.
    void closeStartWindow()
    {
        if (Zelbora* start = Zelbora::Existing()) {
            start->close();
        }
    }

    YieldScript script_;
    std::mt19937_64 rng_;
    std::uint64_t seed_;
    std::uint64_t actions_;
    std::deque<std::string> recent_;
    std::map<std::string, int> done_;
    std::string failure_;
};

class SoakTest : public zelbora::testing::WindowTest
{
protected:
    void TearDown() override
    {
        WindowTest::TearDown();
        QLocale::setDefault(previousLocale);
    }

    QLocale previousLocale;
};

TEST_F(SoakTest, RandomUseKeepsEveryInvariantAndEndsCleanly)
{
    const std::uint64_t seed = fromEnvironment("ZELBORA_SOAK_SEED", DefaultSeed);
    const std::uint64_t actions = fromEnvironment("ZELBORA_SOAK_ACTIONS", ZELBORA_SOAK_ACTIONS);
    const QLocale locale = seed % 2 == 0 ? CLocale() : GermanLocale();
    std::printf("soak: ZELBORA_SOAK_SEED=%llu ZELBORA_SOAK_ACTIONS=%llu, locale %s\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(actions),
                qPrintable(locale.name()));
    std::fflush(stdout);
    QLocale::setDefault(locale);
    RunPacer::setPaced(false);
    QuietPlatformNotes();
    StartProgram();

    QElapsedTimer clock;
    clock.start();
    Soak soak(seed, actions);
    soak.run();
    std::printf("soak: %llu actions in %.1f s\n", static_cast<unsigned long long>(actions),
                clock.elapsed() / 1000.0);
    EXPECT_EQ(soak.failure(), "");

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Zelbora::Existing(), nullptr);
    for (const Window w : OpenedWindows) {
        EXPECT_EQ(Existing(w), nullptr) << NameOf(w) << " outlived the start window";
    }
    EXPECT_EQ(BrokenInvariant(ProgramState()), "");

    if (actions >= 5000 && soak.failure().empty()) {
        for (const std::string& action : everyAction()) {
            EXPECT_GT(soak.done().count(action), 0u) << action;
        }
    }
}

} // namespace

#pragma once

#include <QWidget>

namespace zelbora {
class Form;
class Simulacao;
class Zelbora;
} // namespace zelbora

// The program's windows as the user meets them: started from the start
// window, and opened again through the buttons that open them.
namespace zelbora::hardening {

// The windows that the user opens, closes and opens again; the start window
// stays until the program ends.
enum class Window { System, Controller, Disturbance, Simulation };
inline constexpr Window OpenedWindows[] = {Window::System, Window::Controller, Window::Disturbance,
                                           Window::Simulation};

// The window if it exists; creates nothing.
Form* Existing(Window window);
const char* NameOf(Window window);

// Keeps the test's output readable: drops the offscreen platform's notes
// that it cannot raise windows or grab the keyboard and the font engine's
// notes on scripts it shapes without OpenType, which random use prints by
// the thousand. Every other message goes on as before.
void QuietPlatformNotes();

// Starts the program as main does: the start window loads the four others
// hidden, then shows.
Zelbora& StartProgram();

// Starts the program afresh, unpaced, and sets up through the windows a PI
// loop against a sine, which keeps every signal moving and shows the duration
// field, ending with the simulation window up and not yet running.
void StartPiLoopAgainstSine();

// Brings the window up with the user's clicks: the simulation window's
// buttons open the dialogs, the process and controller dialogs' OK opens the
// simulation window, and a click on the start window (restored first if it is
// minimised) opens the process dialog. Windows needed on the way are opened
// the same way.
void OpenThroughButtons(Window window);

// The named control of the window (accents included), or null.
template <class Control> Control* ControlOf(QWidget* window, const char* name)
{
    return window == nullptr ? nullptr : window->findChild<Control*>(QString::fromUtf8(name));
}

} // namespace zelbora::hardening

#pragma once

#include "bad_texts.h"

class QComboBox;
class QLineEdit;
class QWidget;

// The user's hands: clicks, keys and the clipboard, delivered to the real
// controls as the window system delivers them. Nothing here runs the event
// loop, so each action runs its handlers and returns, and can be taken in a
// yield of a running simulation.
namespace zelbora::hardening {

// Makes the window the active one, as a click on it does first, so that the
// focus moves within it as clicks and keys move it and a field of the window
// that was active before loses the focus.
void UseWindow(QWidget& window);

// A left click in the middle of the control (or window), which the window
// takes after becoming the active one.
void ClickOn(QWidget* control);

// Clicks into the field, selects its whole text with Ctrl+A and replaces it:
// an empty text with Backspace, a pasted one with Ctrl+V, any other key by
// key.
void ReplaceText(QLineEdit* field, const QString& text, Entry entry);

// The ways of leaving a field that commit it.
enum class Leave { Tab, Return };
void LeaveField(QLineEdit* field, Leave how);

// Picks the list entry at index with the keyboard: the list takes the focus,
// Home goes to its first entry and Down moves on from there.
void PickEntry(QComboBox* list, int index);

// Picks the list entry at index with the mouse: a click on the list opens
// its drop-down, a click on the entry picks it and closes the drop-down.
void PickEntryFromPopup(QComboBox* list, int index);

// Whether the user sees the window and can reach its controls: shown and not
// minimised.
bool IsUp(const QWidget* window);

} // namespace zelbora::hardening

#pragma once

#include "parameter_commits.h"

#include <QString>

class QWidget;

// Every field of the field table reached through the control of its dialog,
// as the user reaches it: the setups opened in the window and the tunings
// applied to it go in this way, so that the dialogs show what they hold and
// commit it as typing it would.
namespace zelbora {

// The dialog and the control's object name. The order's control names its
// two buttons without their digit ("Ordem" for Ordem1 and Ordem2).
struct DialogControl
{
    QWidget& (*dialog)();
    const char* control;
};
DialogControl ControlOf(Field field);

// What the field's control shows: a text field's text, or the name of the
// choice its buttons or list show ("2", "on", "step").
QString DialogFieldText(Field field);

// Puts text in the field's control as the user would and commits it: a text
// field gets the text in one change, shown from its start, then Return; a
// switch is pressed when it does not show the state named; an order button or
// a list entry is picked. A choice's text must be one of its choices.
void TypeIntoField(Field field, const QString& text);

} // namespace zelbora

#pragma once

#include "batch_plan.h"
#include "checked.h"

#include <QLocale>
#include <QString>

// The names by which a run refers to dialog fields, switches and buttons, and
// the checking of the few texts that pick one of a fixed set of values.
namespace zelbora::batch {

// The setting NAME=TEXT. Refuses an unknown NAME, or a TEXT
// that is not one of a Choice field's choices (the order buttons, a switch,
// the disturbance list). Any other field takes any text, the empty text
// included: the commit decides what it means.
Checked<Setting> ParseSetting(const QString& name, const QString& text);

// The button or menu ACTION: integral-reset, reset, restore-system,
// restore-controller or restore-disturbance; any other name is refused.
Checked<Action> ParseAction(const QString& name);

// The name ParseAction reads as the action.
QString ActionName(Action action);

// NAME=TEXT as a setting, anything without '=' as an action.
Checked<Change> ParseChange(const QString& argument);

// A setting written in the C locale (on the command line, or by a tuning
// rule) as the same setting written in locale, in which a plan reads its
// settings: a number keeps its value in the locale's decimal point and signs;
// a choice, a text that is not a number, or any setting when locale is C
// stays as it is.
Setting InPlanLocale(const Setting& setting, const QLocale& locale);

// A Choice field's choices as a reader lists them: "impulse, step, ramp,
// pulse or sine".
QString ChoiceList(Field field);

} // namespace zelbora::batch

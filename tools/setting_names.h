#pragma once

#include "batch_plan.h"

#include <QString>

// The names by which a run refers to dialog fields, switches and buttons, and
// the checking of the few texts that pick one of a fixed set of values.
namespace zelbora::batch {

// The setting NAME=TEXT. Throws BadInput for an unknown NAME, or for a TEXT
// that the order buttons (1, 2), a switch (on, off) or the disturbance list
// (impulse, step, ramp, pulse, sine) cannot take. Any other field takes any
// text, the empty text included: the commit decides what it means.
Setting ParseSetting(const QString& name, const QString& text);

// The button ACTION: integral-reset or reset. Throws BadInput otherwise.
Action ParseAction(const QString& name);

// NAME=TEXT as a setting, anything without '=' as an action.
Change ParseChange(const QString& argument);

} // namespace zelbora::batch

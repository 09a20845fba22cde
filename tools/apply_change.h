#pragma once

#include "batch_plan.h"

#include <QString>

namespace zelbora {
struct SimulationState;
}

namespace zelbora::batch {

// The texts the dialogs would show that the state does not keep: the second
// order button takes a1 again from the a1 field's text, which is "1" after
// start-up and whatever an a1 setting last typed into it.
struct DialogFields
{
    QString a1Text = QStringLiteral("1");
};

// Makes a change as the dialog or button would: entered values keep the text,
// converted fields take the number it denotes (and stay as they were when it
// denotes none), the dead time goes through its step conversion, a switch is
// set to the chosen state and the disturbance kind to the chosen entry.
void ApplyChange(SimulationState& state, DialogFields& fields, const Change& change);

} // namespace zelbora::batch

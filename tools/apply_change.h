#pragma once

#include "batch_plan.h"

namespace zelbora {
struct SimulationState;
}

namespace zelbora::batch {

// Makes a change as the dialog control or button would: a setting is
// committed to its field (see CommitField), with numbers read in the number
// locale; an action presses its button.
void ApplyChange(SimulationState& state, const Change& change);

} // namespace zelbora::batch

#include "apply_change.h"

#include "parameter_commits.h"
#include "simulation_pass.h"
#include "simulation_state.h"

namespace zelbora::batch {

void ApplyChange(SimulationState& state, const Change& change)
{
    if (const auto* setting = std::get_if<Setting>(&change)) {
        CommitField(state, setting->field, setting->text);
        return;
    }
    switch (std::get<Action>(change)) {
    case Action::IntegralReset:
        state.IntegralSum = 0;
        break;
    case Action::Reset:
        ResetSimulation(state);
        break;
    }
}

} // namespace zelbora::batch

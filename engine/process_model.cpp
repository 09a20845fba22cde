#include "process_model.h"

#include "simulation_state.h"

#include <algorithm>
#include <cstring>

namespace zelbora {

void ResetSystem(SimulationState& state)
{
    state.PrevDisturbanceInput = 0.0;
    state.PrevManipulatedInput = 0.0;
    state.PrevProcessOutput = 0.0;
    state.PrevOutputRate = 0.0;
    std::fill(state.DelayLine.begin(), state.DelayLine.end() - 1, 0.0);
}

double StepSystem(SimulationState& s, double /*time*/, double x1, double x2)
{
    const double dt = s.TimeStep;
    const double K1 = s.K1.number();
    const double K2 = s.K2.number();
    const double p1 = s.PrevDisturbanceInput;
    const double p2 = s.PrevManipulatedInput;
    const double py = s.PrevProcessOutput;
    const double pw = s.PrevOutputRate;

    if (s.SystemOrder == 1) {
        const double drive = (K1 * p1 + K2 * p2) - py;
        const double num = ((drive * dt) + (K1 * s.T1) * (x1 - p1)) + (K2 * s.T2) * (x2 - p2);
        s.ProcessOutput = py + num / s.a2;
    } else if (s.SystemOrder == 2) {
        const double drive = ((K1 * p1 + K2 * p2) - py) - s.a2 * pw;
        const double num = ((drive * dt) + (K1 * s.T1) * (x1 - p1)) + (K2 * s.T2) * (x2 - p2);
        s.OutputRate = pw + num / s.a1.number();
        s.ProcessOutput = py + pw * dt;
    }

    std::memmove(&s.DelayLine[1], &s.DelayLine[0], MaxDelaySteps * sizeof(double));
    s.PrevDisturbanceInput = x1;
    s.PrevManipulatedInput = x2;
    s.PrevProcessOutput = s.ProcessOutput;
    s.PrevOutputRate = s.OutputRate;
    s.DelayLine[0] = s.ProcessOutput;
    const int steps = std::clamp<int>(s.DelaySteps, 0, MaxDelaySteps);
    return s.DelayLine[steps];
}

} // namespace zelbora

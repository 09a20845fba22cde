#pragma once

namespace zelbora {

struct SimulationState;

// Puts the process model's memory at rest: the previous inputs, output and
// rate, and delay-line slots 0 to 99. Slot 100 is overwritten by the next
// step's shift before any read, so the line behaves as all zero. ProcessOutput
// and OutputRate are left as they are.
void ResetSystem(SimulationState& state);

// Advances the process by one TimeStep with the disturbance x1 and the
// manipulated value x2 of this step and returns the output delayed by
// DelaySteps steps.
//
// Each step is one explicit Euler step of the first- or second-order model
// with the previous step's inputs and states; the input derivatives of the
// lead terms are backward differences, so a lead term acts in the first step
// while a gain acts one step later. The grouping of every operation is part of
// the result and must not be rearranged. The time argument does not enter the
// model. A DelaySteps outside 0 to 100 is read as the nearest end, so the
// delay line is never read outside its slots.
double StepSystem(SimulationState& state, double time, double x1, double x2);

} // namespace zelbora

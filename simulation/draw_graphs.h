#pragma once

namespace zelbora {

class ChartControl;
struct SimulationState;

// Loads slots 1 to 100 of the history into the two charts and draws them:
// the disturbance (set 1) and the controller output (set 2) on the Inputs
// chart, the process output (set 1) on the Output chart. The fixed properties
// are set again at every call, and the current point and set before every
// single value, so neither chart is relied on to remember or advance them.
void DrawGraphs(const SimulationState& state, ChartControl& entradas, ChartControl& saida);

} // namespace zelbora

#pragma once

namespace zelbora {

struct SimulationState;

// The load disturbance at the simulated time t, a function of t and the
// current parameters alone: an impulse of area Intensity in the first step, a
// step, a ramp, a rectangular pulse lasting DurationOrFrequency, or a sine of
// angular frequency DurationOrFrequency. The comparisons with t are strict and
// t is a running sum, so the pulse of duration 1 lasts 11 steps of 0.1. Any
// other kind gives 0.
double ComputeDisturbance(const SimulationState& state, double t);

} // namespace zelbora

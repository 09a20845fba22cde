#include "disturbance.h"

#include "simulation_state.h"

#include <cmath>

namespace zelbora {

double ComputeDisturbance(const SimulationState& s, double t)
{
    const double I = s.Intensity.number();
    const double F = s.DurationOrFrequency;
    const double dt = s.TimeStep;
    switch (s.DisturbanceKind) {
    case 0:
        return t < dt ? I / dt : 0.0;
    case 1:
        return I;
    case 2:
        return t * I;
    case 3:
        return t < F ? I : 0.0;
    case 4:
        return I * std::sin(F * t);
    default:
        return 0.0;
    }
}

} // namespace zelbora

#include "disturbance.h"

#include "simulation_state.h"

#include <cmath>

namespace zelbora {

double ComputeDisturbance(const SimulationState& s, double t)
{
    const double I = s.Intensity.number();
    const double F = s.DurationOrFrequency;
    const double dt = s.TimeStep;
    switch (static_cast<DisturbanceKind>(s.DisturbanceKind)) {
    case DisturbanceKind::Impulse:
        return t < dt ? I / dt : 0.0;
    case DisturbanceKind::Step:
        return I;
    case DisturbanceKind::Ramp:
        return t * I;
    case DisturbanceKind::RectangularPulse:
        return t < F ? I : 0.0;
    case DisturbanceKind::Sinusoidal:
        return I * std::sin(F * t);
    default:
        return 0.0;
    }
}

} // namespace zelbora

#include "parameter_commits.h"

#include "number_text.h"
#include "simulation_state.h"
#include "single_precision.h"

#include <algorithm>
#include <cmath>

namespace zelbora {

bool CommitNumber(double& target, const QString& text)
{
    const auto number = ReadNumber(text);
    if (number) {
        target = *number;
    }
    return number.has_value();
}

void CommitA1(SimulationState& s, const QString& text)
{
    s.a1.setText(text);
    s.Tau = std::sqrt(s.a1.number());
    s.Csi = (s.a2 / 2) / s.Tau;
}

void CommitA2(SimulationState& s, const QString& text)
{
    CommitNumber(s.a2, text);
    if (s.SystemOrder == 2) {
        s.Csi = (s.a2 / 2) / s.Tau;
    } else {
        s.Tau = s.a2;
    }
}

bool CommitDelay(SimulationState& s, const QString& text)
{
    const auto typed = ReadNumber(text);
    if (!typed) {
        return false;
    }
    const double q = std::floor(*typed / s.TimeStep);
    // Clamped as a double first: a quotient beyond 16 bits (or not finite,
    // with a zero time step) has no integer to convert to.
    const double steps = std::isnan(q) ? 0.0 : std::clamp(q, 0.0, double(MaxDelaySteps));
    s.DelaySteps = static_cast<std::int16_t>(steps);
    s.Delay = s.DelaySteps * s.TimeStep;
    return true;
}

void SelectOrder1(SimulationState& s)
{
    s.SystemOrder = 1;
    s.Tau = s.a2;
}

void SelectOrder2(SimulationState& s, const QString& a1Text)
{
    s.SystemOrder = 2;
    s.a1.setText(a1Text);
    s.Tau = std::sqrt(s.a1.number());
    s.Csi = (s.a2 / 2) / s.Tau;
}

void ToggleSwitch(bool& on)
{
    on = !on;
}

void ToggleController(std::int16_t& controllerOn)
{
    controllerOn = controllerOn == -1 ? 0 : -1;
}

GaugeMaxima GaugeMaximaFor(const SimulationState& s)
{
    const double span = s.CMax - s.CMin.number();
    return {ToSingle(span * 1000), ToSingle(span * 100)};
}

} // namespace zelbora

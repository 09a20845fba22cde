#include "simulation_state.h"

namespace zelbora {

SimulationState::SimulationState() : DisturbanceNames(DisturbanceKindNames())
{
    // The process dialog's load stores a1 through its field's commit, and the
    // controller dialog's load stores Ti through its field's change handler,
    // so both hold the text of their field rather than a number.
    a1.setText(QStringLiteral("1"));
    Ti.setText(QStringLiteral("1000"));
    for (int k = 0; k < HistorySlots; ++k) {
        TimeHistory[k] = TimeStep * k;
    }
}

std::array<QString, DisturbanceKinds> DisturbanceKindNames()
{
    constexpr int width = 20;
    return {QStringLiteral("Impulse").leftJustified(width),
            QStringLiteral("Step").leftJustified(width),
            QStringLiteral("Ramp").leftJustified(width),
            QStringLiteral("Rectangular Pulse").leftJustified(width),
            QStringLiteral("Sinusoidal").leftJustified(width)};
}

SimulationState& ProgramState()
{
    static SimulationState state;
    return state;
}

} // namespace zelbora

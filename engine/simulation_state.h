#pragma once

#include "entered_value.h"

#include <QString>
#include <array>
#include <cstdint>

namespace zelbora {

constexpr int HistorySlots = 101;
constexpr int DelaySlots = 101;
constexpr int MaxDelaySteps = DelaySlots - 1;
constexpr int DisturbanceKinds = 5;

using History = std::array<double, HistorySlots>;

// The disturbance list's entries by the numbers the state stores for them in
// DisturbanceKind. Any other number there makes the disturbance 0.
enum class DisturbanceKind : std::int16_t {
    Impulse = 0,
    Step = 1,
    Ramp = 2,
    RectangularPulse = 3,
    Sinusoidal = 4,
};

// Every variable the windows, the run loop and the engine blocks share, under
// the names they use. A default-constructed state holds the values that the
// program has right after start-up, once every window has loaded: process,
// controller and disturbance defaults, a 0.1 time step and a cleared history.
//
// Switches, selectors and counters are 16-bit as the windows store them;
// ControllerOn counts as on for any non-zero value, -1 being what its button
// stores.
struct SimulationState
{
    SimulationState();

    // Run clock and sample history.
    double TimeStep = 0.1;
    double SimTime = 0.0;
    std::int16_t SampleIndex = 0;
    History TimeHistory{};
    History DisturbanceHistory{};
    History ManipulatedHistory{};
    History OutputHistory{};

    // Process parameters.
    std::int16_t SystemOrder = 2;
    EnteredValue a1{1.0};
    double a2 = 4.0;
    EnteredValue K1{1.0};
    double T1 = 0.0;
    EnteredValue K2{1.0};
    double T2 = 0.0;
    double Delay = 0.0;
    std::int16_t DelaySteps = 0;
    double Tau = 1.0;
    double Csi = 2.0;

    // Process memory.
    double PrevDisturbanceInput = 0.0;
    double PrevManipulatedInput = 0.0;
    double PrevProcessOutput = 0.0;
    double PrevOutputRate = 0.0;
    double ProcessOutput = 0.0;
    double OutputRate = 0.0;
    std::array<double, DelaySlots> DelayLine{};

    // Controller parameters.
    double SetPoint = 0.0;
    EnteredValue Kp{-1.0};
    EnteredValue Ti{1000.0};
    double Td = 1.0;
    bool PActionOn = false;
    bool IActionOn = false;
    bool DActionOn = false;
    std::int16_t ControllerOn = 0;
    EnteredValue CMin{-1.0};
    double CMax = 1.0;

    // Controller memory.
    double PAction = 0.0;
    double IAction = 0.0;
    double DAction = 0.0;
    double ControllerOutput = 0.0;
    double PreviousOutput = 0.0;
    double IntegralSum = 0.0;

    // Disturbance parameters.
    std::int16_t DisturbanceKind = static_cast<std::int16_t>(zelbora::DisturbanceKind::Step);
    EnteredValue Intensity{1.0};
    double DurationOrFrequency = 1.0;
    std::array<QString, DisturbanceKinds> DisturbanceNames;
};

// The kind names in list order, each filled out with blanks to 20 characters.
std::array<QString, DisturbanceKinds> DisturbanceKindNames();

// The one state that the program's windows share.
SimulationState& ProgramState();

} // namespace zelbora

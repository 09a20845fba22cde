#pragma once

#include <QString>
#include <cstdint>

// What committing a parameter field does to the simulation state, apart from
// the controls that show it: the dialogs call these from their handlers and the
// headless runner calls them for its settings, so both commit alike.
//
// A text that is not a finite number in the number locale leaves a converted
// parameter as it was; entered values keep the text and their last number.
namespace zelbora {

struct SimulationState;

// Stores the number a text denotes into target; leaves target alone otherwise.
// Returns whether the text was a number.
bool CommitNumber(double& target, const QString& text);

// a1 keeps the text as typed; the time constant and the damping ratio follow
// it (Tau = sqrt(a1), Csi = (a2 / 2) / Tau).
void CommitA1(SimulationState& state, const QString& text);

// a2 as a number; in second order the damping ratio follows it, in first order
// the time constant is a2 itself.
void CommitA2(SimulationState& state, const QString& text);

// The dead time in whole steps: the floor of the typed time / TimeStep, held
// within the 0 to 100 steps of the delay line, and Delay the time those steps
// make. A text that is not a number changes neither. Returns whether it was.
bool CommitDelay(SimulationState& state, const QString& text);

// The order buttons. Second order takes a1 again from its field's text.
void SelectOrder1(SimulationState& state);
void SelectOrder2(SimulationState& state, const QString& a1Text);

// The switch buttons: on becomes off, anything else becomes on.
void ToggleSwitch(bool& on);
void ToggleController(std::int16_t& controllerOn);

// The upper ends of the gauges' ranges for the saturation points CMin and
// CMax: (CMax - CMin) x 1000 for the action gauges and x 100 for the total.
struct GaugeMaxima
{
    float action;
    float total;
};
GaugeMaxima GaugeMaximaFor(const SimulationState& state);

} // namespace zelbora

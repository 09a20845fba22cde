#pragma once

#include <string>
#include <vector>

namespace zelbora {
struct SimulationState;
}

// What must hold of the program state whatever the user did.
namespace zelbora::hardening {

// The relations among the state's variables that hold between any two
// passes: the counters and selectors within their ranges, the dead time a
// whole number of steps, and the sample history as the passes since the last
// restart leave it. Returns the first that does not hold, described, or an
// empty text.
std::string BrokenInvariant(const SimulationState& state);

// A parameter that the dialogs set, by its name; entered values by their
// number.
struct Parameter
{
    const char* name;
    double value;
};
std::vector<Parameter> Parameters(const SimulationState& state);

} // namespace zelbora::hardening

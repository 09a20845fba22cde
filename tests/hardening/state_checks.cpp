#include "state_checks.h"

#include "simulation_state.h"

#include <bit>
#include <cstdint>
#include <sstream>

namespace zelbora::hardening {
namespace {

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string described(const char* relation, int slot = -1)
{
    std::ostringstream text;
    text << relation;
    if (slot >= 0) {
        text << " (slot " << slot << ")";
    }
    return text.str();
}

// The history as the passes since the last restart leave it: slot k below
// SampleIndex holds a pass's time, each one step after the slot before it,
// and SimTime is one step after the last; the slots not yet filled keep the
// restart's values (time TimeStep x k, signals 0), and so do the inputs in
// slot SampleIndex, which after a scroll are a copy of slot 100. Slot 100 of
// the inputs is never written after a restart. Once the history has
// scrolled, slot 0 holds the second pass's time, not 0, and the newest output
// stands in both slot 99 and slot 100.
std::string brokenHistory(const SimulationState& s)
{
    const int i = s.SampleIndex;
    if (i == 0 && s.SimTime != 0.0) {
        return described("SimTime is 0 while SampleIndex is 0");
    }
    if (i > 0 && !sameBits(s.SimTime, s.TimeHistory[i - 1] + s.TimeStep)) {
        return described("SimTime is one step after the last recorded time", i - 1);
    }
    for (int k = 0; k + 1 < i; ++k) {
        if (!sameBits(s.TimeHistory[k + 1], s.TimeHistory[k] + s.TimeStep)) {
            return described("recorded times follow one another by TimeStep", k + 1);
        }
    }
    const bool scrolled = s.TimeHistory[0] != 0.0;
    for (int k = i; k < HistorySlots; ++k) {
        if (k > i && !sameBits(s.TimeHistory[k], s.TimeStep * k)) {
            return described("an unfilled time slot holds TimeStep x k", k);
        }
        if (s.DisturbanceHistory[k] != 0.0 || s.ManipulatedHistory[k] != 0.0) {
            return described("an unfilled input slot holds 0", k);
        }
        if (k > i && !scrolled && s.OutputHistory[k] != 0.0) {
            return described("an output slot beyond the newest holds 0", k);
        }
    }
    if (scrolled && (i != HistorySlots - 2 || !sameBits(s.OutputHistory[HistorySlots - 2],
                                                        s.OutputHistory[HistorySlots - 1]))) {
        return described("a scrolled history has the newest output in slots 99 and 100");
    }
    return {};
}

} // namespace

std::string BrokenInvariant(const SimulationState& s)
{
    if (s.TimeStep != 0.1) {
        return described("TimeStep is 0.1");
    }
    if (s.SampleIndex < 0 || s.SampleIndex > HistorySlots - 2) {
        return described("SampleIndex lies in 0..99");
    }
    if (s.DelaySteps < 0 || s.DelaySteps > MaxDelaySteps) {
        return described("DelaySteps lies in 0..100");
    }
    if (!sameBits(s.Delay, s.DelaySteps * s.TimeStep)) {
        return described("Delay is DelaySteps x TimeStep");
    }
    if (s.DisturbanceKind < 0 || s.DisturbanceKind >= DisturbanceKinds) {
        return described("DisturbanceKind lies in 0..4");
    }
    if (s.SystemOrder != 1 && s.SystemOrder != 2) {
        return described("SystemOrder is 1 or 2");
    }
    if (s.ControllerOn != 0 && s.ControllerOn != -1) {
        return described("ControllerOn is 0 or -1");
    }
    return brokenHistory(s);
}

std::vector<Parameter> Parameters(const SimulationState& s)
{
    return {
        {"TimeStep", s.TimeStep},
        {"SystemOrder", double(s.SystemOrder)},
        {"a1", s.a1.number()},
        {"a2", s.a2},
        {"K1", s.K1.number()},
        {"T1", s.T1},
        {"K2", s.K2.number()},
        {"T2", s.T2},
        {"Delay", s.Delay},
        {"DelaySteps", double(s.DelaySteps)},
        {"Tau", s.Tau},
        {"Csi", s.Csi},
        {"SetPoint", s.SetPoint},
        {"Kp", s.Kp.number()},
        {"Ti", s.Ti.number()},
        {"Td", s.Td},
        {"PActionOn", double(s.PActionOn)},
        {"IActionOn", double(s.IActionOn)},
        {"DActionOn", double(s.DActionOn)},
        {"ControllerOn", double(s.ControllerOn)},
        {"CMin", s.CMin.number()},
        {"CMax", s.CMax},
        {"DisturbanceKind", double(s.DisturbanceKind)},
        {"Intensity", s.Intensity.number()},
        {"DurationOrFrequency", s.DurationOrFrequency},
    };
}

} // namespace zelbora::hardening

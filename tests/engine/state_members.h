#pragma once

#include "simulation_state.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

// Every member of the simulation state by name, for the tests that compare
// two states whole: the parameters that the windows write, and the memory
// that the run loop and the engine blocks keep.
namespace zelbora::testing {

template <class T> struct Member
{
    const char* name;
    T SimulationState::*of;
};

using S = SimulationState;

inline constexpr Member<double> ParameterNumbers[] = {
    {"TimeStep", &S::TimeStep},
    {"a2", &S::a2},
    {"T1", &S::T1},
    {"T2", &S::T2},
    {"Delay", &S::Delay},
    {"Tau", &S::Tau},
    {"Csi", &S::Csi},
    {"SetPoint", &S::SetPoint},
    {"Td", &S::Td},
    {"CMax", &S::CMax},
    {"DurationOrFrequency", &S::DurationOrFrequency}};
inline constexpr Member<EnteredValue> ParameterEntries[] = {{"a1", &S::a1},
                                                            {"K1", &S::K1},
                                                            {"K2", &S::K2},
                                                            {"Kp", &S::Kp},
                                                            {"Ti", &S::Ti},
                                                            {"CMin", &S::CMin},
                                                            {"Intensity", &S::Intensity}};
inline constexpr Member<std::int16_t> ParameterIntegers[] = {
    {"SystemOrder", &S::SystemOrder},
    {"DelaySteps", &S::DelaySteps},
    {"ControllerOn", &S::ControllerOn},
    {"DisturbanceKind", &S::DisturbanceKind}};
inline constexpr Member<bool> ParameterSwitches[] = {
    {"PActionOn", &S::PActionOn}, {"IActionOn", &S::IActionOn}, {"DActionOn", &S::DActionOn}};

inline constexpr Member<double> MemoryNumbers[] = {
    {"SimTime", &S::SimTime},
    {"PrevDisturbanceInput", &S::PrevDisturbanceInput},
    {"PrevManipulatedInput", &S::PrevManipulatedInput},
    {"PrevProcessOutput", &S::PrevProcessOutput},
    {"PrevOutputRate", &S::PrevOutputRate},
    {"ProcessOutput", &S::ProcessOutput},
    {"OutputRate", &S::OutputRate},
    {"PAction", &S::PAction},
    {"IAction", &S::IAction},
    {"DAction", &S::DAction},
    {"ControllerOutput", &S::ControllerOutput},
    {"PreviousOutput", &S::PreviousOutput},
    {"IntegralSum", &S::IntegralSum}};
inline constexpr Member<History> Histories[] = {{"TimeHistory", &S::TimeHistory},
                                                {"DisturbanceHistory", &S::DisturbanceHistory},
                                                {"ManipulatedHistory", &S::ManipulatedHistory},
                                                {"OutputHistory", &S::OutputHistory}};

// Two numbers are the same when they have the same bits, or are both NaN: a
// value copied or recomputed by the same operations must not drift at all.
inline bool SameNumber(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// Arrays are only ever copied and shifted, so they must keep every bit.
template <typename Array> bool SameArray(const Array& a, const Array& b)
{
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

inline bool SameEntry(const EnteredValue& a, const EnteredValue& b)
{
    return SameNumber(a.number(), b.number()) && a.holdsText() == b.holdsText() &&
           a.text() == b.text();
}

// The name of the first of members in which the states differ, or null.
template <class T, std::size_t N, class Same>
const char* firstDiffering(const S& a, const S& b, const Member<T> (&members)[N], Same same)
{
    for (const auto& m : members) {
        if (!same(a.*m.of, b.*m.of)) {
            return m.name;
        }
    }
    return nullptr;
}

// The name of the first parameter in which the states differ, or "".
inline std::string DifferingParameter(const S& a, const S& b)
{
    const auto equal = [](const auto& x, const auto& y) {
        return x == y;
    };
    for (const char* name : {firstDiffering(a, b, ParameterNumbers, SameNumber),
                             firstDiffering(a, b, ParameterEntries, SameEntry),
                             firstDiffering(a, b, ParameterIntegers, equal),
                             firstDiffering(a, b, ParameterSwitches, equal)}) {
        if (name != nullptr) {
            return name;
        }
    }
    return a.DisturbanceNames == b.DisturbanceNames ? "" : "DisturbanceNames";
}

// The name of the first member in which the states differ, or "".
inline std::string DifferingMember(const S& a, const S& b)
{
    if (std::string name = DifferingParameter(a, b); !name.empty()) {
        return name;
    }
    if (a.SampleIndex != b.SampleIndex) {
        return "SampleIndex";
    }
    if (!SameArray(a.DelayLine, b.DelayLine)) {
        return "DelayLine";
    }
    const char* name = firstDiffering(a, b, MemoryNumbers, SameNumber);
    if (name == nullptr) {
        name = firstDiffering(a, b, Histories, SameArray<History>);
    }
    return name != nullptr ? name : "";
}

} // namespace zelbora::testing

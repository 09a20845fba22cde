#pragma once

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

// What a headless run does: how many passes, and which dialog edits and
// button presses happen before the first pass and between passes.
namespace zelbora::batch {

// The dialog fields and switch buttons a run can set, by what they edit.
enum class Field {
    Order,
    A1,
    A2,
    K1,
    T1,
    K2,
    T2,
    Delay,
    Kp,
    Ti,
    Td,
    SetPoint,
    CMin,
    CMax,
    P,
    I,
    D,
    Controller,
    Disturbance,
    Intensity,
    Duration,
};

// A field committed with a text. For the order, the switches and the
// disturbance kind the text has already been checked, and choice holds what it
// picks: the order 1 or 2, 1 for on and 0 for off, or the kind's list index.
struct Setting
{
    Field field;
    QString text;
    int choice = 0;
};

// The controller dialog's integral Reset button, and the simulation window's
// Reset button.
enum class Action { IntegralReset, Reset };

using Change = std::variant<Setting, Action>;

// A change made just before pass `pass` (counted from 0), as if the user had
// made it while the run yielded after the pass before.
struct TimedChange
{
    std::int64_t pass;
    Change change;
};

// The largest pass count and pass number a run takes: every count up to it is
// exact as a JSON number, and a run of that length would last for years.
constexpr std::int64_t MaxPasses = std::int64_t{1} << 53;

struct BatchPlan
{
    std::int64_t passes = 1000;
    std::vector<Change> initial;
    std::vector<TimedChange> timed;
};

} // namespace zelbora::batch

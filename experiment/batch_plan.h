#pragma once

#include "parameter_commits.h"
#include "tuning_rule.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// What a headless run does: how many passes, and which dialog edits and
// button presses happen before the first pass and between passes.
namespace zelbora::batch {

// The fields a run sets are the dialogs' own.
using zelbora::Field;

// A field committed with a text, as its dialog control commits it. For the
// order, the switches and the disturbance kind the text has already been
// checked to be one of the field's choices.
struct Setting
{
    Field field;
    QString text;
};

// The controller dialog's integral Reset button, the simulation window's
// Reset button, and the Loop menu's Restore System, Controller and
// Disturbance Start Values, each of which puts its dialog's fields back to
// their start texts and clears what the dialog's load clears.
enum class Action { IntegralReset, Reset, RestoreSystem, RestoreController, RestoreDisturbance };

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

// The memories that a restart carries over into the next run and that later
// passes read: the controller's last reading and the process's rate.
struct CarriedMemories
{
    double previousOutput = 0.0;
    double outputRate = 0.0;
};

// A tuning rule applied after the initial changes, before the first pass:
// SIMC's closed-loop time constant tauC, the model's dead time when not given.
struct TuningRequest
{
    TuningRule rule = TuningRule::ZnP;
    std::optional<double> tauC;
};

struct BatchPlan
{
    std::int64_t passes = 1000;
    // The locale the settings' numbers are read in; empty for the program's.
    QString locale;
    // Numbers fields keep while their texts, set after them, are not numbers.
    std::vector<std::pair<Field, double>> held;
    std::vector<Change> initial;
    // Set after the initial changes, for a run that replays a recording.
    std::optional<CarriedMemories> carried;
    // Worked out on the loop the changes above leave, and committed as the
    // rule's settings would be typed into the controller dialog.
    std::optional<TuningRequest> tuning;
    std::vector<TimedChange> timed;
};

} // namespace zelbora::batch

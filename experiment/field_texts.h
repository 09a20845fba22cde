#pragma once

#include "batch_plan.h"

#include <QString>
#include <array>
#include <span>

namespace zelbora {

struct SimulationState;

// The text every field of the dialogs holds: its start text until something
// is committed to it, then the text last committed, as its control shows it
// (a choice by the name the runner gives it: "2", "on", "step"). Together
// with the numbers that texts which are not numbers left in place, the texts
// make a setup: committing them to a state at rest gives the parameters they
// were read from.
class FieldTexts
{
public:
    // The start texts, which the dialogs' loads show.
    FieldTexts();

    const QString& text(Field field) const { return texts_[static_cast<std::size_t>(field)]; }
    void set(const batch::Setting& setting)
    {
        texts_[static_cast<std::size_t>(setting.field)] = setting.text;
    }
    // Takes a change's texts: a setting's own, or the start texts of the
    // fields a restore puts back.
    void note(const batch::Change& change);

private:
    std::array<QString, Fields.size()> texts_;
};

// The fields whose start texts a restore puts back, in the order its dialog
// commits them; none for an action that is not a restore.
std::span<const Field> RestoredFields(batch::Action action);

// What a restore does beyond its fields' texts, as the dialog's load leaves
// the state: the process at rest (System; slot 0 of the delay line keeps the
// last output the model produced), or the controller's integral and last
// reading cleared (Controller).
void ClearRestoredMemories(SimulationState& state, batch::Action action);

// The number a field's commit stores in the state, where it has one: an
// entered value's or a converted field's number, the dead time in steps.
// Choices have none.
std::optional<double> FieldNumber(const SimulationState& state, Field field);

// Puts a number back where the field's commit stores it, as FieldNumber reads it.
void SetFieldNumber(SimulationState& state, Field field, double number);

} // namespace zelbora

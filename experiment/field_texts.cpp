#include "field_texts.h"

#include "number_text.h"
#include "simulation_state.h"

#include <algorithm>

namespace zelbora {
namespace {

QString choiceText(Field field, int choice)
{
    return QLatin1String(SpecOf(field).choices[static_cast<std::size_t>(choice)]);
}

constexpr Field SystemFields[] = {Field::A1, Field::A2, Field::K1,    Field::T1,
                                  Field::K2, Field::T2, Field::Delay, Field::Order};
constexpr Field ControllerFields[] = {Field::Kp,   Field::Ti,        Field::Td, Field::SetPoint,
                                      Field::CMin, Field::CMax,      Field::P,  Field::I,
                                      Field::D,    Field::Controller};
constexpr Field DisturbanceFields[] = {Field::Intensity, Field::Duration, Field::Disturbance};

} // namespace

void FieldTexts::note(const batch::Change& change)
{
    if (const auto* setting = std::get_if<batch::Setting>(&change)) {
        set(*setting);
        return;
    }
    const FieldTexts start;
    for (const Field field : RestoredFields(std::get<batch::Action>(change))) {
        set({field, start.text(field)});
    }
}

std::span<const Field> RestoredFields(batch::Action action)
{
    switch (action) {
    case batch::Action::RestoreSystem:
        return SystemFields;
    case batch::Action::RestoreController:
        return ControllerFields;
    case batch::Action::RestoreDisturbance:
        return DisturbanceFields;
    default:
        return {};
    }
}

void ClearRestoredMemories(SimulationState& s, batch::Action action)
{
    if (action == batch::Action::RestoreSystem) {
        s.PrevDisturbanceInput = 0.0;
        s.PrevManipulatedInput = 0.0;
        s.PrevProcessOutput = 0.0;
        s.PrevOutputRate = 0.0;
        std::fill(s.DelayLine.begin() + 1, s.DelayLine.end(), 0.0);
    } else if (action == batch::Action::RestoreController) {
        s.IntegralSum = 0.0;
        s.PreviousOutput = 0.0;
    }
}

FieldTexts::FieldTexts()
{
    const SimulationState start;
    for (const FieldSpec& spec : Fields) {
        QString& text = texts_[static_cast<std::size_t>(spec.field)];
        if (const std::optional<double> number = FieldNumber(start, spec.field)) {
            text = NumberText(spec.rule == CommitRule::DeadTime ? start.Delay : *number);
        }
    }
    texts_[static_cast<std::size_t>(Field::Order)] =
        choiceText(Field::Order, start.SystemOrder - 1);
    texts_[static_cast<std::size_t>(Field::P)] = choiceText(Field::P, start.PActionOn ? 1 : 0);
    texts_[static_cast<std::size_t>(Field::I)] = choiceText(Field::I, start.IActionOn ? 1 : 0);
    texts_[static_cast<std::size_t>(Field::D)] = choiceText(Field::D, start.DActionOn ? 1 : 0);
    texts_[static_cast<std::size_t>(Field::Controller)] =
        choiceText(Field::Controller, start.ControllerOn != 0 ? 1 : 0);
    texts_[static_cast<std::size_t>(Field::Disturbance)] =
        choiceText(Field::Disturbance, start.DisturbanceKind);
}

std::optional<double> FieldNumber(const SimulationState& state, Field field)
{
    const FieldSpec& spec = SpecOf(field);
    switch (spec.rule) {
    case CommitRule::KeptText:
        return (state.*spec.entered).number();
    case CommitRule::Number:
        return state.*spec.number;
    case CommitRule::DeadTime:
        return state.DelaySteps;
    case CommitRule::Choice:
        break;
    }
    return std::nullopt;
}

void SetFieldNumber(SimulationState& state, Field field, double number)
{
    const FieldSpec& spec = SpecOf(field);
    switch (spec.rule) {
    case CommitRule::KeptText:
        state.*spec.entered = number;
        break;
    case CommitRule::Number:
        state.*spec.number = number;
        break;
    case CommitRule::DeadTime:
        state.DelaySteps =
            static_cast<std::int16_t>(std::clamp(number, 0.0, double(MaxDelaySteps)));
        state.Delay = state.DelaySteps * state.TimeStep;
        break;
    case CommitRule::Choice:
        break;
    }
}

} // namespace zelbora

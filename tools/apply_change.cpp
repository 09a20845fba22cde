#include "apply_change.h"

#include "parameter_commits.h"
#include "simulation_pass.h"
#include "simulation_state.h"

namespace zelbora::batch {
namespace {

void applySetting(SimulationState& s, DialogFields& fields, const Setting& setting)
{
    const QString& text = setting.text;
    const bool on = setting.choice != 0;
    switch (setting.field) {
    case Field::Order:
        if (setting.choice == 1) {
            SelectOrder1(s);
        } else {
            SelectOrder2(s, fields.a1Text);
        }
        break;
    case Field::A1:
        fields.a1Text = text;
        CommitA1(s, text);
        break;
    case Field::A2:
        CommitA2(s, text);
        break;
    case Field::K1:
        s.K1.setText(text);
        break;
    case Field::T1:
        CommitNumber(s.T1, text);
        break;
    case Field::K2:
        s.K2.setText(text);
        break;
    case Field::T2:
        CommitNumber(s.T2, text);
        break;
    case Field::Delay:
        CommitDelay(s, text);
        break;
    case Field::Kp:
        s.Kp.setText(text);
        break;
    case Field::Ti:
        s.Ti.setText(text);
        break;
    case Field::Td:
        CommitNumber(s.Td, text);
        break;
    case Field::SetPoint:
        CommitNumber(s.SetPoint, text);
        break;
    case Field::CMin:
        s.CMin.setText(text);
        break;
    case Field::CMax:
        CommitNumber(s.CMax, text);
        break;
    case Field::P:
        s.PActionOn = on;
        break;
    case Field::I:
        s.IActionOn = on;
        break;
    case Field::D:
        s.DActionOn = on;
        break;
    case Field::Controller:
        s.ControllerOn = on ? -1 : 0;
        break;
    case Field::Disturbance:
        s.DisturbanceKind = static_cast<std::int16_t>(setting.choice);
        break;
    case Field::Intensity:
        s.Intensity.setText(text);
        break;
    case Field::Duration:
        CommitNumber(s.DurationOrFrequency, text);
        break;
    }
}

void applyAction(SimulationState& s, Action action)
{
    switch (action) {
    case Action::IntegralReset:
        s.IntegralSum = 0;
        break;
    case Action::Reset:
        ResetSimulation(s);
        break;
    }
}

} // namespace

void ApplyChange(SimulationState& state, DialogFields& fields, const Change& change)
{
    if (const auto* setting = std::get_if<Setting>(&change)) {
        applySetting(state, fields, *setting);
    } else {
        applyAction(state, std::get<Action>(change));
    }
}

} // namespace zelbora::batch

#include "field_commits.h"

#include "parameter_commits.h"
#include "pid_controller.h"
#include "simulation_state.h"

#include <utility>

namespace zelbora {
namespace {

std::function<void(const batch::Change&)>& listener()
{
    static std::function<void(const batch::Change&)> told;
    return told;
}

FieldTexts& texts()
{
    static FieldTexts programTexts;
    return programTexts;
}

void tell(const batch::Change& change)
{
    texts().note(change);
    if (listener()) {
        listener()(change);
    }
}

bool isOn(const SimulationState& s, Field field)
{
    switch (field) {
    case Field::P:
        return s.PActionOn;
    case Field::I:
        return s.IActionOn;
    case Field::D:
        return s.DActionOn;
    default:
        return s.ControllerOn != 0;
    }
}

} // namespace

void SetCommitListener(std::function<void(const batch::Change&)> told)
{
    listener() = std::move(told);
}

const FieldTexts& ProgramFieldTexts()
{
    return texts();
}

void TellRestored(batch::Action restore)
{
    tell(restore);
}

bool CommitFromDialog(Field field, const QString& text)
{
    const bool understood = CommitField(ProgramState(), field, text);
    tell(batch::Setting{field, text});
    return understood;
}

void PressSwitchFromDialog(Field field)
{
    PressSwitch(ProgramState(), field);
    tell(batch::Setting{field, QLatin1String(SwitchChoices[isOn(ProgramState(), field) ? 1 : 0])});
}

void ResetIntegralFromDialog()
{
    ResetIntegral(ProgramState());
    tell(batch::Action::IntegralReset);
}

} // namespace zelbora

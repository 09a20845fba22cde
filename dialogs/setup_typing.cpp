#include "setup_typing.h"

#include "batch_run.h"
#include "dialog_fields.h"
#include "field_texts.h"
#include "number_text.h"
#include "simulation_state.h"

#include <QLocale>

namespace zelbora {

void TypeSetup(const batch::BatchPlan& plan)
{
    const QLocale user;
    const QLocale written = batch::PlanLocale(plan);
    for (const auto& [field, number] : plan.held) {
        SetFieldNumber(ProgramState(), field, number);
    }
    for (const batch::Change& change : plan.initial) {
        const auto* setting = std::get_if<batch::Setting>(&change);
        if (setting == nullptr) {
            continue;
        }
        QString text = setting->text;
        if (written.name() != user.name() && SpecOf(setting->field).rule != CommitRule::Choice) {
            if (const std::optional<double> number = ReadNumber(text, written)) {
                text = LocalNumberText(*number, user);
            }
        }
        TypeIntoField(setting->field, text);
    }
}

} // namespace zelbora

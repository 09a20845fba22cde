#include "setting_names.h"

#include "number_text.h"

#include <array>
#include <utility>

namespace zelbora::batch {

Checked<Setting> ParseSetting(const QString& name, const QString& text)
{
    const std::optional<Field> field = FieldNamed(name);
    if (!field) {
        return InputError{QStringLiteral("unknown setting '%1'").arg(name)};
    }
    if (SpecOf(*field).rule == CommitRule::Choice && ChoiceIndex(*field, text) < 0) {
        return InputError{
            QStringLiteral("%1 must be %2, not '%3'").arg(name, ChoiceList(*field), text)};
    }
    return Setting{*field, text};
}

namespace {

constexpr std::array<std::pair<Action, const char*>, 5> ActionNames{{
    {Action::IntegralReset, "integral-reset"},
    {Action::Reset, "reset"},
    {Action::RestoreSystem, "restore-system"},
    {Action::RestoreController, "restore-controller"},
    {Action::RestoreDisturbance, "restore-disturbance"},
}};

} // namespace

Checked<Action> ParseAction(const QString& name)
{
    for (const auto& [action, actionName] : ActionNames) {
        if (name == QLatin1String(actionName)) {
            return action;
        }
    }
    return InputError{QStringLiteral("unknown action '%1' (integral-reset, reset, restore-system, "
                                     "restore-controller or restore-disturbance)")
                          .arg(name)};
}

QString ActionName(Action action)
{
    for (const auto& [named, actionName] : ActionNames) {
        if (named == action) {
            return QLatin1String(actionName);
        }
    }
    return {};
}

Checked<Change> ParseChange(const QString& argument)
{
    const auto equals = argument.indexOf(QLatin1Char('='));
    return Catching([&]() -> Change {
        if (equals < 0) {
            return ValueOrThrow(ParseAction(argument));
        }
        return ValueOrThrow(ParseSetting(argument.left(equals), argument.mid(equals + 1)));
    });
}

Setting InPlanLocale(const Setting& setting, const QLocale& locale)
{
    if (locale.name() == QLocale::c().name() || SpecOf(setting.field).rule == CommitRule::Choice) {
        return setting;
    }
    const std::optional<double> number = ReadNumber(setting.text, QLocale::c());
    return number ? Setting{setting.field, LocalNumberText(*number, locale)} : setting;
}

QString ChoiceList(Field field)
{
    const auto& choices = SpecOf(field).choices;
    QString list;
    for (std::size_t k = 0; k < choices.size(); ++k) {
        if (k > 0) {
            list += k + 1 == choices.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        }
        list += QLatin1String(choices[k]);
    }
    return list;
}

} // namespace zelbora::batch

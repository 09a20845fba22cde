#include "setting_names.h"

#include "number_text.h"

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

Checked<Action> ParseAction(const QString& name)
{
    if (name == QLatin1String("integral-reset")) {
        return Action::IntegralReset;
    }
    if (name == QLatin1String("reset")) {
        return Action::Reset;
    }
    return InputError{QStringLiteral("unknown action '%1' (integral-reset or reset)").arg(name)};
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

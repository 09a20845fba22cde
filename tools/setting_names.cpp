#include "setting_names.h"

#include "bad_input.h"

namespace zelbora::batch {

Setting ParseSetting(const QString& name, const QString& text)
{
    const std::optional<Field> field = FieldNamed(name);
    if (!field) {
        throw BadInput(QStringLiteral("unknown setting '%1'").arg(name));
    }
    if (SpecOf(*field).rule == CommitRule::Choice && ChoiceIndex(*field, text) < 0) {
        throw BadInput(
            QStringLiteral("%1 must be %2, not '%3'").arg(name, ChoiceList(*field), text));
    }
    return {*field, text};
}

Action ParseAction(const QString& name)
{
    if (name == QLatin1String("integral-reset")) {
        return Action::IntegralReset;
    }
    if (name == QLatin1String("reset")) {
        return Action::Reset;
    }
    throw BadInput(QStringLiteral("unknown action '%1' (integral-reset or reset)").arg(name));
}

Change ParseChange(const QString& argument)
{
    const auto equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0) {
        return ParseAction(argument);
    }
    return ParseSetting(argument.left(equals), argument.mid(equals + 1));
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

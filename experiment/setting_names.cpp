#include "setting_names.h"

#include "number_text.h"

#include <array>
#include <span>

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

// In the order of Action.
constexpr std::array<const char*, 5> ActionNames{"integral-reset", "reset", "restore-system",
                                                 "restore-controller", "restore-disturbance"};
static_assert(ActionNames.size() == std::size_t(Action::RestoreDisturbance) + 1);

// Names as a reader lists them: "a, b or c".
QString listOf(std::span<const char* const> names)
{
    QString list;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) {
            list += k + 1 == names.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        }
        list += QLatin1String(names[k]);
    }
    return list;
}

} // namespace

Checked<Action> ParseAction(const QString& name)
{
    for (std::size_t k = 0; k < ActionNames.size(); ++k) {
        if (name == QLatin1String(ActionNames[k])) {
            return static_cast<Action>(k);
        }
    }
    return InputError{QStringLiteral("unknown action '%1' (%2)").arg(name, listOf(ActionNames))};
}

QString ActionName(Action action)
{
    return QLatin1String(ActionNames[static_cast<std::size_t>(action)]);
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
    return listOf(SpecOf(field).choices);
}

} // namespace zelbora::batch

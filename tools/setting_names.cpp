#include "setting_names.h"

#include "bad_input.h"

#include <array>

namespace zelbora::batch {
namespace {

struct FieldName
{
    const char* name;
    Field field;
};

constexpr std::array fieldNames{
    FieldName{"order", Field::Order},
    FieldName{"a1", Field::A1},
    FieldName{"a2", Field::A2},
    FieldName{"K1", Field::K1},
    FieldName{"T1", Field::T1},
    FieldName{"K2", Field::K2},
    FieldName{"T2", Field::T2},
    FieldName{"delay", Field::Delay},
    FieldName{"Kp", Field::Kp},
    FieldName{"Ti", Field::Ti},
    FieldName{"Td", Field::Td},
    FieldName{"setpoint", Field::SetPoint},
    FieldName{"cmin", Field::CMin},
    FieldName{"cmax", Field::CMax},
    FieldName{"P", Field::P},
    FieldName{"I", Field::I},
    FieldName{"D", Field::D},
    FieldName{"controller", Field::Controller},
    FieldName{"disturbance", Field::Disturbance},
    FieldName{"intensity", Field::Intensity},
    FieldName{"duration", Field::Duration},
    FieldName{"frequency", Field::Duration},
};

constexpr std::array<const char*, 2> orderNames{"1", "2"};
constexpr std::array<const char*, 2> switchNames{"off", "on"};
// The disturbance list's entries in list order.
constexpr std::array<const char*, 5> kindNames{"impulse", "step", "ramp", "pulse", "sine"};

// The position of text among the choices, or -1.
template <std::size_t N>
int choiceIndex(const QString& text, const std::array<const char*, N>& choices)
{
    int index = 0;
    for (const char* choice : choices) {
        if (text == QLatin1String(choice)) {
            return index;
        }
        ++index;
    }
    return -1;
}

} // namespace

Setting ParseSetting(const QString& name, const QString& text)
{
    Setting setting{Field::Order, text};
    bool known = false;
    for (const FieldName& entry : fieldNames) {
        if (name == QLatin1String(entry.name)) {
            setting.field = entry.field;
            known = true;
            break;
        }
    }
    if (!known) {
        throw BadInput(QStringLiteral("unknown setting '%1'").arg(name));
    }
    switch (setting.field) {
    case Field::Order:
        setting.choice = choiceIndex(text, orderNames) + 1;
        if (setting.choice == 0) {
            throw BadInput(QStringLiteral("order must be 1 or 2, not '%1'").arg(text));
        }
        break;
    case Field::P:
    case Field::I:
    case Field::D:
    case Field::Controller:
        setting.choice = choiceIndex(text, switchNames);
        if (setting.choice < 0) {
            throw BadInput(QStringLiteral("%1 must be on or off, not '%2'").arg(name, text));
        }
        break;
    case Field::Disturbance:
        setting.choice = choiceIndex(text, kindNames);
        if (setting.choice < 0) {
            throw BadInput(
                QStringLiteral("disturbance must be impulse, step, ramp, pulse or sine, not '%1'")
                    .arg(text));
        }
        break;
    default:
        break;
    }
    return setting;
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

} // namespace zelbora::batch

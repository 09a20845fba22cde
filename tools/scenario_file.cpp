#include "scenario_file.h"

#include "bad_input.h"
#include "setting_names.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cmath>

namespace zelbora::batch {
namespace {

[[noreturn]] void fail(const QString& where, const QString& what)
{
    throw BadInput(QStringLiteral("%1: %2").arg(where, what));
}

void checkMembers(const QJsonObject& object, const QString& where,
                  std::initializer_list<const char*> allowed)
{
    for (auto member = object.begin(); member != object.end(); ++member) {
        bool known = false;
        for (const char* name : allowed) {
            known = known || member.key() == QLatin1String(name);
        }
        if (!known) {
            fail(where, QStringLiteral("unknown member '%1'").arg(member.key()));
        }
    }
}

std::int64_t readCount(const QJsonValue& value, const QString& where)
{
    const double number = value.toDouble(-1.0);
    if (!value.isDouble() || number < 0 || number > double(MaxPasses) ||
        number != std::floor(number)) {
        fail(where, QStringLiteral("expected a whole number from 0"));
    }
    return static_cast<std::int64_t>(number);
}

QString settingText(const QJsonValue& value)
{
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        char text[32];
        const char* end = std::to_chars(text, text + sizeof text, value.toDouble()).ptr;
        return QString::fromLatin1(text, end - text);
    }
    throw BadInput(QStringLiteral("expected a text or a number"));
}

void readSettings(const QJsonValue& value, const QString& where, std::vector<Change>& into)
{
    if (!value.isObject()) {
        fail(where, QStringLiteral("expected an object of settings"));
    }
    const QJsonObject settings = value.toObject();
    for (auto member = settings.begin(); member != settings.end(); ++member) {
        const QString memberWhere = where + QLatin1Char('.') + member.key();
        try {
            into.push_back(ParseSetting(member.key(), settingText(member.value())));
        } catch (const BadInput& bad) {
            fail(memberWhere, bad.message());
        }
    }
}

void readTimed(const QJsonValue& value, std::vector<TimedChange>& into)
{
    if (!value.isArray()) {
        fail(QStringLiteral("at"), QStringLiteral("expected an array"));
    }
    const QJsonArray entries = value.toArray();
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const QString where = QStringLiteral("at[%1]").arg(k);
        if (!entries[k].isObject()) {
            fail(where, QStringLiteral("expected an object"));
        }
        const QJsonObject entry = entries[k].toObject();
        checkMembers(entry, where, {"pass", "set", "action"});
        if (!entry.contains(QLatin1String("pass"))) {
            fail(where, QStringLiteral("missing \"pass\""));
        }
        if (!entry.contains(QLatin1String("set")) && !entry.contains(QLatin1String("action"))) {
            fail(where, QStringLiteral("expected \"set\" or \"action\""));
        }
        const std::int64_t pass = readCount(entry[QLatin1String("pass")], where + ".pass");
        std::vector<Change> changes;
        if (entry.contains(QLatin1String("set"))) {
            readSettings(entry[QLatin1String("set")], where + ".set", changes);
        }
        if (entry.contains(QLatin1String("action"))) {
            const QJsonValue action = entry[QLatin1String("action")];
            try {
                if (!action.isString()) {
                    throw BadInput(QStringLiteral("expected integral-reset or reset"));
                }
                changes.push_back(ParseAction(action.toString()));
            } catch (const BadInput& bad) {
                fail(where + ".action", bad.message());
            }
        }
        for (Change& change : changes) {
            into.push_back({pass, std::move(change)});
        }
    }
}

} // namespace

BatchPlan ParseScenario(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        throw BadInput(
            QStringLiteral("not JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    }
    if (!document.isObject()) {
        throw BadInput(QStringLiteral("expected a JSON object"));
    }
    const QJsonObject root = document.object();
    checkMembers(root, QStringLiteral("scenario"), {"passes", "set", "at"});
    BatchPlan plan;
    if (root.contains(QLatin1String("passes"))) {
        plan.passes = readCount(root[QLatin1String("passes")], QStringLiteral("passes"));
    }
    if (root.contains(QLatin1String("set"))) {
        readSettings(root[QLatin1String("set")], QStringLiteral("set"), plan.initial);
    }
    if (root.contains(QLatin1String("at"))) {
        readTimed(root[QLatin1String("at")], plan.timed);
    }
    return plan;
}

BatchPlan ReadScenario(const QString& path)
{
    if (path.isEmpty()) {
        throw BadInput(QStringLiteral("--scenario: no file name"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw BadInput(
            QStringLiteral("--scenario %1: cannot read: %2").arg(path, file.errorString()));
    }
    try {
        return ParseScenario(file.readAll());
    } catch (const BadInput& bad) {
        throw BadInput(QStringLiteral("--scenario %1: %2").arg(path, bad.message()));
    }
}

} // namespace zelbora::batch

#include "setup.h"

#include "csv_row.h"
#include "number_text.h"
#include "setting_names.h"
#include "simulation_state.h"

namespace zelbora {
namespace {

void appendString(QByteArray& out, const QString& text)
{
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[byte >> 4];
            out += "0123456789abcdef"[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendNumber(QByteArray& out, double value)
{
    char text[MaxNumberLength];
    out.append(text, WriteNumber(text, value) - text);
}

void appendMember(QByteArray& out, const char* indent, const QString& name, bool first)
{
    out += first ? "\n" : ",\n";
    out += indent;
    appendString(out, name);
    out += ": ";
}

// The version, the locale, the fields' texts and what they cannot say.
void appendSetup(QByteArray& out, const Setup& setup, const batch::CarriedMemories* carried)
{
    out += "{\n  \"version\": ";
    out += QByteArray::number(SetupVersion);
    appendMember(out, "  ", QStringLiteral("locale"), false);
    appendString(out, setup.locale);
    appendMember(out, "  ", QStringLiteral("set"), false);
    out += '{';
    for (const FieldSpec& spec : Fields) {
        appendMember(out, "    ", QLatin1String(spec.name), spec.field == Fields.front().field);
        appendString(out, setup.texts.text(spec.field));
    }
    out += "\n  }";
    if (setup.held.empty() && carried == nullptr) {
        return;
    }
    appendMember(out, "  ", QStringLiteral("carry"), false);
    out += '{';
    bool first = true;
    for (const auto& [field, number] : setup.held) {
        appendMember(out, "    ", QLatin1String(SpecOf(field).name), first);
        appendNumber(out, number);
        first = false;
    }
    if (carried != nullptr) {
        appendMember(out, "    ", QStringLiteral("PreviousOutput"), first);
        appendNumber(out, carried->previousOutput);
        appendMember(out, "    ", QStringLiteral("OutputRate"), false);
        appendNumber(out, carried->outputRate);
    }
    out += "\n  }";
}

} // namespace

Setup SetupOf(const SimulationState& state, const FieldTexts& texts, const QLocale& locale)
{
    Setup setup{texts, locale.name(), {}};
    for (const FieldSpec& spec : Fields) {
        const std::optional<double> number = FieldNumber(state, spec.field);
        if (number && !ReadNumber(texts.text(spec.field), locale)) {
            setup.held.emplace_back(spec.field, *number);
        }
    }
    return setup;
}

QByteArray SetupJson(const Setup& setup)
{
    QByteArray out;
    appendSetup(out, setup, nullptr);
    out += "\n}\n";
    return out;
}

QByteArray RecordingJson(const Recording& recording)
{
    QByteArray out;
    appendSetup(out, recording.setup, &recording.carried);
    out += ",\n  \"passes\": ";
    out += QByteArray::number(static_cast<qlonglong>(recording.passes));
    out += ",\n  \"at\": [";
    bool first = true;
    for (const batch::TimedChange& change : recording.changes) {
        out += first ? "\n    {\"pass\": " : ",\n    {\"pass\": ";
        first = false;
        out += QByteArray::number(static_cast<qlonglong>(change.pass));
        if (const auto* setting = std::get_if<batch::Setting>(&change.change)) {
            out += ", \"set\": {";
            appendString(out, QLatin1String(SpecOf(setting->field).name));
            out += ": ";
            appendString(out, setting->text);
            out += "}}";
        } else {
            out += ", \"action\": ";
            appendString(out, batch::ActionName(std::get<batch::Action>(change.change)));
            out += '}';
        }
    }
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace zelbora

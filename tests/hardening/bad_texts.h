#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

// Texts that users type, paste or leave in number fields and that the program
// must survive, with the number each one denotes, if any.
namespace zelbora::hardening {

// How a text reaches a field. A keyboard types Latin letters, digits and
// signs key by key (each key a change of the text); the letters of other
// scripts and marks come one key event each with their character, as a
// keyboard layout or an input method delivers them; control characters and
// very long texts arrive through the clipboard, all at once.
enum class Entry { Keys, Pasted };

struct BadText
{
    const char* name;
    QString text;
    Entry entry;
    std::optional<double> inC;      // the number it denotes in the C locale
    std::optional<double> inGerman; // ... and in German (decimal comma)

    std::optional<double> numberIn(const QLocale& locale) const
    {
        return locale.decimalPoint() == QLatin1String(",") ? inGerman : inC;
    }
};

const std::vector<BadText>& BadTexts();

// The two locales the texts are tried in.
QLocale CLocale();
QLocale GermanLocale();

} // namespace zelbora::hardening

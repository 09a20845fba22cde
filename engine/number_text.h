#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// Conversions between numbers and the text the user types or reads.
//
// Text is read in the program's number locale (the user's locale in the
// program, the C locale in the headless runner, chosen once at start-up with
// QLocale::setDefault). Thousands separators are never accepted, so "1,5" is
// not fifteen in a locale whose decimal separator is a point.
namespace zelbora {

// The number a text denotes, or nothing when it is not a finite decimal
// number (empty, "-", "1e999", "nan", "abc", "1.2.3"). Surrounding blanks are
// allowed. Read in locale, the number locale unless told otherwise.
std::optional<double> ReadNumber(const QString& text, const QLocale& locale = QLocale());

// The shortest text of the number in locale's decimal point and signs, which
// reads back to the same double there: a number as the user types it.
QString LocalNumberText(double value, const QLocale& locale);

// The general text form of a number: at most 15 significant digits, no
// thousands separators, the locale's decimal separator, and exponent form only
// where a fixed form would need more than 15 digits before or after the point.
QString NumberText(double value);

// The pattern "#.00E+##": one digit, the decimal separator, two digits, E, the
// exponent's sign and its digits without leading zeros (1 -> "1.00E+0",
// 12.5 -> "1.25E+1", 0.5 -> "5.00E-1"). A value that is not finite reads "n/a".
QString ScientificText(double value);

} // namespace zelbora

// Feeds arbitrary text to the number reader and writer in the program's
// number locales.
//
// Input: the first byte picks the locale ('0' C, '1' de_DE, '2' fr_FR,
// '3' ar_EG, '4' hi_IN, any other byte by its remainder); the rest is the text,
// decoded as UTF-8 as a text field would hold it. When the text has at least
// eight bytes, its first eight are also taken as the bits of a double, so the
// writer meets every kind of number, NaNs and subnormals included.
//
// Checks: a text reads as nothing or as a finite number; an entered value
// takes the number of its text or keeps the one it had; the general text of a
// finite number reads back to within one unit of its fifteenth significant
// digit and writes the same text again; the "#.00E+##" pattern keeps its
// shape.

#include "entered_value.h"
#include "fuzz_support.h"
#include "number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

using namespace zelbora;
using zelbora::fuzz::Same;

namespace {

// One unit in the fifteenth significant digit of a value.
double fifteenthDigitUnit(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    return std::pow(10.0, exponent - 14);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One digit, the separator, two digits, E, the exponent's sign and its digits
// without leading zeros; the whole preceded by a minus for a negative value.
bool hasScientificShape(const QString& text, const QString& separator)
{
    qsizetype k = text.startsWith(u'-') ? 1 : 0;
    if (k >= text.size() || !isAsciiDigit(text[k++])) {
        return false;
    }
    if (text.mid(k, separator.size()) != separator) {
        return false;
    }
    k += separator.size();
    if (k + 4 > text.size() || !isAsciiDigit(text[k]) || !isAsciiDigit(text[k + 1]) ||
        text[k + 2] != u'E' || (text[k + 3] != u'+' && text[k + 3] != u'-')) {
        return false;
    }
    const QString exponent = text.mid(k + 4);
    if (exponent.isEmpty() || (exponent.size() > 1 && exponent[0] == u'0')) {
        return false;
    }
    for (const QChar c : exponent) {
        if (!isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

void checkWrittenForms(double value)
{
    const QString general = NumberText(value);
    const QString scientific = ScientificText(value);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(!ReadNumber(general));
        FUZZ_CHECK(scientific == QLatin1String("n/a"));
        return;
    }
    const std::optional<double> back = ReadNumber(general);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(std::fabs(*back - value) <= fifteenthDigitUnit(value));
    FUZZ_CHECK(NumberText(*back) == general);
    FUZZ_CHECK(hasScientificShape(scientific, QLocale().decimalPoint()));
}

// An entered value holding `last` takes the number of the text, or keeps
// `last` when the text is not a number; either way it holds the text as typed.
void checkEnteredValue(EnteredValue value, double last, const QString& text,
                       const std::optional<double>& number)
{
    value.setText(text);
    FUZZ_CHECK(value.holdsText());
    FUZZ_CHECK(value.text() == text);
    FUZZ_CHECK(Same(value.number(), number ? *number : last));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    QLocale::setDefault(fuzz::LocaleFor(data[0]));
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const QString text = QString::fromUtf8(bytes, static_cast<qsizetype>(size - 1));

    const std::optional<double> number = ReadNumber(text);
    FUZZ_CHECK(!number || std::isfinite(*number));

    checkEnteredValue(EnteredValue{2.5}, 2.5, text, number);
    EnteredValue typed;
    typed.setText(QStringLiteral("7"));
    checkEnteredValue(typed, 7.0, text, number);

    if (number) {
        checkWrittenForms(*number);
    }
    if (size - 1 >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, bytes, sizeof raw);
        checkWrittenForms(raw);
    }
    return 0;
}

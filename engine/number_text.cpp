#include "number_text.h"

#include "shortest_number.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelbora {
namespace {

QLocale numberLocale(QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString withDecimalSeparator(const std::string& text)
{
    QString result = QString::fromStdString(text);
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String(".")) {
        result.replace(QLatin1Char('.'), separator);
    }
    return result;
}

// Splits a value into its 15 significant digits (trailing zeros dropped) and
// the decimal exponent of the first digit.
struct DecimalDigits
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

DecimalDigits decimalDigits(double value)
{
    // The largest doubles round to 1.79769313486232E+308, beyond the double
    // range, which no field would read back; they are written with the digits
    // of the largest 15-digit number within it instead.
    constexpr double largestWritable = 1.79769313486231e308;
    if (std::fabs(value) > largestWritable) {
        value = std::copysign(largestWritable, value);
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    DecimalDigits result;
    const char* p = buffer;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            result.digits.push_back(*p);
        }
    }
    result.exponent = std::atoi(p + 1);
    while (result.digits.size() > 1 && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

} // namespace

std::optional<double> ReadNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = numberLocale(locale).toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString LocalNumberText(double value, const QLocale& locale)
{
    char text[MaxNumberLength];
    QString written = QString::fromLatin1(text, WriteNumber(text, value) - text);
    written.replace(QLatin1Char('.'), locale.decimalPoint());
    written.replace(QLatin1Char('-'), locale.negativeSign());
    written.replace(QLatin1Char('+'), locale.positiveSign());
    return written;
}

QString NumberText(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    const DecimalDigits d = decimalDigits(value);
    std::string text = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= 15 || d.exponent < -15) {
        text += d.digits.substr(0, 1);
        if (count > 1) {
            text += "." + d.digits.substr(1);
        }
        text += d.exponent < 0 ? "E-" : "E+";
        text += std::to_string(std::abs(d.exponent));
    } else if (d.exponent < 0) {
        text += "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (count <= d.exponent + 1) {
        text += d.digits + std::string(static_cast<size_t>(d.exponent + 1 - count), '0');
    } else {
        const size_t split = static_cast<size_t>(d.exponent) + 1;
        text += d.digits.substr(0, split) + "." + d.digits.substr(split);
    }
    return withDecimalSeparator(text);
}

QString ScientificText(double value)
{
    if (!std::isfinite(value)) {
        return QStringLiteral("n/a");
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.2E", value);
    std::string text(buffer);
    const auto e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const char sign = text[e + 1];
    const int exponent = std::abs(std::atoi(text.c_str() + e + 2));
    return withDecimalSeparator(mantissa + "E" + sign + std::to_string(exponent));
}

} // namespace zelbora

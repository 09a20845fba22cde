#include "shown_number.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace zelbora {
namespace {

constexpr int SignificantDigits = 6;
// Within these magnitudes a figure reads well in fixed notation.
constexpr double LargestFixed = 1e6;
constexpr double SmallestFixed = 1e-3;
constexpr int MaxStepDecimals = 15;

QLocale shownLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The fewest decimals that write a multiple of step: 1 for 0.1, 2 for 0.25.
int stepDecimals(double step)
{
    if (!(step > 0) || !std::isfinite(step)) {
        return 0;
    }
    double scaled = step;
    for (int decimals = 0; decimals < MaxStepDecimals; ++decimals) {
        if (std::fabs(scaled - std::round(scaled)) <= scaled * 1e-9) {
            return decimals;
        }
        scaled *= 10;
    }
    return MaxStepDecimals;
}

// Drops the zeros after the last significant decimal, and the point with
// them: "79.10000" reads "79.1", "5.000" reads "5".
QString withoutTrailingZeros(QString text, const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    if (!text.contains(point)) {
        return text;
    }
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(point)) {
        text.chop(point.size());
    }
    return text;
}

} // namespace

// Written with to_chars, which costs a fraction of the locale's conversion:
// a chart labels its time axis at every redraw of a run.
QString StepTimeText(double time, double step)
{
    if (!std::isfinite(time)) {
        return shownLocale().toString(time);
    }
    const int decimals = stepDecimals(step);
    const double scale = std::pow(10.0, decimals);
    // Rounded first, so that a time a hair below zero reads "0", not "-0".
    const double rounded = std::round(time * scale) / scale + 0.0;
    std::array<char, 400> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), rounded,
                                       std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(digits.data(), written.ptr - digits.data());
    const QLocale locale;
    if (locale.decimalPoint() != QLatin1String(".")) {
        text.replace(QLatin1Char('.'), locale.decimalPoint());
    }
    return withoutTrailingZeros(text, locale);
}

Notation ColumnNotation(std::span<const double> figures)
{
    const bool outside = std::any_of(figures.begin(), figures.end(), [](double value) {
        const double magnitude = std::fabs(value);
        return std::isfinite(value) && value != 0.0 &&
               (magnitude >= LargestFixed || magnitude < SmallestFixed);
    });
    return outside ? Notation::Scientific : Notation::Fixed;
}

QString FigureText(double value, Notation notation)
{
    const QLocale locale = shownLocale();
    if (!std::isfinite(value)) {
        return locale.toString(value);
    }
    if (notation == Notation::Scientific) {
        return locale.toString(value, 'e', SignificantDigits - 1);
    }
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, SignificantDigits - 1 - exponent);
    return withoutTrailingZeros(locale.toString(value, 'f', decimals), locale);
}

} // namespace zelbora

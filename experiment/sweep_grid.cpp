#include "sweep_grid.h"

#include "csv_row.h"
#include "setting_names.h"

#include <QStringList>
#include <charconv>
#include <cmath>

namespace zelbora::batch {
namespace {

// A share of STEP that a computed value may pass TO by and still count: the
// rounding of FROM + k * STEP stays far below it.
constexpr double RangeSlack = 1e-9;

QString shortestText(double value)
{
    char text[MaxNumberLength];
    return QString::fromLatin1(text, WriteNumber(text, value) - text);
}

std::vector<QString> rangeTexts(double from, double to, double step)
{
    if (step == 0) {
        throw InputError{QStringLiteral("STEP must not be 0")};
    }
    if ((to > from && step < 0) || (to < from && step > 0)) {
        throw InputError{
            QStringLiteral("STEP must be %1 to go from FROM to TO")
                .arg(step < 0 ? QStringLiteral("positive") : QStringLiteral("negative"))};
    }
    // Checked before counting, so that a tiny STEP is refused at once; each
    // end divided apart keeps the span of two huge ends finite.
    if (!(to / step - from / step <= double(MaxCombinations))) {
        throw InputError{QStringLiteral("more than %1 values").arg(MaxCombinations)};
    }
    const double slack = std::fabs(step) * RangeSlack;
    std::vector<QString> texts;
    for (std::int64_t k = 0;; ++k) {
        const double value = from + double(k) * step;
        if (!std::isfinite(value)) {
            throw InputError{QStringLiteral("FROM + k * STEP overflows before reaching TO")};
        }
        const double beyond = step > 0 ? value - to : to - value;
        if (beyond > slack) {
            break;
        }
        texts.push_back(shortestText(value));
    }
    if (std::int64_t(texts.size()) > MaxCombinations) {
        throw InputError{QStringLiteral("more than %1 values").arg(MaxCombinations)};
    }
    return texts;
}

std::vector<QString> parseRange(const QString& range)
{
    const QStringList parts = range.split(QLatin1Char(':'));
    std::optional<double> from;
    std::optional<double> to;
    std::optional<double> step;
    if (parts.size() == 3) {
        from = ReadFiniteNumber(parts[0]);
        to = ReadFiniteNumber(parts[1]);
        step = ReadFiniteNumber(parts[2]);
    }
    if (!from || !to || !step) {
        throw InputError{QStringLiteral("expected FROM:TO:STEP with three finite numbers")};
    }
    return rangeTexts(*from, *to, *step);
}

VariedSetting parseVary(const QString& argument)
{
    const auto equals = argument.indexOf(QLatin1Char('='));
    if (equals <= 0) {
        throw InputError{QStringLiteral("expected NAME=FROM:TO:STEP or NAME=TEXT,TEXT,...")};
    }
    VariedSetting varied{argument, argument.left(equals), {}};
    const QString values = argument.mid(equals + 1);
    std::vector<QString> texts;
    if (!values.contains(QLatin1Char(',')) && values.contains(QLatin1Char(':'))) {
        texts = parseRange(values);
    } else {
        for (const QString& text : values.split(QLatin1Char(','))) {
            if (text.isEmpty()) {
                throw InputError{QStringLiteral("empty value in the list")};
            }
            texts.push_back(text);
        }
    }
    for (const QString& text : texts) {
        varied.values.push_back(ValueOrThrow(ParseSetting(varied.name, text)));
    }
    return varied;
}

} // namespace

std::optional<double> ReadFiniteNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* end = bytes.constData() + bytes.size();
    double value = 0;
    const auto [last, error] = std::from_chars(bytes.constData(), end, value);
    if (bytes.isEmpty() || error != std::errc() || last != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

Checked<std::vector<QString>> RangeTexts(double from, double to, double step)
{
    return Catching([&] { return rangeTexts(from, to, step); });
}

Checked<VariedSetting> ParseVary(const QString& argument)
{
    return Catching([&] { return parseVary(argument); });
}

Checked<SweepGrid> SweepGrid::Make(std::vector<VariedSetting> varied)
{
    return Catching([&] { return SweepGrid(std::move(varied)); });
}

SweepGrid::SweepGrid(std::vector<VariedSetting> varied) : varied_(std::move(varied))
{
    for (std::size_t k = 0; k < varied_.size(); ++k) {
        const VariedSetting& setting = varied_[k];
        for (std::size_t before = 0; before < k; ++before) {
            if (varied_[before].values.front().field == setting.values.front().field) {
                throw InputError{QStringLiteral("%1: the field is varied already by %2")
                                     .arg(setting.argument, varied_[before].argument)};
            }
        }
        size_ *= std::int64_t(setting.values.size());
        if (size_ > MaxCombinations) {
            throw InputError{QStringLiteral("%1: more than %2 combinations in all")
                                 .arg(setting.argument)
                                 .arg(MaxCombinations)};
        }
    }
    strides_.assign(varied_.size(), 1);
    for (std::size_t k = varied_.size(); k-- > 1;) {
        strides_[k - 1] = strides_[k] * std::int64_t(varied_[k].values.size());
    }
}

std::size_t SweepGrid::valueIndex(std::int64_t combination, std::size_t setting) const
{
    const auto count = std::int64_t(varied_[setting].values.size());
    return std::size_t(combination / strides_[setting] % count);
}

void SweepGrid::appendSettings(std::int64_t combination, const QLocale& locale,
                               std::vector<Change>& changes) const
{
    for (std::size_t k = 0; k < varied_.size(); ++k) {
        changes.emplace_back(InPlanLocale(varied_[k].values[valueIndex(combination, k)], locale));
    }
}

} // namespace zelbora::batch

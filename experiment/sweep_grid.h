#pragma once

#include "batch_plan.h"
#include "checked.h"

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The settings a sweep varies and the grid of every combination of them.
namespace zelbora::batch {

// The most runs one sweep makes: enough for a fine two-parameter study, few
// enough that a mistyped step is caught before hours of work.
inline constexpr std::int64_t MaxCombinations = 100'000;

// A varied setting, NAME=VALUES: the setting and the values it takes in turn, each a
// checked setting whose text is what the sweep's table shows.
struct VariedSetting
{
    QString argument; // NAME=..., for messages
    QString name;
    std::vector<Setting> values;
};

// The number a text in the C locale denotes, when it is one and finite.
std::optional<double> ReadFiniteNumber(const QString& text);

// Reads NAME=FROM:TO:STEP (a range of numbers) or NAME=TEXT,TEXT,... (a list;
// one TEXT is a list of one). Refuses an unknown NAME, a malformed range, an
// empty list entry or a value the setting cannot take.
Checked<VariedSetting> ParseVary(const QString& argument);

// The texts of FROM + k * STEP for k = 0, 1, ... while the value has not
// passed TO by more than a billionth of STEP, so that a step that does not
// add up exactly (-0.5 down to -3 by -0.1) still reaches TO. Each text is the
// value's shortest round-trip text. Refuses a STEP of 0, a STEP leading away
// from TO, or more than MaxCombinations values.
Checked<std::vector<QString>> RangeTexts(double from, double to, double step);

// Every combination of the varied settings, the first varying slowest, as
// nested loops in the order the settings are given.
class SweepGrid
{
public:
    // Refuses, naming the varied setting, a field varied twice (under any of
    // its names) or more than MaxCombinations combinations in all.
    static Checked<SweepGrid> Make(std::vector<VariedSetting> varied);

    std::int64_t size() const { return size_; }
    const std::vector<VariedSetting>& varied() const { return varied_; }

    // Which value of varied setting `setting` combination `combination` takes.
    std::size_t valueIndex(std::int64_t combination, std::size_t setting) const;

    // Appends the settings of the combination, in the order of the varied
    // settings, written in the locale the run reads them in (InPlanLocale).
    void appendSettings(std::int64_t combination, const QLocale& locale,
                        std::vector<Change>& changes) const;

private:
    explicit SweepGrid(std::vector<VariedSetting> varied);

    std::vector<VariedSetting> varied_;
    std::vector<std::int64_t> strides_;
    std::int64_t size_ = 1;
};

} // namespace zelbora::batch

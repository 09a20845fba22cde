// Drives the simulation state through the operations the windows perform on
// it, in any order and with any text, and checks after each one that it
// changed only what it should and that the state stays within its bounds.
//
// Input: one operation a line. The first byte names it; any other byte picks
// one by its remainder, so every input is a valid program.
//   c <field> <text>   commit <text> to a field as its dialog does; <field> is
//                      a1 a2 K1 T1 K2 T2 delay Kp Ti Td setpoint cmin cmax
//                      intensity duration (any other word picks one)
//   o <1|2>            press an order button (second order re-reads a1's text)
//   s <P|I|D|C>        press a switch button
//   k <0..4>           pick a disturbance kind
//   i                  press the integral reset
//   r                  restart the simulation
//   p <n>              run n passes (1 to 250)
//   g                  switch the passes between the runner's null gauges and
//                      gauges holding the controller dialog's ranges
//   l <0..4>           set the number locale (C, de_DE, fr_FR, ar_EG, hi_IN)
// Non-finite values are welcome: the arithmetic is IEEE and never traps.

#include "fuzz_support.h"
#include "gauge_panel.h"
#include "number_text.h"
#include "parameter_commits.h"
#include "simulation_pass.h"
#include "simulation_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

using namespace zelbora;
using zelbora::fuzz::Same;

namespace {

using S = SimulationState;

// Every parameter a window writes.
constexpr double S::*ParameterNumbers[] = {&S::TimeStep,
                                           &S::a2,
                                           &S::T1,
                                           &S::T2,
                                           &S::Delay,
                                           &S::Tau,
                                           &S::Csi,
                                           &S::SetPoint,
                                           &S::Td,
                                           &S::CMax,
                                           &S::DurationOrFrequency};
constexpr EnteredValue S::*ParameterEntries[] = {&S::a1, &S::K1,   &S::K2,       &S::Kp,
                                                 &S::Ti, &S::CMin, &S::Intensity};
constexpr std::int16_t S::*ParameterIntegers[] = {&S::SystemOrder, &S::DelaySteps, &S::ControllerOn,
                                                  &S::DisturbanceKind};
constexpr bool S::*ParameterSwitches[] = {&S::PActionOn, &S::IActionOn, &S::DActionOn};

// The memory the run loop and the engine blocks keep.
constexpr double S::*MemoryNumbers[] = {&S::SimTime,
                                        &S::PrevDisturbanceInput,
                                        &S::PrevManipulatedInput,
                                        &S::PrevProcessOutput,
                                        &S::PrevOutputRate,
                                        &S::ProcessOutput,
                                        &S::OutputRate,
                                        &S::PAction,
                                        &S::IAction,
                                        &S::DAction,
                                        &S::ControllerOutput,
                                        &S::PreviousOutput,
                                        &S::IntegralSum};
constexpr History S::*Histories[] = {&S::TimeHistory, &S::DisturbanceHistory,
                                     &S::ManipulatedHistory, &S::OutputHistory};

// Arrays are only ever copied and shifted, so they must keep every bit.
template <typename Array> bool sameArray(const Array& a, const Array& b)
{
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

bool sameEntry(const EnteredValue& a, const EnteredValue& b)
{
    return Same(a.number(), b.number()) && a.holdsText() == b.holdsText() && a.text() == b.text();
}

bool sameParameters(const S& a, const S& b)
{
    for (const auto m : ParameterNumbers) {
        if (!Same(a.*m, b.*m)) {
            return false;
        }
    }
    for (const auto m : ParameterEntries) {
        if (!sameEntry(a.*m, b.*m)) {
            return false;
        }
    }
    for (const auto m : ParameterIntegers) {
        if (a.*m != b.*m) {
            return false;
        }
    }
    for (const auto m : ParameterSwitches) {
        if (a.*m != b.*m) {
            return false;
        }
    }
    return a.DisturbanceNames == b.DisturbanceNames;
}

bool sameState(const S& a, const S& b)
{
    if (!sameParameters(a, b) || a.SampleIndex != b.SampleIndex ||
        !sameArray(a.DelayLine, b.DelayLine)) {
        return false;
    }
    for (const auto m : MemoryNumbers) {
        if (!Same(a.*m, b.*m)) {
            return false;
        }
    }
    for (const auto m : Histories) {
        if (!sameArray(a.*m, b.*m)) {
            return false;
        }
    }
    return true;
}

// The bounds that hold between any two operations.
void checkInvariants(const S& s)
{
    FUZZ_CHECK(s.TimeStep == 0.1);
    FUZZ_CHECK(s.SampleIndex >= 0 && s.SampleIndex <= HistorySlots - 2);
    FUZZ_CHECK(s.DelaySteps >= 0 && s.DelaySteps <= MaxDelaySteps);
    FUZZ_CHECK(Same(s.Delay, s.DelaySteps * s.TimeStep));
    FUZZ_CHECK(s.DisturbanceKind >= 0 && s.DisturbanceKind < DisturbanceKinds);
    FUZZ_CHECK(s.SystemOrder == 1 || s.SystemOrder == 2);
    static const auto names = DisturbanceKindNames();
    FUZZ_CHECK(s.DisturbanceNames == names);
}

// Gauges holding the ranges the controller dialog gives them: minimum 0 and
// the maxima of its last CMaxT commit. The controller must keep every value
// it shows within a range that is not empty, and never show a NaN.
class DialogGauges final : public GaugePanel
{
public:
    void setMaxima(GaugeMaxima maxima) { maxima_ = maxima; }

    float gaugeMin(GaugeId) override { return 0.0f; }
    float gaugeMax(GaugeId id) override
    {
        return id == GaugeId::C ? maxima_.total : maxima_.action;
    }
    void setGaugeValue(GaugeId id, float value) override
    {
        FUZZ_CHECK(!std::isnan(value));
        const float max = gaugeMax(id);
        if (max >= 0.0f) {
            FUZZ_CHECK(value >= 0.0f && value <= max);
        }
    }

private:
    GaugeMaxima maxima_{2000.0f, 200.0f};
};

enum class Field {
    a1,
    a2,
    K1,
    T1,
    K2,
    T2,
    Delay,
    Kp,
    Ti,
    Td,
    SetPoint,
    CMin,
    CMax,
    Intensity,
    Duration
};

constexpr std::string_view FieldNames[] = {"a1",       "a2",    "K1",   "T1",        "K2",
                                           "T2",       "delay", "Kp",   "Ti",        "Td",
                                           "setpoint", "cmin",  "cmax", "intensity", "duration"};

Field fieldNamed(std::string_view word)
{
    const auto* named = std::find(std::begin(FieldNames), std::end(FieldNames), word);
    if (named != std::end(FieldNames)) {
        return static_cast<Field>(named - std::begin(FieldNames));
    }
    unsigned sum = 0;
    for (const char c : word) {
        sum += static_cast<unsigned char>(c);
    }
    return static_cast<Field>(sum % std::size(FieldNames));
}

// The state of one run and the controls around it that the operations use:
// the a1 field's text, which the second-order button reads again, and the
// gauges.
struct Run
{
    S state;
    QString a1Text = QStringLiteral("1");
    DialogGauges dialogGauges;
    NullGaugePanel nullGauges;
    bool useDialogGauges = false;
};

// An entered value takes the text as typed and the text's number, or keeps its
// number when the text is not one.
void checkEntry(const EnteredValue& after, const EnteredValue& before, const QString& text)
{
    const std::optional<double> number = ReadNumber(text);
    FUZZ_CHECK(after.holdsText() && after.text() == text);
    FUZZ_CHECK(Same(after.number(), number ? *number : before.number()));
}

// A converted parameter takes the text's number or stays as it was.
void checkNumber(double after, double before, const QString& text)
{
    const std::optional<double> number = ReadNumber(text);
    FUZZ_CHECK(Same(after, number ? *number : before));
}

// Tau and Csi shown for a second-order denominator.
void checkSecondOrderDisplay(const S& s, bool tauFollowsA1)
{
    if (tauFollowsA1) {
        FUZZ_CHECK(Same(s.Tau, std::sqrt(s.a1.number())));
    }
    FUZZ_CHECK(Same(s.Csi, (s.a2 / 2) / s.Tau));
}

// The dead time keeps its whole steps within the delay line: the floor of
// time / TimeStep, 0 for negative times and 100 beyond ten time units.
void checkDelay(const S& after, const S& before, const QString& text)
{
    const std::optional<double> typed = ReadNumber(text);
    if (!typed) {
        FUZZ_CHECK(after.DelaySteps == before.DelaySteps && Same(after.Delay, before.Delay));
        return;
    }
    const double q = *typed / after.TimeStep;
    if (q < 0) {
        FUZZ_CHECK(after.DelaySteps == 0);
    } else if (q >= MaxDelaySteps) {
        FUZZ_CHECK(after.DelaySteps == MaxDelaySteps);
    } else {
        FUZZ_CHECK(after.DelaySteps == static_cast<int>(std::floor(q)));
    }
}

void commit(Run& run, Field field, const QString& text)
{
    S& s = run.state;
    const S before = s;
    S expected = before;
    switch (field) {
    case Field::a1:
        CommitA1(s, text);
        run.a1Text = text;
        checkEntry(s.a1, before.a1, text);
        checkSecondOrderDisplay(s, true);
        expected.a1 = s.a1;
        expected.Tau = s.Tau;
        expected.Csi = s.Csi;
        break;
    case Field::a2:
        CommitA2(s, text);
        checkNumber(s.a2, before.a2, text);
        if (s.SystemOrder == 2) {
            FUZZ_CHECK(Same(s.Tau, before.Tau));
            checkSecondOrderDisplay(s, false);
            expected.Csi = s.Csi;
        } else {
            FUZZ_CHECK(Same(s.Tau, s.a2));
            expected.Tau = s.Tau;
        }
        expected.a2 = s.a2;
        break;
    case Field::K1:
        s.K1.setText(text);
        checkEntry(s.K1, before.K1, text);
        expected.K1 = s.K1;
        break;
    case Field::T1:
        CommitNumber(s.T1, text);
        checkNumber(s.T1, before.T1, text);
        expected.T1 = s.T1;
        break;
    case Field::K2:
        s.K2.setText(text);
        checkEntry(s.K2, before.K2, text);
        expected.K2 = s.K2;
        break;
    case Field::T2:
        CommitNumber(s.T2, text);
        checkNumber(s.T2, before.T2, text);
        expected.T2 = s.T2;
        break;
    case Field::Delay:
        FUZZ_CHECK(CommitDelay(s, text) == ReadNumber(text).has_value());
        checkDelay(s, before, text);
        expected.DelaySteps = s.DelaySteps;
        expected.Delay = s.Delay;
        break;
    case Field::Kp:
        s.Kp.setText(text);
        checkEntry(s.Kp, before.Kp, text);
        expected.Kp = s.Kp;
        break;
    case Field::Ti:
        s.Ti.setText(text);
        checkEntry(s.Ti, before.Ti, text);
        expected.Ti = s.Ti;
        break;
    case Field::Td:
        CommitNumber(s.Td, text);
        checkNumber(s.Td, before.Td, text);
        expected.Td = s.Td;
        break;
    case Field::SetPoint:
        CommitNumber(s.SetPoint, text);
        checkNumber(s.SetPoint, before.SetPoint, text);
        expected.SetPoint = s.SetPoint;
        break;
    case Field::CMin:
        s.CMin.setText(text);
        checkEntry(s.CMin, before.CMin, text);
        expected.CMin = s.CMin;
        break;
    case Field::CMax:
        CommitNumber(s.CMax, text);
        checkNumber(s.CMax, before.CMax, text);
        run.dialogGauges.setMaxima(GaugeMaximaFor(s));
        expected.CMax = s.CMax;
        break;
    case Field::Intensity:
        s.Intensity.setText(text);
        checkEntry(s.Intensity, before.Intensity, text);
        expected.Intensity = s.Intensity;
        break;
    case Field::Duration:
        CommitNumber(s.DurationOrFrequency, text);
        checkNumber(s.DurationOrFrequency, before.DurationOrFrequency, text);
        expected.DurationOrFrequency = s.DurationOrFrequency;
        break;
    }
    FUZZ_CHECK(sameState(expected, s));
}

void selectOrder(Run& run, bool second)
{
    S& s = run.state;
    const S before = s;
    S expected = before;
    if (second) {
        SelectOrder2(s, run.a1Text);
        checkEntry(s.a1, before.a1, run.a1Text);
        checkSecondOrderDisplay(s, true);
        expected.SystemOrder = 2;
        expected.a1 = s.a1;
        expected.Tau = s.Tau;
        expected.Csi = s.Csi;
    } else {
        SelectOrder1(s);
        expected.SystemOrder = 1;
        expected.Tau = before.a2;
    }
    FUZZ_CHECK(sameState(expected, s));
}

void toggle(Run& run, char which)
{
    S& s = run.state;
    S expected = s;
    switch (which) {
    case 'P':
        ToggleSwitch(s.PActionOn);
        expected.PActionOn = !expected.PActionOn;
        break;
    case 'I':
        ToggleSwitch(s.IActionOn);
        expected.IActionOn = !expected.IActionOn;
        break;
    case 'D':
        ToggleSwitch(s.DActionOn);
        expected.DActionOn = !expected.DActionOn;
        break;
    default:
        ToggleController(s.ControllerOn);
        expected.ControllerOn = expected.ControllerOn == -1 ? 0 : -1;
        break;
    }
    FUZZ_CHECK(sameState(expected, s));
}

void pickKind(Run& run, int kind)
{
    S expected = run.state;
    run.state.DisturbanceKind = static_cast<std::int16_t>(kind);
    expected.DisturbanceKind = static_cast<std::int16_t>(kind);
    FUZZ_CHECK(sameState(expected, run.state));
}

void resetIntegral(Run& run)
{
    S expected = run.state;
    run.state.IntegralSum = 0;
    expected.IntegralSum = 0;
    FUZZ_CHECK(sameState(expected, run.state));
}

// The restart clears the clock, the history, the process memory and the
// integral, and keeps every parameter and the output the controller last saw
// (or 0, when that was not finite).
void restart(Run& run)
{
    S& s = run.state;
    const S before = s;
    ResetSimulation(s);
    FUZZ_CHECK(sameParameters(before, s));
    FUZZ_CHECK(s.SimTime == 0 && s.SampleIndex == 0 && s.IntegralSum == 0);
    const double kept = std::isfinite(before.PreviousOutput) ? before.PreviousOutput : 0.0;
    FUZZ_CHECK(Same(s.PreviousOutput, kept));
    FUZZ_CHECK(std::isfinite(s.OutputRate));
    for (int k = 0; k < HistorySlots; ++k) {
        FUZZ_CHECK(Same(s.TimeHistory[k], s.TimeStep * k));
        FUZZ_CHECK(s.DisturbanceHistory[k] == 0 && s.ManipulatedHistory[k] == 0 &&
                   s.OutputHistory[k] == 0);
    }
    FUZZ_CHECK(
        std::all_of(s.DelayLine.begin(), s.DelayLine.end() - 1, [](double v) { return v == 0; }));
}

// One pass records the time, the disturbance and the controller output in
// its slot and the process output in the next, scrolling the history when it
// is full, and leaves every parameter alone.
void pass(Run& run)
{
    S& s = run.state;
    const S before = s;
    const int i = before.SampleIndex;
    GaugePanel& gauges =
        run.useDialogGauges ? static_cast<GaugePanel&>(run.dialogGauges) : run.nullGauges;
    const PassSignals out = PerformPass(s, gauges);

    std::array<History, std::size(Histories)> expected;
    for (std::size_t h = 0; h < expected.size(); ++h) {
        expected[h] = before.*Histories[h];
    }
    expected[0][i] = before.SimTime;
    expected[1][i] = out.x1;
    expected[2][i] = out.x2;
    expected[3][i + 1] = out.y;
    int next = i + 1;
    if (next == HistorySlots - 1) {
        for (History& history : expected) {
            std::copy(history.begin() + 1, history.end(), history.begin());
        }
        next = HistorySlots - 2;
    }
    FUZZ_CHECK(s.SampleIndex == next);
    for (std::size_t h = 0; h < expected.size(); ++h) {
        FUZZ_CHECK(sameArray(expected[h], s.*Histories[h]));
    }

    FUZZ_CHECK(sameParameters(before, s));
    FUZZ_CHECK(Same(s.SimTime, before.SimTime + s.TimeStep));
    FUZZ_CHECK(Same(s.PreviousOutput, before.OutputHistory[i]));
    FUZZ_CHECK(Same(s.ControllerOutput, out.x2));
    if (s.ControllerOn == 0) {
        FUZZ_CHECK(out.x2 == 0 && s.PAction == 0 && s.IAction == 0 && s.DAction == 0);
    }
    FUZZ_CHECK(Same(s.PrevDisturbanceInput, out.x1) && Same(s.PrevManipulatedInput, out.x2));
    FUZZ_CHECK(Same(s.PrevProcessOutput, s.ProcessOutput) && Same(s.PrevOutputRate, s.OutputRate));
    FUZZ_CHECK(Same(s.DelayLine[0], s.ProcessOutput));
    FUZZ_CHECK(std::memcmp(&before.DelayLine[0], &s.DelayLine[1], MaxDelaySteps * sizeof(double)) ==
               0);
    FUZZ_CHECK(Same(out.y, s.DelayLine[s.DelaySteps]));
}

// A line split into its operation byte and its argument.
struct Line
{
    char op;
    std::string_view argument;
};

Line splitLine(std::string_view line)
{
    static constexpr std::string_view operations = "coskirpgl";
    char op = line.front();
    if (operations.find(op) == std::string_view::npos) {
        op = operations[static_cast<unsigned char>(op) % operations.size()];
    }
    std::string_view argument = line.substr(1);
    if (!argument.empty() && argument.front() == ' ') {
        argument.remove_prefix(1);
    }
    return {op, argument};
}

// The leading decimal number of an argument, or the fallback without one.
int leadingNumber(std::string_view argument, int fallback)
{
    int value = 0;
    std::size_t k = 0;
    for (; k < argument.size() && k < 4 && argument[k] >= '0' && argument[k] <= '9'; ++k) {
        value = value * 10 + (argument[k] - '0');
    }
    return k == 0 ? fallback : value;
}

QString textOf(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Bounds on one input, so that each run stays short.
constexpr int MaxOperations = 256;
constexpr int MaxPasses = 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QLocale::setDefault(fuzz::LocaleFor('0'));
    Run run;
    checkInvariants(run.state);

    std::string_view input(reinterpret_cast<const char*>(data), size);
    int operations = 0;
    int passes = 0;
    while (!input.empty() && operations < MaxOperations) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (line.empty()) {
            continue;
        }
        ++operations;
        const auto [op, argument] = splitLine(line);
        switch (op) {
        case 'c': {
            const std::size_t space = argument.find(' ');
            const std::string_view word = argument.substr(0, space);
            const std::string_view text =
                space == std::string_view::npos ? std::string_view{} : argument.substr(space + 1);
            commit(run, fieldNamed(word), textOf(text));
            break;
        }
        case 'o':
            selectOrder(run, argument.empty() || argument.front() != '1');
            break;
        case 's':
            toggle(run, argument.empty() ? 'C' : argument.front());
            break;
        case 'k':
            pickKind(run, leadingNumber(argument, 0) % DisturbanceKinds);
            break;
        case 'i':
            resetIntegral(run);
            break;
        case 'r':
            restart(run);
            break;
        case 'p':
            for (int n = std::clamp(leadingNumber(argument, 1), 1, 250);
                 n > 0 && passes < MaxPasses; --n, ++passes) {
                pass(run);
                checkInvariants(run.state);
            }
            break;
        case 'g':
            run.useDialogGauges = !run.useDialogGauges;
            break;
        case 'l':
            QLocale::setDefault(fuzz::LocaleFor(argument.empty() ? '0' : argument.front()));
            break;
        }
        checkInvariants(run.state);
    }
    return 0;
}

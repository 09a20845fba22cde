#include "loop_analysis.h"

#include "frequency_margins.h"
#include "loop_model.h"
#include "loop_response.h"
#include "matrix_poles.h"
#include "pass_matrix.h"
#include "response_crossings.h"
#include "simulation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zelbora {
namespace {

using Complex = std::complex<double>;
constexpr double Pi = std::numbers::pi;

// Checks of the delay margin's candidates by the poles, before it falls back
// to trying every delay.
constexpr int DelayCandidatesChecked = 3;
constexpr double WholeStepTolerance = 1e-7;
constexpr double RoundingSpread = 1e3;
constexpr double TrustedNoise = 1e-6;

MatrixPoles LoopPoles(const LoopModel& model)
{
    return PolesOf(PassMatrix(model, LayoutOf(model)));
}

bool Stable(const LoopModel& model)
{
    const MatrixPoles p = LoopPoles(model);
    return p.converged && SpectralRadius(p.poles) < 1.0;
}

// Angles per step over (0, pi]: evenly spaced finely enough that the dead
// time turns the response by less than half a radian between two points, so
// the search rarely has to halve them, below them a logarithmic stretch
// down to 1e-7 pi for slow processes and integrators.
std::vector<double> PassGrid(const LoopModel& model)
{
    const int even = std::max(256, 7 * (model.delaySteps + 4));
    return FrequencyGrid(Pi, even, 40, 1e-7);
}

// The response at the ends of the angle range, where it is real: at pi
// always, at 0 when it is finite there (no integral).
std::vector<Crossing> PassEnds(const std::function<Complex(double)>& response, bool finiteAtZero)
{
    std::vector<Crossing> ends{{Pi, {response(Pi).real(), 0.0}}};
    if (finiteAtZero) {
        ends.push_back({0.0, {response(0.0).real(), 0.0}});
    }
    return ends;
}

// The extra steps of dead time at which the phase of a unit-circle crossing
// reaches -180: its phase margin over its angle, and every turn after it.
// With |Lr(-1)| >= 1 the end of the response at pi flips sign with each
// extra step, so one and two steps are candidates too.
std::vector<int> DelayCandidates(const ResponseCrossings& crossings, Complex atTop, int room)
{
    std::vector<int> candidates;
    for (const Crossing& c : crossings.unitCircle) {
        const double phase = PhaseMarginDegrees(c.value) * (Pi / 180.0);
        const double turn = 2 * Pi / c.at;
        const double first = phase > 0 ? phase / c.at : phase / c.at + turn;
        // A turn takes at least two steps, as the angle is at most pi. A
        // delay a hair above a whole step is taken as that step, whose pole
        // sits on the circle; DelayMargin checks the step after it too.
        for (int n = 0; first + n * turn <= room; ++n) {
            const double steps = std::ceil(first + n * turn - WholeStepTolerance);
            candidates.push_back(std::max(1, static_cast<int>(steps)));
        }
    }
    if (std::abs(atTop) >= 1.0) {
        candidates.insert(candidates.end(), {1, 2});
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::erase_if(candidates, [room](int m) { return m > room; });
    return candidates;
}

// The delay margin of a stable loop. Between two candidates no pole crosses
// the unit circle, so the first candidate at which the poles say the loop
// is unstable is the margin; the step after a candidate is checked too, as
// a crossing that falls on a whole step may round either way. Should none of
// the first candidates be confirmed, every other delay is tried in turn.
std::optional<int> DelayMargin(const LoopModel& model, const ResponseCrossings& crossings,
                               Complex atTop)
{
    const int room = MaxDelaySteps - model.delaySteps;
    const std::vector<int> candidates = DelayCandidates(crossings, atTop, room);
    if (candidates.empty()) {
        return std::nullopt;
    }
    LoopModel delayed = model;
    const auto unstableWith = [&](int extra) {
        delayed.delaySteps = model.delaySteps + extra;
        return !Stable(delayed);
    };
    const int checked = std::min<int>(DelayCandidatesChecked, static_cast<int>(candidates.size()));
    for (int k = 0; k < checked; ++k) {
        const int extra = candidates[static_cast<std::size_t>(k)];
        if (unstableWith(extra)) {
            return extra;
        }
        if (extra < room && unstableWith(extra + 1)) {
            return extra + 1;
        }
    }
    for (int extra = 1; extra <= room; ++extra) {
        const bool tried =
            std::binary_search(candidates.begin(), candidates.begin() + checked, extra) ||
            std::binary_search(candidates.begin(), candidates.begin() + checked, extra - 1);
        if (!tried && unstableWith(extra)) {
            return extra;
        }
    }
    return std::nullopt;
}

struct UltimatePoint
{
    std::optional<double> gain;
    std::optional<double> period;
};

// The P-only loop closes through Kp G = 1. Taken from Kp = -1 / K2, on
// the side of negative feedback, its return ratio is G / K2, and a pole
// reaches the circle at the factor k > 0 where 1 + k G / K2 = 0, so at
// Kp = -k / K2.
UltimatePoint UltimateOf(const LoopModel& model)
{
    LoopModel open = model;
    open.controllerOn = false;
    const MatrixPoles processPoles = LoopPoles(open);
    if (model.K2 == 0 || !processPoles.converged || SpectralRadius(processPoles.poles) >= 1.0) {
        return {};
    }
    const std::function<Complex(double)> loop = [&](double theta) {
        return PassProcess(model, theta) / model.K2;
    };
    const std::vector<Crossing> ends = PassEnds(loop, true);
    const auto limit = SmallestGainLimit(FindCrossings(loop, PassGrid(model)), ends, 0.0);
    if (!limit || limit->at == 0) {
        return {};
    }
    return {-limit->factor / model.K2, 2 * Pi * model.dt / limit->at};
}

ContinuousMargins ContinuousOf(const LoopModel& model)
{
    constexpr double Top = 1e4;
    constexpr double Lowest = 1e-5;
    constexpr int LogPoints = 360;
    constexpr double MinSpan = 1e-6;
    const double deadTime = model.delaySteps * model.dt;
    const double top = deadTime > 0 ? std::min(Top, 200 * Pi / deadTime) : Top;
    // Down to 1e-5, or well below the top when a long dead time brings it low.
    const std::vector<double> grid =
        FrequencyGrid(top, 1, LogPoints, std::min(Lowest / top, MinSpan));
    const std::function<Complex(double)> loop = [&](double omega) {
        return ContinuousLoop(model, omega);
    };
    std::vector<Crossing> ends;
    if (!model.i) {
        ends.push_back({0.0, {loop(0.0).real(), 0.0}});
    }
    const FrequencyMargins m = MarginsOf(FindCrossings(loop, grid), ends);
    return {m.gainMargin, m.phaseMargin, m.gainCrossover, m.phaseCrossover};
}

std::optional<double> PerTime(std::optional<double> angle, double dt)
{
    if (!angle) {
        return std::nullopt;
    }
    return *angle / dt;
}

} // namespace

LoopAnalysis AnalyseLoop(const SimulationState& state)
{
    LoopAnalysis analysis;
    const LoopModelReading reading = ReadLoopModel(state);
    if (!reading.valid) {
        analysis.reason = reading.reason;
        return analysis;
    }
    const LoopModel& model = reading.model;
    const LoopMatrix matrix = PassMatrix(model, LayoutOf(model));
    if (!matrix.allFinite()) {
        analysis.reason = QStringLiteral("a coefficient of the pass overflows");
        return analysis;
    }
    MatrixPoles poles = PolesOf(matrix);
    if (!poles.converged) {
        analysis.reason = QStringLiteral("the poles of the pass did not converge");
        return analysis;
    }
    // The eigenvalues carry an error of some thousand rounding units of the
    // matrix's size; once that is no longer small, a radius within it of 1
    // says nothing about stability.
    const double radius = SpectralRadius(poles.poles);
    const double noise = RoundingSpread * std::numeric_limits<double>::epsilon() *
                         matrix.cwiseAbs().rowwise().sum().maxCoeff();
    if (noise > TrustedNoise && std::abs(radius - 1.0) <= noise) {
        analysis.reason = QStringLiteral("the pass's coefficients are too large to tell whether "
                                         "its poles lie inside the unit circle");
        return analysis;
    }
    analysis.valid = true;
    analysis.poles = std::move(poles.poles);
    analysis.spectralRadius = radius;
    analysis.stable = radius < 1.0;

    const std::function<Complex(double)> returnRatio = [&](double theta) {
        return PassReturnRatio(model, theta);
    };
    const ResponseCrossings crossings = FindCrossings(returnRatio, PassGrid(model));
    const std::vector<Crossing> ends = PassEnds(returnRatio, !model.i);
    const FrequencyMargins margins = MarginsOf(crossings, ends);
    analysis.gainMargin = margins.gainMargin;
    analysis.phaseCrossover = PerTime(margins.phaseCrossover, model.dt);
    analysis.phaseMargin = margins.phaseMargin;
    analysis.gainCrossover = PerTime(margins.gainCrossover, model.dt);
    if (analysis.stable) {
        analysis.delayMarginSteps = DelayMargin(model, crossings, ends.front().value);
    }
    const UltimatePoint ultimate = UltimateOf(model);
    analysis.ultimateGain = ultimate.gain;
    analysis.ultimatePeriod = ultimate.period;
    analysis.continuous = ContinuousOf(model);
    return analysis;
}

std::vector<Complex> ReturnRatio(const SimulationState& state, std::span<const double> omegas)
{
    const LoopModelReading reading = ReadLoopModel(state);
    std::vector<Complex> values;
    values.reserve(omegas.size());
    for (const double omega : omegas) {
        values.push_back(reading.valid ? PassReturnRatio(reading.model, omega * reading.model.dt)
                                       : Complex(std::numeric_limits<double>::quiet_NaN(),
                                                 std::numeric_limits<double>::quiet_NaN()));
    }
    return values;
}

std::vector<Complex> ContinuousReturnRatio(const SimulationState& state,
                                           std::span<const double> omegas)
{
    const LoopModelReading reading = ReadLoopModel(state);
    std::vector<Complex> values;
    values.reserve(omegas.size());
    for (const double omega : omegas) {
        values.push_back(reading.valid ? ContinuousLoop(reading.model, omega)
                                       : Complex(std::numeric_limits<double>::quiet_NaN(),
                                                 std::numeric_limits<double>::quiet_NaN()));
    }
    return values;
}

} // namespace zelbora

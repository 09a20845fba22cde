#include "response_crossings.h"

#include <cmath>
#include <limits>
#include <optional>

namespace zelbora {
namespace {

using Complex = std::complex<double>;

constexpr int MaxHalvings = 16;
// A response that turns wildly everywhere (time constants far apart by
// hundreds of orders of magnitude) stops being halved after this many
// evaluations, and its crossings stop being narrowed after twice as many;
// a sensible loop needs a few thousand.
constexpr int MaxEvaluations = 20000;
constexpr int MaxNarrowingSteps = 100;
constexpr double MaxTurn = 0.5;
constexpr double MaxMagnitudeStep = 1.0;
// A phase sine or a log magnitude this close to 0 is a crossing.
constexpr double NarrowEnough = 1e-15;

// A response value with its magnitude and the magnitude's logarithm, taken
// once: the search compares each sample with both its neighbours.
struct Sample
{
    Sample(double where, Complex v) : at(where), value(v), magnitude(std::abs(v))
    {
        logMagnitude = std::log(magnitude);
    }

    double at;
    Complex value;
    double magnitude;
    double logMagnitude;
};

bool Usable(const Sample& s)
{
    return std::isfinite(s.value.real()) && std::isfinite(s.value.imag()) && s.value != 0.0;
}

// Whether the phase turns by more than MaxTurn from a to b: the cosine of the
// turn is Re(b conj(a)) / (|a| |b|).
bool TurnsFar(const Sample& a, const Sample& b)
{
    static const double cosMaxTurn = std::cos(MaxTurn);
    return (b.value * std::conj(a.value)).real() < cosMaxTurn * a.magnitude * b.magnitude;
}

// The sine of the phase, and the logarithm of the magnitude: smooth across
// their zeros, so regula falsi narrows them fast.
double PhaseSine(const Sample& s)
{
    return s.value.imag() / s.magnitude;
}

double LogMagnitude(const Sample& s)
{
    return s.logMagnitude;
}

class Search
{
public:
    explicit Search(const FrequencyResponse& response) : response_(response) {}

    void interval(const Sample& a, const Sample& b, int depth)
    {
        if (!Usable(a) || !Usable(b)) {
            return;
        }
        if (depth < MaxHalvings && evaluations_ < MaxEvaluations) {
            const double magnitudeStep = std::abs(b.logMagnitude - a.logMagnitude);
            if (TurnsFar(a, b) || magnitudeStep > MaxMagnitudeStep) {
                const double mid = a.at + (b.at - a.at) / 2;
                const Sample m = sample(mid);
                interval(a, m, depth + 1);
                interval(m, b, depth + 1);
                return;
            }
        }
        if (a.value.real() < 0 || b.value.real() < 0) {
            const auto found = crossing(a, b, PhaseSine);
            if (found && found->value.real() < 0) {
                result.negativeRealAxis.push_back(*found);
            }
        }
        if (const auto found = crossing(a, b, LogMagnitude)) {
            result.unitCircle.push_back(*found);
        }
    }

    ResponseCrossings result;

private:
    // Where f, of nonzero sign at a, leaves that sign in (a, b], by the
    // Illinois variant of regula falsi, which keeps the crossing bracketed
    // and narrows both ends.
    std::optional<Crossing> crossing(Sample low, Sample high, double (*f)(const Sample&))
    {
        double fLow = f(low);
        double fHigh = f(high);
        if (fLow == 0 || std::isnan(fHigh) || ((fLow > 0) == (fHigh > 0) && fHigh != 0)) {
            return std::nullopt;
        }
        int moved = 0; // -1: low moved last, 1: high moved last
        for (int k = 0; k < MaxNarrowingSteps && fHigh != 0 && evaluations_ < 2 * MaxEvaluations;
             ++k) {
            const double width = high.at - low.at;
            if (width <= 4 * std::numeric_limits<double>::epsilon() * high.at) {
                break;
            }
            double at = high.at - fHigh * width / (fHigh - fLow);
            if (!(at > low.at && at < high.at)) {
                at = low.at + width / 2;
            }
            const Sample c = sample(at);
            const double fc = f(c);
            if (std::isnan(fc)) {
                break;
            }
            if (std::abs(fc) <= NarrowEnough) {
                return Crossing{c.at, c.value};
            }
            if ((fc > 0) == (fLow > 0)) {
                low = c;
                fLow = fc;
                if (moved == -1) {
                    fHigh /= 2;
                }
                moved = -1;
            } else {
                high = c;
                fHigh = fc;
                if (moved == 1) {
                    fLow /= 2;
                }
                moved = 1;
            }
        }
        const Sample& nearer = std::abs(fLow) < std::abs(fHigh) ? low : high;
        return Crossing{nearer.at, nearer.value};
    }

    Sample sample(double at)
    {
        ++evaluations_;
        return Sample{at, response_(at)};
    }

    const FrequencyResponse& response_;
    int evaluations_ = 0;
};

} // namespace

ResponseCrossings FindCrossings(const FrequencyResponse& response, std::span<const double> grid)
{
    Search search(response);
    if (grid.empty()) {
        return {};
    }
    Sample previous{grid[0], response(grid[0])};
    for (std::size_t k = 1; k < grid.size(); ++k) {
        const Sample next{grid[k], response(grid[k])};
        search.interval(previous, next, 0);
        previous = next;
    }
    return search.result;
}

std::vector<double> FrequencyGrid(double top, int even, int logPoints, double lowest)
{
    std::vector<double> grid;
    grid.reserve(static_cast<std::size_t>(even) + static_cast<std::size_t>(logPoints));
    const double first = top / even;
    const double low = top * lowest;
    for (int k = 0; k < logPoints; ++k) {
        grid.push_back(low * std::pow(first / low, static_cast<double>(k) / logPoints));
    }
    for (int k = 1; k <= even; ++k) {
        grid.push_back(top * k / even);
    }
    return grid;
}

} // namespace zelbora

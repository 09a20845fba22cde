#pragma once

#include <QSizeF>
#include <complex>
#include <optional>
#include <vector>

class QPainter;

namespace zelbora {

// The frequency response of a loop over a logarithmic frequency axis: the
// return ratio as simulated at each frequency, the continuous model's beside
// it (empty when not shown), and the crossovers to mark.
struct BodeCurves
{
    std::vector<double> omegas; // ascending, positive
    std::vector<std::complex<double>> loop;
    std::vector<std::complex<double>> continuous;
    std::optional<double> gainCrossover, phaseCrossover;
    // The dead time that both responses carry, in time units.
    double delay = 0.0;
};

// count frequencies spaced evenly on a logarithmic scale over the three
// decades below highest, highest included: the band a Bode plot of a
// sampled loop shows, up to its Nyquist frequency.
std::vector<double> BodeFrequencies(double highest, int count);

// The phase of each value in degrees, the first in (-180, 180], each next
// one the turn of it nearest the one before, so that the curve runs on
// through -180 rather than jumping by 360. A dead time at the frequencies
// omegas turns the phase by -omega * delay, which may be more than half a
// turn from one frequency to the next: that part is taken as known, and only
// the rest is unwrapped. A value of zero has no phase: NaN.
std::vector<double> UnwrappedPhaseDegrees(const std::vector<std::complex<double>>& values,
                                          const std::vector<double>& omegas = {},
                                          double delay = 0.0);

// Draws the magnitude in dB over the phase in degrees on a white page of the
// given size, in pixels, over one logarithmic frequency axis with a tick at
// every decade; the continuous model in the lighter shade of the loop's
// colour, the 0 dB and -180 degree lines, and each crossover as a labelled
// vertical line through both plots.
void DrawBode(QPainter& painter, const QSizeF& size, const BodeCurves& curves);

} // namespace zelbora

// The cost of one pass of the simulation window's run loop: the redraw of
// both charts (300 values loaded, both painted), the step of the loop and the
// event pump, with the window shown on the offscreen platform and pacing off.
// A PI loop against a step keeps the curves and their value axes moving.
#include "draw_graphs.h"
#include "event_pump.h"
#include "fonts.h"
#include "gauge_panel.h"
#include "simulation_pass.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "trend_chart.h"

#include <QApplication>
#include <QWindow>
#include <benchmark/benchmark.h>

using namespace zelbora;

namespace {

void setUpPiLoop(SimulationState& s)
{
    s.ControllerOn = -1;
    s.PActionOn = true;
    s.IActionOn = true;
    s.Kp = -2.0;
    s.Ti = 4.0;
}

// The window shown and exposed, so that every redraw paints.
Simulacao& shownWindow()
{
    Simulacao& window = Simulacao::Instance();
    window.Show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        DoEvents();
    }
    return window;
}

void restartWhenSettled(SimulationState& s)
{
    if (s.SimTime > 60.0) {
        ResetSimulation(s);
    }
}

void WindowPass(benchmark::State& bench)
{
    Simulacao& window = shownWindow();
    auto* entradas = window.findChild<TrendChart*>(QStringLiteral("Entradas"));
    auto* saida = window.findChild<TrendChart*>(QStringLiteral("Saída"));
    SimulationState& s = ProgramState();
    setUpPiLoop(s);
    ResetSimulation(s);
    NullGaugePanel gauges;
    for (auto _ : bench) {
        DrawGraphs(s, *entradas, *saida);
        PerformPass(s, gauges);
        DoEvents();
        restartWhenSettled(s);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(WindowPass)->Unit(benchmark::kMicrosecond);

// The redraw alone, of two neighbouring passes of a settling loop in turn:
// the curves move while the axes stay, so that each chart's backdrop (frame,
// labels, ticks) is reused from redraw to redraw.
void SteadyRedraw(benchmark::State& bench)
{
    Simulacao& window = shownWindow();
    auto* entradas = window.findChild<TrendChart*>(QStringLiteral("Entradas"));
    auto* saida = window.findChild<TrendChart*>(QStringLiteral("Saída"));
    SimulationState s;
    setUpPiLoop(s);
    ResetSimulation(s);
    NullGaugePanel gauges;
    for (int k = 0; k < 150; ++k) {
        PerformPass(s, gauges);
    }
    const SimulationState before = s;
    PerformPass(s, gauges);
    const SimulationState* const states[] = {&before, &s};
    int k = 0;
    for (auto _ : bench) {
        DrawGraphs(*states[k], *entradas, *saida);
        k = 1 - k;
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(SteadyRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    TrendChart::setPaced(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

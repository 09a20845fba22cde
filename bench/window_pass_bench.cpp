// The cost of one pass of the simulation window's run loop: the redraw of
// both charts (300 values loaded, both painted), the step of the loop and the
// event pump, with the window shown on the offscreen platform and pacing off.
// A PI loop against a step keeps the curves and their value axes moving.
#include "chart_plot_mapping.h"
#include "curve_stroke.h"
#include "draw_graphs.h"
#include "event_pump.h"
#include "fonts.h"
#include "gauge_panel.h"
#include "run_pacer.h"
#include "simulation_pass.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "trend_chart.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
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

// The passes of the PI loop in the shown window, each with its redraw.
void runPasses(benchmark::State& bench, Simulacao& window)
{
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

void WindowPass(benchmark::State& bench)
{
    runPasses(bench, shownWindow());
}
BENCHMARK(WindowPass)->Unit(benchmark::kMicrosecond);

// The same pass with the window as large as a maximised one on a 1920 x 1080
// screen: the charts share the extra room, and every redraw paints them.
void WindowPassFullHd(benchmark::State& bench)
{
    Simulacao& window = shownWindow();
    const QSize normal = window.size();
    window.resize(1920, 1080);
    DoEvents();
    runPasses(bench, window);
    window.resize(normal);
    DoEvents();
}
BENCHMARK(WindowPassFullHd)->Unit(benchmark::kMicrosecond);

// What a maximised chart's antialiased curve costs on its own: the Output
// chart's curve of the PI loop in its swing, stroked as the chart strokes it
// into the screen's pixels, across a plot of the maximised chart's size.
// Every pass of a running loop strokes each of the window's three curves once.
void StrokeCurveFullHd(benchmark::State& bench)
{
    SimulationState s;
    setUpPiLoop(s);
    ResetSimulation(s);
    NullGaugePanel gauges;
    for (int k = 0; k < 60; ++k) {
        PerformPass(s, gauges);
    }
    const std::span<const double> curve(s.OutputHistory.data() + 1, HistorySlots - 1);
    DataRange range;
    for (const double value : curve) {
        range.include(value);
    }
    const QRectF plot(40.0, 30.0, 890.0, 893.0);
    const PlotMapping mapping(plot, int(curve.size()), ValueAxis::Fit(range));
    const std::vector<QPolygonF> runs = CurveRuns(curve, mapping);
    QImage layer(932, 939, QImage::Format_RGB32);
    layer.fill(Qt::white);
    for (auto _ : bench) {
        for (const QPolygonF& run : runs) {
            StrokeCurve(layer, run.translated(0.5, 0.5), {qRgb(255, 0, 0), false}, layer.rect());
        }
    }
}
BENCHMARK(StrokeCurveFullHd)->Unit(benchmark::kMicrosecond);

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
        entradas->holdPaints();
        saida->holdPaints();
        DrawGraphs(*states[k], *entradas, *saida);
        entradas->releaseHeld();
        saida->releaseHeld();
        PaintUpdates(window);
        k = 1 - k;
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(SteadyRedraw)->Unit(benchmark::kMicrosecond);

// The window's own run loop at speed 1, every pass logged and, with the
// argument 1, drawn beside a kept reference run; each pass is a frame of its
// own painted at its end. Simulation is clicked and the run pauses itself
// after Passes passes.
void WindowRun(benchmark::State& bench)
{
    constexpr int Passes = 1000;
    Simulacao& window = shownWindow();
    auto* simulate = window.findChild<QPushButton*>(QStringLiteral("Simular"));
    auto* pause = window.findChild<QPushButton*>(QStringLiteral("Pausa"));
    auto* reset = window.findChild<QPushButton*>(QStringLiteral("Recomeça"));
    SimulationState& s = ProgramState();
    setUpPiLoop(s);
    reset->click();
    int left = 0;
    QTimer countdown;
    QObject::connect(&countdown, &QTimer::timeout, [&] {
        if (--left == 0) {
            pause->click();
        }
    });
    countdown.start(0);
    left = 2000;
    simulate->click();
    if (bench.range(0) == 1) {
        window.KeepReference();
    } else {
        window.ClearReference();
    }
    reset->click();
    for (auto _ : bench) {
        left = Passes;
        simulate->click();
        bench.PauseTiming();
        if (s.SimTime > 60.0) {
            reset->click();
        }
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * Passes);
    bench.counters["per_pass"] =
        benchmark::Counter(double(bench.iterations() * Passes),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(WindowRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening a setup that changes every field: each text typed into its dialog
// control and committed, then the run reset, as File > Open Setup does.
void OpenSetupWithEveryField(benchmark::State& bench)
{
    Simulacao& window = shownWindow();
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.zelbora"));
    const QString second = folder.filePath(QStringLiteral("second.zelbora"));
    QFile(first).open(QIODevice::WriteOnly);
    window.SaveSetup(first);
    {
        QFile file(second);
        file.open(QIODevice::WriteOnly);
        file.write(R"({"version": 1, "locale": "C", "set": {"a1": "2", "a2": "3", "K1": "0.5",
            "T1": "1", "K2": "2", "T2": "0.5", "delay": "1", "Kp": "-0.5", "Ti": "7", "Td": "0.3",
            "setpoint": "1", "cmin": "-2", "cmax": "2", "intensity": "0.5", "duration": "3",
            "order": "1", "P": "on", "I": "on", "D": "on", "controller": "on",
            "disturbance": "pulse"}})");
    }
    bool flip = false;
    for (auto _ : bench) {
        flip = !flip;
        benchmark::DoNotOptimize(window.OpenSetup(flip ? second : first));
    }
}
BENCHMARK(OpenSetupWithEveryField)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    RunPacer::setPaced(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

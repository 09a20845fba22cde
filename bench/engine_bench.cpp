#include "gauge_panel.h"
#include "pid_controller.h"
#include "process_model.h"
#include "simulation_pass.h"
#include "simulation_state.h"

#include <benchmark/benchmark.h>

using namespace zelbora;

namespace {

// A closed PI loop with a dead time: every branch of the pass does work.
SimulationState closedLoop()
{
    SimulationState s;
    s.ControllerOn = -1;
    s.PActionOn = true;
    s.IActionOn = true;
    s.Ti.setText(QStringLiteral("5"));
    s.SetPoint = 1.0;
    s.DelaySteps = 3;
    return s;
}

void StepSystemSecondOrder(benchmark::State& bench)
{
    SimulationState s;
    double x2 = 0.0;
    for (auto _ : bench) {
        x2 = StepSystem(s, 0.0, 1.0, -0.5 * x2);
        benchmark::DoNotOptimize(x2);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(StepSystemSecondOrder);

void ComputeControlPid(benchmark::State& bench)
{
    SimulationState s = closedLoop();
    s.DActionOn = true;
    NullGaugePanel gauges;
    double y = 0.0;
    for (auto _ : bench) {
        y = 0.5 - 0.1 * ComputeControl(s, y, gauges);
        benchmark::DoNotOptimize(y);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(ComputeControlPid);

void PerformPassClosedLoop(benchmark::State& bench)
{
    SimulationState s = closedLoop();
    NullGaugePanel gauges;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(PerformPass(s, gauges));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(PerformPassClosedLoop);

} // namespace

#include "batch_run.h"

#include "apply_change.h"
#include "csv_writer.h"
#include "gauge_panel.h"
#include "plot_trace.h"
#include "simulation_pass.h"
#include "simulation_state.h"

#include <algorithm>

namespace zelbora::batch {
namespace {

// Passes between two reports to the progress bar: a few milliseconds' work.
constexpr std::int64_t ProgressInterval = 1 << 16;

struct Run
{
    SimulationState state;
    NullGaugePanel gauges;
    CsvWriter* csv;
    PassTrace* trace;
    MetricsAccumulator metrics;
    std::optional<NonFiniteSignal> firstNonFinite;
};

// Passes from up to (not including) to, with no change between them. The
// writing and the gathering are chosen at compile time so that the loop holds
// only the work asked for.
template <bool WithCsv, bool WithMetrics, bool WithTrace>
void runPasses(Run& run, std::int64_t from, std::int64_t to)
{
    SimulationState& s = run.state;
    for (std::int64_t pass = from; pass < to; ++pass) {
        const double t = s.SimTime;
        const PassSignals p = PerformPass(s, run.gauges);
        if constexpr (WithCsv) {
            run.csv->writeRow(pass, t, p.x1, p.x2, p.y, s.PAction, s.IAction, s.DAction);
        }
        if constexpr (WithMetrics) {
            run.metrics.add(s.SetPoint, p.y, p.x2, s.SimTime, s.TimeStep);
        }
        if constexpr (WithTrace) {
            run.trace->add(pass, p.x1, p.x2, p.y, s.SetPoint);
        }
        if (!run.firstNonFinite) {
            if (const char* signal = FirstNonFiniteSignal(p)) {
                run.firstNonFinite = NonFiniteSignal{pass, signal};
            }
        }
    }
}

using PassLoop = void (*)(Run&, std::int64_t, std::int64_t);

template <bool WithTrace> PassLoop passLoopFor(bool withCsv, bool withMetrics)
{
    if (withCsv) {
        return withMetrics ? runPasses<true, true, WithTrace> : runPasses<true, false, WithTrace>;
    }
    return withMetrics ? runPasses<false, true, WithTrace> : runPasses<false, false, WithTrace>;
}

} // namespace

RunResult RunBatch(const BatchPlan& plan, CsvWriter* csv, bool metrics, RunProgress* progress,
                   PassTrace* trace)
{
    Run run{{}, {}, csv, trace, {}, {}};
    for (const Change& change : plan.initial) {
        ApplyChange(run.state, change);
    }
    std::vector<const TimedChange*> timed;
    for (const TimedChange& change : plan.timed) {
        timed.push_back(&change);
    }
    std::stable_sort(timed.begin(), timed.end(),
                     [](const TimedChange* a, const TimedChange* b) { return a->pass < b->pass; });
    auto next = timed.cbegin();

    const PassLoop passLoop = trace != nullptr ? passLoopFor<true>(csv != nullptr, metrics)
                                               : passLoopFor<false>(csv != nullptr, metrics);
    std::int64_t pass = 0;
    while (pass < plan.passes) {
        for (; next != timed.cend() && (*next)->pass == pass; ++next) {
            ApplyChange(run.state, (*next)->change);
        }
        std::int64_t stop = std::min(plan.passes, pass + ProgressInterval);
        if (next != timed.cend() && (*next)->pass < stop) {
            stop = (*next)->pass;
        }
        passLoop(run, pass, stop);
        pass = stop;
        if (progress != nullptr) {
            progress->advanced(pass, plan.passes);
        }
    }

    RunResult result;
    if (metrics) {
        result.metrics = run.metrics.result(plan.passes, !run.firstNonFinite);
    }
    result.firstNonFinite = run.firstNonFinite;
    return result;
}

} // namespace zelbora::batch

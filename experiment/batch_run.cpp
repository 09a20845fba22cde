#include "batch_run.h"

#include "csv_writer.h"
#include "gauge_panel.h"
#include "setting_names.h"
#include "simulation_state.h"

#include <algorithm>

namespace zelbora::batch {
namespace {

// Passes between two reports to the progress bar: a few milliseconds' work.
constexpr std::int64_t ProgressInterval = 1 << 16;

// Passes from up to (not including) to, with no change between them.
void runPasses(LoopRun& run, std::int64_t from, std::int64_t to, CsvWriter* csv,
               PassObserver* observer)
{
    const SimulationState& s = run.state();
    for (std::int64_t pass = from; pass < to; ++pass) {
        const LoopRun::Pass p = run.pass();
        if (csv != nullptr) {
            csv->writeRow(pass, p.time, p.computed.x1, p.computed.x2, p.computed.y, s.PAction,
                          s.IAction, s.DAction);
        }
        if (observer != nullptr) {
            observer->observe(pass, p, s);
        }
    }
}

// The held numbers, the initial settings, the carried memories, then the
// tuning step, whose settings are committed as --set would commit them.
std::optional<Tuning> setUp(LoopRun& run, const BatchPlan& plan)
{
    SimulationState& state = run.state();
    for (const auto& [field, number] : plan.held) {
        SetFieldNumber(state, field, number);
    }
    for (const Change& change : plan.initial) {
        run.apply(change);
    }
    if (plan.carried) {
        state.PreviousOutput = plan.carried->previousOutput;
        state.OutputRate = plan.carried->outputRate;
    }
    if (!plan.tuning) {
        return std::nullopt;
    }
    Tuning tuning = Tune(state, plan.tuning->rule, plan.tuning->tauC);
    for (const FieldCommit& commit : TuningCommits(tuning)) {
        run.apply(InPlanLocale(Setting{commit.field, commit.text}, PlanLocale(plan)));
    }
    return tuning;
}

} // namespace

QLocale PlanLocale(const BatchPlan& plan)
{
    return plan.locale.isEmpty() ? QLocale() : QLocale(plan.locale);
}

Setup SetupOfPlan(const BatchPlan& plan)
{
    SimulationState state;
    NullGaugePanel gauges;
    LoopRun run(state, gauges, 0, PlanLocale(plan));
    setUp(run, plan);
    return run.setup();
}

LoopStart StartOfPlan(const BatchPlan& plan)
{
    SimulationState state;
    NullGaugePanel gauges;
    LoopRun run(state, gauges, 0, PlanLocale(plan));
    LoopStart start;
    start.tuning = setUp(run, plan);
    if (!start.tuning) {
        start.analysis = AnalyseLoop(state);
    } else if (start.tuning->applies) {
        start.analysis = start.tuning->analysis;
    }
    return start;
}

RunResult RunBatch(const BatchPlan& plan, CsvWriter* csv, bool metrics, RunProgress* progress,
                   PassObserver* observer)
{
    SimulationState state;
    NullGaugePanel gauges;
    LoopRun run(state, gauges, 0, PlanLocale(plan));
    RunResult result;
    result.tuning = setUp(run, plan);
    if (result.tuning && !result.tuning->applies) {
        return result;
    }
    std::vector<const TimedChange*> timed;
    for (const TimedChange& change : plan.timed) {
        timed.push_back(&change);
    }
    std::stable_sort(timed.begin(), timed.end(),
                     [](const TimedChange* a, const TimedChange* b) { return a->pass < b->pass; });
    auto next = timed.cbegin();

    std::int64_t pass = 0;
    while (pass < plan.passes) {
        for (; next != timed.cend() && (*next)->pass == pass; ++next) {
            run.apply((*next)->change);
        }
        std::int64_t stop = std::min(plan.passes, pass + ProgressInterval);
        if (next != timed.cend() && (*next)->pass < stop) {
            stop = (*next)->pass;
        }
        runPasses(run, pass, stop, csv, observer);
        pass = stop;
        if (progress != nullptr) {
            progress->advanced(pass, plan.passes);
        }
    }

    if (metrics) {
        result.metrics = run.figures();
    }
    result.firstNonFinite = run.firstNonFinite();
    return result;
}

} // namespace zelbora::batch

#include "sweep_run.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <limits>
#include <thread>

namespace zelbora::batch {

int DefaultJobs()
{
    return std::clamp(int(std::thread::hardware_concurrency()), 1, MaxJobs);
}

SweepResult RunSweep(const BatchPlan& plan, const SweepGrid& grid, int jobs, RunProgress* progress,
                     bool analyse)
{
    const std::int64_t runs = grid.size();
    std::vector<RunResult> results(static_cast<std::size_t>(runs));
    std::vector<std::optional<LoopAnalysis>> analyses(analyse ? std::size_t(runs) : 0);
    std::atomic<std::int64_t> nextRun{0};
    std::atomic<std::int64_t> doneRuns{0};

    // Each worker takes the next combination until none is left; a result
    // goes to the combination's own slot, so the rows keep grid order.
    auto work = [&](bool reporting) {
        BatchPlan own = plan;
        const std::size_t common = own.initial.size();
        const QLocale locale = PlanLocale(plan);
        for (std::int64_t run; (run = nextRun.fetch_add(1)) < runs;) {
            own.initial.resize(common);
            grid.appendSettings(run, locale, own.initial);
            RunResult& result = results[std::size_t(run)];
            result = RunBatch(own, nullptr, true);
            // A tuned run has its loop's analysis already.
            if (analyse && result.tuning) {
                if (result.tuning->applies) {
                    analyses[std::size_t(run)] = result.tuning->analysis;
                }
            } else if (analyse) {
                analyses[std::size_t(run)] = StartOfPlan(own).analysis;
            }
            const std::int64_t done = doneRuns.fetch_add(1) + 1;
            if (reporting && progress != nullptr) {
                // Counted in runs when the passes of all runs would not fit.
                const std::int64_t passes =
                    plan.passes <= std::numeric_limits<std::int64_t>::max() / runs ? plan.passes
                                                                                   : 1;
                progress->advanced(done * passes, runs * passes);
            }
        }
    };
    std::vector<std::thread> helpers;
    const auto threads = std::int64_t(std::max(jobs, 1));
    for (std::int64_t k = 1; k < std::min(threads, runs); ++k) {
        helpers.emplace_back(work, false);
    }
    work(true);
    for (std::thread& helper : helpers) {
        helper.join();
    }

    SweepResult sweep;
    sweep.metrics.reserve(results.size());
    sweep.analyses = std::move(analyses);
    for (std::int64_t run = 0; run < runs; ++run) {
        const RunResult& result = results[std::size_t(run)];
        sweep.metrics.push_back(result.metrics);
        if (plan.tuning) {
            sweep.untuned.push_back(result.tuning->applies ? std::nullopt
                                                           : std::optional(result.tuning->why));
        }
        if (result.firstNonFinite) {
            ++sweep.nonFiniteRuns;
            if (!sweep.firstNonFinite) {
                sweep.firstNonFinite = SweepNonFinite{run, *result.firstNonFinite};
            }
        }
    }
    return sweep;
}

} // namespace zelbora::batch

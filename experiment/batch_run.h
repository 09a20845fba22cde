#pragma once

#include "batch_plan.h"
#include "loop_metrics.h"
#include "loop_run.h"
#include "tuning.h"

#include <cstdint>
#include <optional>

namespace zelbora::batch {

class CsvWriter;

// Told how far a run has come, every few tens of thousands of passes.
class RunProgress
{
public:
    virtual ~RunProgress() = default;
    virtual void advanced(std::int64_t donePasses, std::int64_t totalPasses) = 0;
};

// Shown every pass of a run, numbered from 0 at its start, with the state
// the pass left: a picture's trace, for one.
class PassObserver
{
public:
    virtual ~PassObserver() = default;
    virtual void observe(std::int64_t pass, const LoopRun::Pass& computed,
                         const SimulationState& state) = 0;
};

using zelbora::NonFiniteSignal;

struct RunResult
{
    LoopMetrics metrics; // all zero unless asked for
    std::optional<NonFiniteSignal> firstNonFinite;
    // The plan's tuning step, when it has one. A rule that does not apply
    // says why, and the run then makes no pass.
    std::optional<Tuning> tuning;
};

// The loop as a plan leaves it before the first pass.
struct LoopStart
{
    // The plan's tuning step, when it has one.
    std::optional<Tuning> tuning;
    // The analysis of the loop before the first pass, tuned when the plan
    // tunes it; none when the plan's rule does not apply.
    std::optional<LoopAnalysis> analysis;
};

LoopStart StartOfPlan(const BatchPlan& plan);

// The setup the plan's held numbers and initial settings make of the state
// right after start-up; its timed changes are left out.
Setup SetupOfPlan(const BatchPlan& plan);

// The locale the plan's settings are read in: its own, or the program's.
QLocale PlanLocale(const BatchPlan& plan);

// Runs a plan from the state right after program start-up, with gauges that
// nobody looks at: the initial changes, the tuning step, then for each pass the changes timed
// for it, in the order of the plan, and the pass. Changes timed at or after
// the last pass never happen. A run whose signals stop being finite goes on to
// its end. Rows go to csv when it is given; metrics are returned when asked;
// every pass is shown to observer when it is given.
RunResult RunBatch(const BatchPlan& plan, CsvWriter* csv, bool metrics,
                   RunProgress* progress = nullptr, PassObserver* observer = nullptr);

} // namespace zelbora::batch

#pragma once

#include "batch_plan.h"
#include "loop_metrics.h"

#include <cstdint>
#include <optional>

namespace zelbora::batch {

class CsvWriter;
class PassTrace;

// Told how far a run has come, every few tens of thousands of passes.
class RunProgress
{
public:
    virtual ~RunProgress() = default;
    virtual void advanced(std::int64_t donePasses, std::int64_t totalPasses) = 0;
};

// The first pass whose x1, x2 or y (checked in that order) was not finite.
struct NonFiniteSignal
{
    std::int64_t pass;
    const char* signal;
};

struct RunResult
{
    LoopMetrics metrics; // all zero unless asked for
    std::optional<NonFiniteSignal> firstNonFinite;
};

// Runs a plan from the state right after program start-up, with gauges that
// nobody looks at: the initial changes, then for each pass the changes timed
// for it, in the order of the plan, and the pass. Changes timed at or after
// the last pass never happen. A run whose signals stop being finite goes on to
// its end. Rows go to csv when it is given; metrics are gathered when asked;
// the signals go to trace, for a picture, when it is given.
RunResult RunBatch(const BatchPlan& plan, CsvWriter* csv, bool metrics,
                   RunProgress* progress = nullptr, PassTrace* trace = nullptr);

} // namespace zelbora::batch

#pragma once

#include "batch_run.h"

#include <chrono>
#include <cstdio>

namespace zelbora::batch {

// A one-line bar on a terminal, redrawn in place a few times a second. It
// stays out of sight for runs that end within half a second, and clears its
// line when destroyed, so that messages after the run start on a clean line.
class ProgressBar final : public RunProgress
{
public:
    explicit ProgressBar(std::FILE* terminal);
    ~ProgressBar() override;

    void advanced(std::int64_t donePasses, std::int64_t totalPasses) override;

private:
    using Clock = std::chrono::steady_clock;

    std::FILE* terminal_;
    Clock::time_point start_;
    Clock::time_point nextDraw_;
    bool drawn_ = false;
};

} // namespace zelbora::batch

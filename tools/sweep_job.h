#pragma once

#include "batch_plan.h"
#include "command_line.h"

namespace zelbora::batch {

// Runs the sweep the command line asks for and writes its table to
// --metrics (standard output when not given) and its figure to --plot.
// Every output is opened before the first run and put in place once all is
// written. Returns the exit status; throws BadInput for an output that cannot
// be written.
int RunSweepJob(const CommandLine& line, const BatchPlan& plan);

} // namespace zelbora::batch

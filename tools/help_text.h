#pragma once

namespace zelbora::batch {

// What --help prints: the usage, the settings and actions, the output and the
// definitions of the metrics.
const char* HelpText();

} // namespace zelbora::batch

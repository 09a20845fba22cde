#pragma once

namespace zelbora {

// Runs the handlers of every pending user-interface event, one after another,
// and returns. Handlers run from inside it may show, minimise or unload
// windows and may call it again.
void DoEvents();

} // namespace zelbora

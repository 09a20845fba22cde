#pragma once

#include "batch_plan.h"

#include <QLocale>
#include <QString>

namespace zelbora {

// Puts a setup's (or a recording's) settings into the dialogs as if typed,
// in the user's locale: first the numbers that texts which are not numbers
// leave in place, then every text into its field's control (see
// TypeIntoField). A number typed in the setup's locale is typed as the same
// number in the user's. Timed changes and carried memories are the runner's,
// not the window's, and are left out.
void TypeSetup(const batch::BatchPlan& plan);

} // namespace zelbora

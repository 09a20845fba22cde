#include "system_dialog.h"

namespace zelbora {

Sistema::Sistema() : SingleForm(QStringLiteral("Sistema"), QStringLiteral("System"), 8610, 5115) {}

} // namespace zelbora

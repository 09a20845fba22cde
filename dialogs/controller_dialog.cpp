#include "controller_dialog.h"

namespace zelbora {

Controlador::Controlador() : SingleForm(QStringLiteral("Controlador"), QStringLiteral("Controller"), 5955, 5280) {}

} // namespace zelbora

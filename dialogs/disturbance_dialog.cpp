#include "disturbance_dialog.h"

namespace zelbora {

Perturbacao::Perturbacao() : SingleForm(QStringLiteral("Perturbação"), QStringLiteral("Disturbance"), 3270, 4620) {}

} // namespace zelbora

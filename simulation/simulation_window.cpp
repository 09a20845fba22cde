#include "simulation_window.h"

namespace zelbora {

Simulacao::Simulacao() : SingleForm(QStringLiteral("Simulação"), QStringLiteral("Simulation"), 8550, 4995) {}

} // namespace zelbora

#include "start_window.h"

namespace zelbora {

Zelbora::Zelbora() : SingleForm(QStringLiteral("Zelbora"), QStringLiteral("Zelbora"), 8295, 5970) {}

} // namespace zelbora

#pragma once

#include "form.h"

namespace zelbora {

class Controlador : public SingleForm<Controlador>
{
    Q_OBJECT
    friend class SingleForm<Controlador>;

private:
    Controlador();
};

} // namespace zelbora

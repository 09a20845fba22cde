#pragma once

#include "form.h"

namespace zelbora {

class Perturbacao : public SingleForm<Perturbacao>
{
    Q_OBJECT
    friend class SingleForm<Perturbacao>;

private:
    Perturbacao();
};

} // namespace zelbora

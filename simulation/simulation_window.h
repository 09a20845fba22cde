#pragma once

#include "form.h"

namespace zelbora {

class Simulacao : public SingleForm<Simulacao>
{
    Q_OBJECT
    friend class SingleForm<Simulacao>;

private:
    Simulacao();
};

} // namespace zelbora

#pragma once

#include "form.h"

namespace zelbora {

class Zelbora : public SingleForm<Zelbora>
{
    Q_OBJECT
    friend class SingleForm<Zelbora>;

private:
    Zelbora();
};

} // namespace zelbora

#pragma once

#include "form.h"

namespace zelbora {

class Sistema : public SingleForm<Sistema>
{
    Q_OBJECT
    friend class SingleForm<Sistema>;

private:
    Sistema();
};

} // namespace zelbora

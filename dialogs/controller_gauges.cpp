#include "controller_gauges.h"

namespace zelbora {

float ControllerGauges::gaugeMin(GaugeId)
{
    return 0.0f;
}

float ControllerGauges::gaugeMax(GaugeId)
{
    return 0.0f;
}

void ControllerGauges::setGaugeValue(GaugeId, float) {}

} // namespace zelbora

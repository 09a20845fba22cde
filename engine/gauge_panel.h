#pragma once

namespace zelbora {

enum class GaugeId { P, I, D, C };

// The four action gauges as the controller sees them: it reads each gauge's
// range back and writes its value, all in single precision. The controller
// dialog implements this; reaching its gauges may load that dialog again in
// the middle of an evaluation, which restores the controller's start values
// before the evaluation ends.
class GaugePanel
{
public:
    virtual ~GaugePanel() = default;
    virtual float gaugeMin(GaugeId id) = 0;
    virtual float gaugeMax(GaugeId id) = 0;
    virtual void setGaugeValue(GaugeId id, float value) = 0;
};

// Gauges that nobody looks at: the headless runner's, and the benchmarks'.
class NullGaugePanel final : public GaugePanel
{
public:
    float gaugeMin(GaugeId) override { return 0.0f; }
    float gaugeMax(GaugeId) override { return 0.0f; }
    void setGaugeValue(GaugeId, float) override {}
};

} // namespace zelbora

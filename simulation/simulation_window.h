#pragma once

#include "controller_gauges.h"
#include "form.h"

#include <cstdint>

class QPushButton;

namespace zelbora {

class ChartLegend;
struct PassSignals;
class TrendChart;

// The simulation window: the Inputs and Output trend charts with their
// legends, the three buttons that run the loop (Simulation, Pause, Reset) and
// the three that open the parameter dialogs.
//
// The run loop runs inside Simular_Click: each pass redraws the charts,
// computes one step and yields to the event pump, where every other handler of
// the program runs. RunState tells the loop whether to go on: 1 running,
// 2 paused, 0 stopped (reset or unloaded).
class Simulacao : public SingleForm<Simulacao>
{
    Q_OBJECT
    friend class SingleForm<Simulacao>;

public:
    std::int16_t RunState() const { return runState_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    Simulacao();
    void wire();

    void Simular_Click();
    void Pausa_Click();
    void Recomeca_Click();
    void SistemaB_Click();
    void ControladorB_Click();
    void PerturbacaoB_Click();

    void RunSimulation();
    void PauseIfNotFinite(const PassSignals& computed, double time);
    void ShowPauseReason(const QString& reason);

    QPushButton* sistemaB_;
    QPushButton* controladorB_;
    QPushButton* simular_;
    QPushButton* pausa_;
    QPushButton* recomeca_;
    QPushButton* perturbacaoB_;
    ChartLegend* picture2_;
    ChartLegend* picture1_;
    TrendChart* entradas_;
    TrendChart* saida_;

    ControllerGauges gauges_;
    std::int16_t runState_ = 0;
    bool running_ = false;
};

} // namespace zelbora

#pragma once

#include "form.h"
#include "gauge_panel.h"

class QLabel;
class QPushButton;

namespace zelbora {

class GaugeWidget;
class NumberField;

// The controller dialog: the PID law written out with its gain and times in
// the gaps, the set point, the saturation points that set the gauges' ranges,
// the switches of the three actions and of the controller, and the four
// gauges that the controller fills at every evaluation.
class Controlador : public SingleForm<Controlador>
{
    Q_OBJECT
    friend class SingleForm<Controlador>;

public:
    GaugeWidget& Gauge(GaugeId id);

private:
    Controlador();
    void buildOutputSide();
    void buildActionSide();
    void buildLaw();
    void wire();

    void Form_Load() override;
    void Kpc_LostFocus();
    void Tic_Change();
    void Tdc_Change();
    void SetPointc_LostFocus();
    void CMaxT_LostFocus();
    void CMinT_LostFocus();
    void POn_Click();
    void IOn_Click();
    void DOn_Click();
    void ContOn_Click();
    void IntegralReset_Click();
    void OK_Click();

    void SetGaugeMaxima();

    QLabel* Label4 = nullptr;
    GaugeWidget* CGauge = nullptr;
    NumberField* CMaxT = nullptr;
    QLabel* Label8 = nullptr;
    NumberField* CMinT = nullptr;
    QPushButton* ContOn = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    GaugeWidget* PGauge = nullptr;
    GaugeWidget* IGauge = nullptr;
    GaugeWidget* DGauge = nullptr;
    QPushButton* POn = nullptr;
    QPushButton* IOn = nullptr;
    QPushButton* DOn = nullptr;
    QPushButton* IntegralReset = nullptr;
    QPushButton* OK = nullptr;
    QLabel* Label6 = nullptr;
    NumberField* SetPointc = nullptr;
    QLabel* Label5 = nullptr;
    NumberField* Kpc = nullptr;
    NumberField* Tic = nullptr;
    NumberField* Tdc = nullptr;
};

} // namespace zelbora

#pragma once

#include "form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSvgWidget;

namespace zelbora {

class NumberField;

// The process dialog: the transfer function written out with its parameters
// in the gaps, the order buttons, the time constant and damping ratio, and a
// block diagram of the loop. Every commit writes into the program state.
class Sistema : public SingleForm<Sistema>
{
    Q_OBJECT
    friend class SingleForm<Sistema>;

private:
    Sistema();
    void buildPicture();
    void buildOrder();
    void buildFormula();
    void wire();

    void Form_Load() override;
    void a1c_LostFocus();
    void a2c_LostFocus();
    void K1c_LostFocus();
    void K2c_LostFocus();
    void T1c_LostFocus();
    void T2c_LostFocus();
    void Delay_LostFocus();
    void Ordem1_Click();
    void Ordem2_Click();
    void OK_Click();

    void ShowDelay();
    void ShowTau();
    void ShowCsi();
    void ShowSecondOrder(bool shown);

    QSvgWidget* Picture1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* Ordem1 = nullptr;
    QPushButton* Ordem2 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* TauL = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* CsiL = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QWidget* Line1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label12 = nullptr;
    NumberField* K1c = nullptr;
    NumberField* T1c = nullptr;
    NumberField* K2c = nullptr;
    NumberField* T2c = nullptr;
    NumberField* a1c = nullptr;
    NumberField* a2c = nullptr;
    NumberField* Delay = nullptr;
    QPushButton* OK = nullptr;
};

} // namespace zelbora

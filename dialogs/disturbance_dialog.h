#pragma once

#include "form.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zelbora {

class NumberField;

// The disturbance dialog: the kind of load disturbance picked from a list,
// its intensity, and for the rectangular pulse and the sine its duration or
// frequency.
class Perturbacao : public SingleForm<Perturbacao>
{
    Q_OBJECT
    friend class SingleForm<Perturbacao>;

private:
    Perturbacao();
    void wire();

    void Form_Load() override;
    void Tipo_Click();
    void Intensidade_LostFocus();
    void Duracao_Change();
    void OK_Click();

    QComboBox* Tipo = nullptr;
    QLabel* Label1 = nullptr;
    NumberField* Intensidade = nullptr;
    QLabel* Label2 = nullptr;
    NumberField* Duracao = nullptr;
    QPushButton* OK = nullptr;
};

} // namespace zelbora

#include "dialog_fields.h"

#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "number_field.h"
#include "simulation_state.h"
#include "system_dialog.h"

#include <QComboBox>
#include <QPushButton>

namespace zelbora {
namespace {

QWidget& systemDialog()
{
    return Sistema::Instance();
}
QWidget& controllerDialog()
{
    return Controlador::Instance();
}
QWidget& disturbanceDialog()
{
    return Perturbacao::Instance();
}

// In the order of the field table.
constexpr DialogControl Controls[] = {
    {systemDialog, "a1c"},           {systemDialog, "a2c"},
    {systemDialog, "K1c"},           {systemDialog, "T1c"},
    {systemDialog, "K2c"},           {systemDialog, "T2c"},
    {systemDialog, "Delay"},         {controllerDialog, "Kpc"},
    {controllerDialog, "Tic"},       {controllerDialog, "Tdc"},
    {controllerDialog, "SetPointc"}, {controllerDialog, "CMinT"},
    {controllerDialog, "CMaxT"},     {disturbanceDialog, "Intensidade"},
    {disturbanceDialog, "Duração"},  {systemDialog, "Ordem"},
    {controllerDialog, "POn"},       {controllerDialog, "IOn"},
    {controllerDialog, "DOn"},       {controllerDialog, "ContOn"},
    {disturbanceDialog, "Tipo"},
};
static_assert(std::size(Controls) == Fields.size());

template <class Control> Control* find(Field field, const char* suffix = "")
{
    const DialogControl at = ControlOf(field);
    QWidget& dialog = at.dialog();
    return dialog.findChild<Control*>(QString::fromUtf8(at.control) + QString::fromLatin1(suffix));
}

QString choice(Field field, int index)
{
    return QLatin1String(SpecOf(field).choices[static_cast<std::size_t>(index)]);
}

} // namespace

DialogControl ControlOf(Field field)
{
    return Controls[static_cast<std::size_t>(field)];
}

QString DialogFieldText(Field field)
{
    switch (field) {
    case Field::Order:
        // Each order button commits at once, so the state's order is the one
        // the buttons show.
        return choice(field, ProgramState().SystemOrder == 1 ? 0 : 1);
    case Field::Disturbance:
        return choice(field, find<QComboBox>(field)->currentIndex());
    default:
        break;
    }
    if (SpecOf(field).rule == CommitRule::Choice) {
        return find<QPushButton>(field)->text().toLower();
    }
    return find<NumberField>(field)->text();
}

void TypeIntoField(Field field, const QString& text)
{
    const int index = ChoiceIndex(field, text);
    if (field == Field::Order) {
        find<QPushButton>(field, index == 0 ? "1" : "2")->click();
    } else if (field == Field::Disturbance) {
        find<QComboBox>(field)->setCurrentIndex(index);
    } else if (SpecOf(field).rule == CommitRule::Choice) {
        QPushButton* button = find<QPushButton>(field);
        if (button->text().toLower() != text) {
            button->click();
        }
    } else {
        NumberField* edit = find<NumberField>(field);
        edit->selectAll();
        edit->insert(text);
        // A long number typed for the user is shown from its sign and first
        // digits, not scrolled to its last ones.
        edit->home(false);
        emit edit->LostFocus();
    }
}

} // namespace zelbora

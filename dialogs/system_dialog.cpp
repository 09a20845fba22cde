#include "system_dialog.h"

#include "dialog_controls.h"
#include "dialog_navigation.h"
#include "field_commits.h"
#include "fonts.h"
#include "number_field.h"
#include "number_text.h"
#include "parameter_commits.h"
#include "simulation_state.h"
#include "twips.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <algorithm>
#include <array>

namespace zelbora {
namespace {

const QColor SelectedOrder{0, 255, 0};
const QColor OtherOrder{0, 128, 128};

QFont Serif(double points)
{
    return FormFont(QStringLiteral("Times New Roman"), points);
}

} // namespace

Sistema::Sistema() : SingleForm(QStringLiteral("Sistema"), QStringLiteral("System"), 8610, 5115)
{
    SetBackColor(DialogGrey);
    MinimiseOnClose();
    setWindowIcon(QIcon(QStringLiteral(":/dialogs/factory.svg")));
    buildPicture();
    buildOrder();
    buildFormula();
    OK = MakeButton(this, QStringLiteral("OK"), QStringLiteral("OK"),
                    TwipsRect(5880, 4560, 2412, 372),
                    FormFont(QStringLiteral("MS Sans Serif"), 8.25));
    setTabOrder(a1c, a2c);
    setTabOrder(a2c, K1c);
    setTabOrder(K1c, K2c);
    setTabOrder(K2c, T1c);
    setTabOrder(T1c, T2c);
    setTabOrder(T2c, Delay);
    setTabOrder(Delay, OK);
    setTabOrder(OK, Ordem1);
    setTabOrder(Ordem1, Ordem2);
    a1c->setFocus();
    wire();
}

void Sistema::buildPicture()
{
    Picture1 = new QSvgWidget(QStringLiteral(":/dialogs/block_diagram.svg"), this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(120, 135, 6150, 3180));
}

// The order buttons and the time constant and damping ratio beside them.
void Sistema::buildOrder()
{
    const QFont frameFont = FormFont(QStringLiteral("MS Sans Serif"), 12);
    Frame1 = new QGroupBox(QStringLiteral("System Order"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(6480, 120, 1935, 2175));
    Frame1->setFont(frameFont);

    // The first order's face is a drawing of a hand-written one; its caption
    // stays the button's name for assistive tools.
    Ordem1 = MakeButton(Frame1, QStringLiteral("Ordem1"), QString(), TwipsRect(600, 480, 495, 495),
                        frameFont);
    Ordem1->setAccessibleName(QStringLiteral("1"));
    Ordem1->setIcon(QIcon(QStringLiteral(":/dialogs/digit_one.svg")));
    Ordem1->setIconSize(QSize(22, 24));
    Ordem2 = MakeButton(Frame1, QStringLiteral("Ordem2"), QStringLiteral("2"),
                        TwipsRect(600, 1320, 495, 495), frameFont);

    const QFont greek = Serif(18);
    const QFont value = Serif(12);
    Label7 = MakeLabel(this, QStringLiteral("Label7"), QStringLiteral("τ"),
                       TwipsRect(6600, 2280, 252, 492), greek);
    Label9 = MakeLabel(this, QStringLiteral("Label9"), QStringLiteral("="),
                       TwipsRect(7080, 2400, 252, 252), value);
    TauL = MakeLabel(this, QStringLiteral("TauL"), QStringLiteral("Tau"),
                     TwipsRect(7440, 2400, 852, 372), value);
    Label8 = MakeLabel(this, QStringLiteral("Label8"), QStringLiteral("ζ"),
                       TwipsRect(6600, 2880, 252, 492), greek);
    Label10 = MakeLabel(this, QStringLiteral("Label10"), QStringLiteral("="),
                        TwipsRect(7080, 3000, 252, 252), value);
    CsiL = MakeLabel(this, QStringLiteral("CsiL"), QStringLiteral("Csi"),
                     TwipsRect(7440, 3000, 852, 372), value);
}

// y(s) = K1 (1 + T1 s) x1(s) + K2 (1 + T2 s) x2(s) over a1 s² + a2 s + 1,
// times e to the -Delay s, with each parameter's field over a gap of the
// captions. The fields are made after the labels so that they lie on top.
void Sistema::buildFormula()
{
    const QFont text = Serif(12);
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("y(s) ="),
                       TwipsRect(360, 3840, 615, 255), text);
    Label5 =
        MakeLabel(this, QStringLiteral("Label5"), QStringLiteral("(1 +              s) x1(s) +"),
                  TwipsRect(1920, 3600, 2412, 252), text);
    Label6 = MakeLabel(this, QStringLiteral("Label6"), QStringLiteral("(1 +              s) x2(s)"),
                       TwipsRect(5040, 3600, 2052, 252), text);
    Line1 = new QWidget(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setGeometry(TwipsRect(960, 3960, 7080 - 960, TwipsPerPixel));
    QPalette ink = Line1->palette();
    ink.setColor(QPalette::Window, Qt::black);
    Line1->setPalette(ink);
    Line1->setAutoFillBackground(true);
    Label3 = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("s     +"),
                       TwipsRect(3240, 4080, 612, 252), text);
    Label4 = MakeLabel(this, QStringLiteral("Label4"), QStringLiteral("2"),
                       TwipsRect(3360, 4080, 132, 252), Serif(9));
    Label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("s + 1"),
                       TwipsRect(4680, 4080, 612, 252), text);
    Label11 = MakeLabel(this, QStringLiteral("Label11"), QStringLiteral("e"),
                        TwipsRect(7200, 3840, 252, 252), text);
    Label13 = MakeLabel(this, QStringLiteral("Label13"), QStringLiteral("-"),
                        TwipsRect(7080, 3480, 255, 255), FormFont(QStringLiteral("Impact"), 14.25));
    Label12 = MakeLabel(this, QStringLiteral("Label12"), QStringLiteral("s"),
                        TwipsRect(8160, 3600, 252, 252), text);

    K1c = MakeField(this, QStringLiteral("K1c"), QStringLiteral("K1"),
                    TwipsRect(1080, 3540, 732, 420), text);
    T1c = MakeField(this, QStringLiteral("T1c"), QStringLiteral("T1"),
                    TwipsRect(2400, 3540, 732, 420), text);
    K2c = MakeField(this, QStringLiteral("K2c"), QStringLiteral("K2"),
                    TwipsRect(4200, 3540, 732, 420), text);
    T2c = MakeField(this, QStringLiteral("T2c"), QStringLiteral("T2"),
                    TwipsRect(5520, 3540, 732, 420), text);
    a1c = MakeField(this, QStringLiteral("a1c"), QStringLiteral("a1"),
                    TwipsRect(2400, 4020, 732, 420), text);
    a2c = MakeField(this, QStringLiteral("a2c"), QStringLiteral("a2"),
                    TwipsRect(3840, 4020, 732, 420), text);
    Delay = MakeField(this, QStringLiteral("Delay"), QStringLiteral("Delay"),
                      TwipsRect(7440, 3480, 732, 420), text);
}

void Sistema::wire()
{
    connect(a1c, &TextField::LostFocus, this, &Sistema::a1c_LostFocus);
    connect(a2c, &TextField::LostFocus, this, &Sistema::a2c_LostFocus);
    connect(K1c, &TextField::LostFocus, this, &Sistema::K1c_LostFocus);
    connect(K2c, &TextField::LostFocus, this, &Sistema::K2c_LostFocus);
    connect(T1c, &TextField::LostFocus, this, &Sistema::T1c_LostFocus);
    connect(T2c, &TextField::LostFocus, this, &Sistema::T2c_LostFocus);
    connect(Delay, &TextField::LostFocus, this, &Sistema::Delay_LostFocus);
    connect(Ordem1, &QPushButton::clicked, this, &Sistema::Ordem1_Click);
    connect(Ordem2, &QPushButton::clicked, this, &Sistema::Ordem2_Click);
    connect(OK, &QPushButton::clicked, this, &Sistema::OK_Click);
}

// Stores the process's start values. The a1 and a2 fields are committed as if
// the user had left them, and the second-order button is pressed, so the
// labels, the layout and the button faces follow from the handlers. The dead
// time's step count goes back to 0 with the dead time, so that a dialog loaded
// again during a run never shows 0 while the model still delays.
void Sistema::Form_Load()
{
    SimulationState& s = ProgramState();
    SetFace(Ordem1, OtherOrder);
    SetFace(Ordem2, OtherOrder);
    s.SystemOrder = 2;
    s.a1 = 1.0;
    s.a2 = 4.0;
    s.K1 = 1.0;
    s.T1 = 0.0;
    s.K2 = 1.0;
    s.T2 = 0.0;
    s.Delay = 0.0;
    s.DelaySteps = 0;
    a1c->setText(NumberText(s.a1.number()));
    a1c_LostFocus();
    a2c->setText(NumberText(s.a2));
    a2c_LostFocus();
    K1c->setText(NumberText(s.K1.number()));
    T1c->setText(NumberText(s.T1));
    K2c->setText(NumberText(s.K2.number()));
    T2c->setText(NumberText(s.T2));
    ShowDelay();
    if (s.SystemOrder == 2) {
        Ordem2->click();
    }
    ClearRestoredMemories(ProgramState(), batch::Action::RestoreSystem);
    TellRestored(batch::Action::RestoreSystem);
}

void Sistema::a1c_LostFocus()
{
    a1c->Commit(Field::A1);
    ShowTau();
    ShowCsi();
}

void Sistema::a2c_LostFocus()
{
    a2c->Commit(Field::A2);
    if (ProgramState().SystemOrder == 2) {
        ShowCsi();
    } else {
        ShowTau();
    }
}

// The gains keep the text as typed; the model reads its number at each step.
void Sistema::K1c_LostFocus()
{
    K1c->Commit(Field::K1);
}

void Sistema::K2c_LostFocus()
{
    K2c->Commit(Field::K2);
}

void Sistema::T1c_LostFocus()
{
    T1c->Commit(Field::T1);
}

void Sistema::T2c_LostFocus()
{
    T2c->Commit(Field::T2);
}

// The field always ends showing the dead time the model uses: the typed time
// floored to whole steps and held within the delay line, or the previous dead
// time when the text is not a number. The text that the field shows itself is
// not converted again, since it can read back to a step less (0.7 makes 6
// steps of 0.1 and shows 0.6, which is 5.999999999999999 steps): leaving the
// field unedited, by Return, Tab or another window, keeps the dead time.
void Sistema::Delay_LostFocus()
{
    if (Delay->isModified()) {
        CommitFromDialog(Field::Delay, Delay->text());
    }
    ShowDelay();
}

// Hiding the a1 field may take the focus from it and so commit it; the time
// constant is set from a2 after that.
void Sistema::Ordem1_Click()
{
    SetFace(Ordem1, SelectedOrder);
    SetFace(Ordem2, OtherOrder);
    ShowSecondOrder(false);
    CommitFromDialog(Field::Order, QLatin1String(OrderChoices[0]));
    ShowTau();
}

// a1 is taken again from the text its field committed.
void Sistema::Ordem2_Click()
{
    CommitFromDialog(Field::Order, QLatin1String(OrderChoices[1]));
    SetFace(Ordem1, OtherOrder);
    SetFace(Ordem2, SelectedOrder);
    ShowSecondOrder(true);
    ShowTau();
    ShowCsi();
}

// The field being edited has already committed, on losing the focus to the
// button.
void Sistema::OK_Click()
{
    SetMinimized();
    BringUpSimulation();
}

// Writing the text also clears the field's mark of the user's edits.
void Sistema::ShowDelay()
{
    Delay->setText(NumberText(ProgramState().Delay));
}

void Sistema::ShowTau()
{
    TauL->setText(ScientificText(ProgramState().Tau));
}

void Sistema::ShowCsi()
{
    CsiL->setText(ScientificText(ProgramState().Csi));
}

// The a1 s² term and the damping ratio's row.
void Sistema::ShowSecondOrder(bool shown)
{
    const std::array<QWidget*, 6> controls{a1c, Label3, Label4, Label8, Label10, CsiL};
    for (QWidget* control : controls) {
        control->setVisible(shown);
    }
}

} // namespace zelbora

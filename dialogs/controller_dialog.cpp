#include "controller_dialog.h"

#include "dialog_controls.h"
#include "dialog_navigation.h"
#include "field_commits.h"
#include "fonts.h"
#include "gauge_widget.h"
#include "number_field.h"
#include "number_text.h"
#include "parameter_commits.h"
#include "simulation_state.h"
#include "single_precision.h"
#include "twips.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace zelbora {
namespace {

QFont Serif(double points)
{
    return FormFont(QStringLiteral("Times New Roman"), points);
}

QString SwitchCaption(bool on)
{
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}

// The law x2(s) = Kp (1 + 1/(Ti s) + Td s) y(s), with a run of blanks where
// each of the three fields lies.
QString LawCaption()
{
    return QStringLiteral("x2(s) =") + QString(14, u' ') + QStringLiteral("(1 + 1/(") +
           QString(14, u' ') + QStringLiteral("s) +") + QString(16, u' ') +
           QStringLiteral("s) y(s)");
}

} // namespace

Controlador::Controlador()
    : SingleForm(QStringLiteral("Controlador"), QStringLiteral("Controller"), 5955, 5280)
{
    SetBackColor(DialogGrey);
    MinimiseOnClose();
    setFont(FormFont(QStringLiteral("MS Sans Serif"), 8.25));
    setWindowIcon(QIcon(QStringLiteral(":/start/oscilloscope.svg")));
    buildOutputSide();
    buildActionSide();
    buildLaw();
    setTabOrder(CMaxT, Kpc);
    setTabOrder(Kpc, Tic);
    setTabOrder(Tic, Tdc);
    setTabOrder(Tdc, SetPointc);
    setTabOrder(SetPointc, IntegralReset);
    setTabOrder(IntegralReset, OK);
    setTabOrder(OK, POn);
    setTabOrder(POn, IOn);
    setTabOrder(IOn, DOn);
    setTabOrder(DOn, ContOn);
    setTabOrder(ContOn, CMinT);
    CMaxT->setFocus();
    wire();
}

GaugeWidget& Controlador::Gauge(GaugeId id)
{
    switch (id) {
    case GaugeId::P:
        return *PGauge;
    case GaugeId::I:
        return *IGauge;
    case GaugeId::D:
        return *DGauge;
    case GaugeId::C:
        break;
    }
    return *CGauge;
}

// The total output's gauge with the saturation points beside it and the
// controller's switch below.
void Controlador::buildOutputSide()
{
    Label4 =
        MakeLabel(this, QStringLiteral("Label4"), QStringLiteral("CONTROLLER"),
                  TwipsRect(330, 270, 1680, 375), Serif(11.25), Qt::AlignHCenter | Qt::AlignTop);
    Label8 =
        MakeLabel(this, QStringLiteral("Label8"), QStringLiteral("Saturation Points"),
                  TwipsRect(1410, 1650, 900, 420), Serif(8.25), Qt::AlignHCenter | Qt::AlignTop);
    Label8->setWordWrap(true);
    CGauge = new GaugeWidget(QStringLiteral("CGauge"), this);
    CGauge->setGeometry(TwipsRect(360, 840, 495, 1815));
    CMaxT = MakeField(this, QStringLiteral("CMaxT"), QStringLiteral("Max"),
                      TwipsRect(1470, 1065, 735, 285), Serif(8.25));
    CMinT = MakeField(this, QStringLiteral("CMinT"), QStringLiteral("Min"),
                      TwipsRect(1440, 2400, 735, 285), font());
    ContOn = MakeButton(this, QStringLiteral("ContOn"), QStringLiteral("On"),
                        TwipsRect(360, 2760, 495, 495), font());
}

// The proportional, integral and derivative gauges in columns, each with its
// switch below, and the integral's reset and OK under them.
void Controlador::buildActionSide()
{
    const auto heading = Qt::AlignHCenter | Qt::AlignTop;
    Label7 = MakeLabel(this, QStringLiteral("Label7"), QStringLiteral("MODES"),
                       TwipsRect(3015, 300, 2430, 240), Serif(11.25), heading);
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("P"),
                       TwipsRect(2910, 615, 615, 375), Serif(12), heading);
    Label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("I"),
                       TwipsRect(3825, 615, 615, 375), Serif(12), heading);
    Label3 = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("D"),
                       TwipsRect(4845, 600, 615, 375), Serif(12), heading);
    PGauge = new GaugeWidget(QStringLiteral("PGauge"), this);
    PGauge->setGeometry(TwipsRect(3000, 960, 495, 1695));
    PGauge->SetMax(1000.0f);
    IGauge = new GaugeWidget(QStringLiteral("IGauge"), this);
    IGauge->setGeometry(TwipsRect(3840, 960, 495, 1695));
    DGauge = new GaugeWidget(QStringLiteral("DGauge"), this);
    DGauge->setGeometry(TwipsRect(4800, 960, 495, 1695));
    POn = MakeButton(this, QStringLiteral("POn"), QStringLiteral("On"),
                     TwipsRect(3000, 2760, 495, 495), font());
    IOn = MakeButton(this, QStringLiteral("IOn"), QStringLiteral("Off"),
                     TwipsRect(3840, 2760, 495, 495), font());
    DOn = MakeButton(this, QStringLiteral("DOn"), QStringLiteral("Off"),
                     TwipsRect(4800, 2760, 495, 495), font());
    IntegralReset = MakeButton(this, QStringLiteral("IntegralReset"), QStringLiteral("Reset"),
                               TwipsRect(3900, 3450, 612, 612), Serif(9.75));
    SetFace(IntegralReset, SystemWindowColour());
    OK = MakeButton(this, QStringLiteral("OK"), QStringLiteral("OK"),
                    TwipsRect(4815, 3465, 612, 612), Serif(9.75));
    SetFace(OK, SystemWindowColour());
}

// The set point and the control law, its fields made after the law's label
// so that they lie on top of its blanks.
void Controlador::buildLaw()
{
    Label6 = MakeLabel(this, QStringLiteral("Label6"), QStringLiteral("Set Point -"),
                       TwipsRect(405, 3630, 1215, 255), Serif(12));
    SetPointc = MakeField(this, QStringLiteral("SetPointc"), QStringLiteral("SP"),
                          TwipsRect(1605, 3585, 852, 420), Serif(12));
    Label5 = MakeLabel(this, QStringLiteral("Label5"), LawCaption(),
                       TwipsRect(450, 4515, 5295, 495), Serif(12));
    Kpc = MakeField(this, QStringLiteral("Kpc"), QStringLiteral("Kp"),
                    TwipsRect(1170, 4470, 732, 420), Serif(12));
    Tic = MakeField(this, QStringLiteral("Tic"), QStringLiteral("Ti"),
                    TwipsRect(2715, 4470, 732, 420), Serif(12));
    Tdc = MakeField(this, QStringLiteral("Tdc"), QStringLiteral("Td"),
                    TwipsRect(4050, 4470, 732, 420), Serif(12));
}

void Controlador::wire()
{
    connect(Kpc, &TextField::LostFocus, this, &Controlador::Kpc_LostFocus);
    connect(Tic, &TextField::Change, this, &Controlador::Tic_Change);
    connect(Tdc, &TextField::Change, this, &Controlador::Tdc_Change);
    connect(SetPointc, &TextField::LostFocus, this, &Controlador::SetPointc_LostFocus);
    connect(CMaxT, &TextField::LostFocus, this, &Controlador::CMaxT_LostFocus);
    connect(CMinT, &TextField::LostFocus, this, &Controlador::CMinT_LostFocus);
    connect(POn, &QPushButton::clicked, this, &Controlador::POn_Click);
    connect(IOn, &QPushButton::clicked, this, &Controlador::IOn_Click);
    connect(DOn, &QPushButton::clicked, this, &Controlador::DOn_Click);
    connect(ContOn, &QPushButton::clicked, this, &Controlador::ContOn_Click);
    connect(IntegralReset, &QPushButton::clicked, this, &Controlador::IntegralReset_Click);
    connect(OK, &QPushButton::clicked, this, &Controlador::OK_Click);
}

// Stores the controller's start values. The switches start on and each is
// then pressed once, so the program starts with every switch off and every
// caption saying so; the gauges get their value while they still have their
// layout's range, then their start ranges. The captions start as the layout
// has them, and the two times' fields start without their text, so that a
// load in a dialog the user has used ends as a fresh one: the times' change
// handlers store the texts they are given.
void Controlador::Form_Load()
{
    POn->setText(SwitchCaption(true));
    IOn->setText(SwitchCaption(false));
    DOn->setText(SwitchCaption(false));
    ContOn->setText(SwitchCaption(true));
    for (NumberField* time : {Tic, Tdc}) {
        const QSignalBlocker quiet(time);
        time->clear();
    }
    SimulationState& s = ProgramState();
    s.PActionOn = true;
    s.IActionOn = false;
    s.DActionOn = false;
    s.ControllerOn = -1;
    s.Kp = -1.0;
    s.Ti = 1000.0;
    s.Td = 1.0;
    s.SetPoint = 0.0;
    ClearRestoredMemories(s, batch::Action::RestoreController);

    if (s.PActionOn) {
        POn->click();
    }
    if (s.IActionOn) {
        IOn->click();
    }
    if (s.DActionOn) {
        DOn->click();
    }
    if (s.ControllerOn != 0) {
        ContOn->click();
    }

    s.CMin = -1.0;
    s.CMax = 1.0;
    CMinT->setText(NumberText(s.CMin.number()));
    CMaxT->setText(NumberText(s.CMax));

    const GaugeId gauges[] = {GaugeId::P, GaugeId::I, GaugeId::D, GaugeId::C};
    for (const GaugeId id : gauges) {
        Gauge(id).SetValue(ToSingle(-s.CMin.number()));
    }
    for (const GaugeId id : gauges) {
        Gauge(id).SetMin(0.0f);
    }
    SetGaugeMaxima();

    Kpc->setText(NumberText(s.Kp.number()));
    Tic->setText(NumberText(s.Ti.number()));
    Tdc->setText(NumberText(s.Td));
    SetPointc->setText(NumberText(s.SetPoint));
    TellRestored(batch::Action::RestoreController);
}

void Controlador::Kpc_LostFocus()
{
    Kpc->Commit(Field::Kp);
}

void Controlador::Tic_Change()
{
    Tic->Commit(Field::Ti);
}

void Controlador::Tdc_Change()
{
    Tdc->Commit(Field::Td);
}

void Controlador::SetPointc_LostFocus()
{
    SetPointc->Commit(Field::SetPoint);
}

// The gauges' ranges follow the saturation points only here (and at load):
// a new CMin takes effect at the next commit of CMax.
void Controlador::CMaxT_LostFocus()
{
    CMaxT->Commit(Field::CMax);
    SetGaugeMaxima();
}

void Controlador::CMinT_LostFocus()
{
    CMinT->Commit(Field::CMin);
}

void Controlador::POn_Click()
{
    PressSwitchFromDialog(Field::P);
    POn->setText(SwitchCaption(ProgramState().PActionOn));
}

void Controlador::IOn_Click()
{
    PressSwitchFromDialog(Field::I);
    IOn->setText(SwitchCaption(ProgramState().IActionOn));
}

void Controlador::DOn_Click()
{
    PressSwitchFromDialog(Field::D);
    DOn->setText(SwitchCaption(ProgramState().DActionOn));
}

void Controlador::ContOn_Click()
{
    PressSwitchFromDialog(Field::Controller);
    ContOn->setText(SwitchCaption(ProgramState().ControllerOn == -1));
}

// The integral action and its gauge follow at the controller's next
// evaluation.
void Controlador::IntegralReset_Click()
{
    ResetIntegralFromDialog();
}

void Controlador::OK_Click()
{
    SetMinimized();
    BringUpSimulation();
}

// The action gauges span CMin to CMax at the controller's factor of 1000; the
// total's gauge a tenth of that span.
void Controlador::SetGaugeMaxima()
{
    const GaugeMaxima maxima = GaugeMaximaFor(ProgramState());
    PGauge->SetMax(maxima.action);
    IGauge->SetMax(maxima.action);
    DGauge->SetMax(maxima.action);
    CGauge->SetMax(maxima.total);
}

} // namespace zelbora

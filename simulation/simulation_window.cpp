#include "simulation_window.h"

#include "chart_legend.h"
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "draw_graphs.h"
#include "event_pump.h"
#include "fonts.h"
#include "number_text.h"
#include "simulation_pass.h"
#include "simulation_state.h"
#include "system_dialog.h"
#include "trend_chart.h"
#include "twips.h"

#include <QIcon>
#include <QPointer>
#include <QPushButton>

namespace zelbora {
namespace {

const QString Caption = QStringLiteral("Simulation");
constexpr std::int16_t ChartPoints = HistorySlots - 1;

QPushButton* button(const QString& name, const QString& caption, const QRect& geometry,
                    QWidget* window)
{
    auto* result = new QPushButton(caption, window);
    result->setObjectName(name);
    result->setFont(FormFont(QStringLiteral("Times New Roman"), 8.25, FontStyle::Bold));
    result->setGeometry(geometry);
    return result;
}

} // namespace

Simulacao::Simulacao()
    : SingleForm(QStringLiteral("Simulação"), Caption, 8550, 4995),
      sistemaB_(button(QStringLiteral("SistemaB"), QStringLiteral("System"),
                       TwipsRect(345, 4320, 1150, 612), this)),
      controladorB_(button(QStringLiteral("ControladorB"), QStringLiteral("Controller"),
                           TwipsRect(1680, 4320, 1150, 612), this)),
      simular_(button(QStringLiteral("Simular"), QStringLiteral("Simulation"),
                      TwipsRect(4560, 4320, 1572, 612), this)),
      pausa_(button(QStringLiteral("Pausa"), QStringLiteral("Pause"),
                    TwipsRect(6360, 4320, 852, 612), this)),
      recomeca_(button(QStringLiteral("Recomeça"), QStringLiteral("Reset"),
                       TwipsRect(7440, 4320, 852, 612), this)),
      perturbacaoB_(button(QStringLiteral("PerturbaçãoB"), QStringLiteral("Disturbance"),
                           TwipsRect(3000, 4320, 1150, 612), this)),
      picture2_(new ChartLegend(QStringLiteral("Picture2"),
                                QStringLiteral(":/simulation/legend_inputs.svg"), this)),
      picture1_(new ChartLegend(QStringLiteral("Picture1"),
                                QStringLiteral(":/simulation/legend_output.svg"), this)),
      entradas_(new TrendChart(QStringLiteral("Entradas"),
                               {QColor(51, 51, 204), QColor(51, 204, 51)}, this)),
      saida_(new TrendChart(QStringLiteral("Saída"), {QColor(255, 0, 0)}, this))
{
    SetBackColor(QColor(192, 192, 192));
    setWindowIcon(QIcon(QStringLiteral(":/simulation/simulation_icon.svg")));
    picture2_->setGeometry(TwipsRect(1080, 3720, 2505, 435));
    picture1_->setGeometry(TwipsRect(5985, 3705, 750, 450));
    entradas_->setGeometry(TwipsRect(360, 120, 3855, 3495));
    saida_->setGeometry(TwipsRect(4440, 120, 3855, 3495));

    // The buttons are built in tab order; Disturbance comes last although it
    // sits third from the left.
    setTabOrder(sistemaB_, controladorB_);
    setTabOrder(controladorB_, simular_);
    setTabOrder(simular_, pausa_);
    setTabOrder(pausa_, recomeca_);
    setTabOrder(recomeca_, perturbacaoB_);
    wire();
}

void Simulacao::wire()
{
    connect(sistemaB_, &QPushButton::clicked, this, &Simulacao::SistemaB_Click);
    connect(controladorB_, &QPushButton::clicked, this, &Simulacao::ControladorB_Click);
    connect(simular_, &QPushButton::clicked, this, &Simulacao::Simular_Click);
    connect(pausa_, &QPushButton::clicked, this, &Simulacao::Pausa_Click);
    connect(recomeca_, &QPushButton::clicked, this, &Simulacao::Recomeca_Click);
    connect(perturbacaoB_, &QPushButton::clicked, this, &Simulacao::PerturbacaoB_Click);
}

void Simulacao::Form_Load()
{
    ProgramState().TimeStep = 0.1;
    Recomeca_Click();
    DrawGraphs(ProgramState(), *entradas_, *saida_);
}

// A run in progress returns after its current yield.
void Simulacao::Form_Unload()
{
    runState_ = 0;
}

// A click while the loop runs only confirms the running state: the loop
// already running goes on at its pace, and one Pause or Reset stops it.
void Simulacao::Simular_Click()
{
    ShowPauseReason({});
    runState_ = 1;
    if (!running_) {
        RunSimulation();
    }
}

void Simulacao::Pausa_Click()
{
    runState_ = 2;
    simular_->setEnabled(true);
    recomeca_->setEnabled(true);
}

// Clears time, history, process memory and the controller's integral. The
// charts keep their curves until the next redraw. The controller's last seen
// output survives the restart, unless a run that overflowed left it infinite
// or undefined: kept, it would poison the first evaluation and no restart
// could recover the loop.
void Simulacao::Recomeca_Click()
{
    ShowPauseReason({});
    SimulationState& s = ProgramState();
    ResetSimulation(s);
    entradas_->setPointCount(ChartPoints);
    saida_->setPointCount(ChartPoints);
    runState_ = 0;
}

void Simulacao::SistemaB_Click()
{
    Sistema::Instance().Show();
    Sistema::Instance().SetNormal();
}

void Simulacao::ControladorB_Click()
{
    Controlador::Instance().Show();
    Controlador::Instance().SetNormal();
}

void Simulacao::PerturbacaoB_Click()
{
    Perturbacao::Instance().Show();
    Perturbacao::Instance().SetNormal();
}

// The window may be closed from inside the yield; it is then deleted before
// the pump returns, so the loop checks that it still exists before it touches
// any member.
void Simulacao::RunSimulation()
{
    const QPointer<Simulacao> alive(this);
    running_ = true;
    do {
        DrawGraphs(ProgramState(), *entradas_, *saida_);
        const double time = ProgramState().SimTime;
        PauseIfNotFinite(PerformPass(ProgramState(), gauges_), time);
        DoEvents();
        if (alive.isNull()) {
            return;
        }
    } while (runState_ == 1);
    running_ = false;
}

// A signal that overflowed or became undefined would only spread through the
// loop's memories, so the run pauses at the first one and the caption names
// it; Simulation continues from there and Reset starts afresh.
void Simulacao::PauseIfNotFinite(const PassSignals& computed, double time)
{
    const char* signal = FirstNonFiniteSignal(computed);
    if (signal == nullptr) {
        return;
    }
    Pausa_Click();
    ShowPauseReason(QStringLiteral("paused: %1 is not finite at t = %2")
                        .arg(QLatin1String(signal), NumberText(time)));
}

void Simulacao::ShowPauseReason(const QString& reason)
{
    setWindowTitle(reason.isEmpty() ? Caption : QStringLiteral("%1 (%2)").arg(Caption, reason));
}

} // namespace zelbora

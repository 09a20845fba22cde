#include "simulation_window.h"

#include "chart_legend.h"
#include "chart_picture.h"
#include "chart_style.h"
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "draw_graphs.h"
#include "event_pump.h"
#include "field_commits.h"
#include "fonts.h"
#include "loop_analysis_window.h"
#include "reference_curves.h"
#include "run_figures_window.h"
#include "run_log_csv.h"
#include "save_path_dialog.h"
#include "shown_number.h"
#include "simulation_pass.h"
#include "simulation_state.h"
#include "system_dialog.h"
#include "trend_chart.h"
#include "twips.h"
#include "whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <array>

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

// A chart takes the focus when clicked, so that the Menu key opens its menu
// too; Tab still goes from button to button only.
TrendChart* chart(const QString& name, QList<QColor> colours, QWidget* window)
{
    auto* result = new TrendChart(name, std::move(colours), window);
    result->setFocusPolicy(Qt::ClickFocus);
    result->setContextMenuPolicy(Qt::CustomContextMenu);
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
      entradas_(chart(QStringLiteral("Entradas"), {chart_style::X1, chart_style::X2}, this)),
      saida_(chart(QStringLiteral("Saída"), {chart_style::Output}, this)),
      run_(ProgramState(), gauges_, RunLog::DefaultCapacity), lastFolder_(QDir::homePath())
{
    SetBackColor(QColor(192, 192, 192));
    setWindowIcon(QIcon(QStringLiteral(":/simulation/simulation_icon.svg")));
    picture2_->setGeometry(TwipsRect(1080, 3720, 2505, 435));
    picture1_->setGeometry(TwipsRect(5985, 3705, 750, 450));
    entradas_->setGeometry(TwipsRect(360, 120, 3855, 3495));
    saida_->setGeometry(TwipsRect(4440, 120, 3855, 3495));
    buildFrame();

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
    connect(entradas_, &QWidget::customContextMenuRequested, this,
            &Simulacao::Entradas_ContextMenu);
    connect(saida_, &QWidget::customContextMenuRequested, this, &Simulacao::Saida_ContextMenu);
}

void Simulacao::Form_Load()
{
    ProgramState().TimeStep = 0.1;
    run_.setTexts(ProgramFieldTexts());
    Recomeca_Click();
    LoadPointTimes();
    DrawGraphs(ProgramState(), *entradas_, *saida_);
    shownPasses_ = 0;
}

// A run in progress returns after its current yield.
void Simulacao::Form_Unload()
{
    runState_ = zelbora::RunState::Stopped;
}

// A click while the loop runs only confirms the running state: the loop
// already running goes on at its pace, and one Pause or Reset stops it.
void Simulacao::Simular_Click()
{
    ShowPauseReason({});
    runState_ = zelbora::RunState::Running;
    if (!running_) {
        RunSimulation();
    }
}

void Simulacao::Pausa_Click()
{
    runState_ = zelbora::RunState::Paused;
    simular_->setEnabled(true);
    recomeca_->setEnabled(true);
}

// Begins a new run (see LoopRun::restart): time, history, process memory,
// the controller's integral, the log and the figures are cleared. The charts
// keep their curves until the next redraw.
void Simulacao::Recomeca_Click()
{
    ShowPauseReason({});
    run_.restart();
    entradas_->setPointCount(ChartPoints);
    saida_->setPointCount(ChartPoints);
    runState_ = zelbora::RunState::Stopped;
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
// any member. Every pass of a frame redraws the charts in full, and they are
// painted once, right after the redraw of the frame's last pass, which is
// what they show until the next frame; a frame that a pause cuts short
// paints what its last redraw loaded. A change of speed holds from the next
// frame on.
void Simulacao::RunSimulation()
{
    const QPointer<Simulacao> alive(this);
    running_ = true;
    do {
        pacer_.beginFrame(*this);
        const int speed = pacer_.speed();
        entradas_->holdPaints();
        saida_->holdPaints();
        for (int pass = 1;; ++pass) {
            RunPass(pass == speed);
            DoEvents();
            if (alive.isNull()) {
                return;
            }
            if (runState_ != zelbora::RunState::Running || pass == speed) {
                break;
            }
        }
        PaintCharts();
    } while (runState_ == zelbora::RunState::Running);
    running_ = false;
}

// What the charts' redraws since their last paint changed, painted both in
// one paint of the window; nothing when the frame's last pass painted them.
void Simulacao::PaintCharts()
{
    const bool changed = !entradas_->heldPaint().isEmpty() || !saida_->heldPaint().isEmpty();
    entradas_->releaseHeld();
    saida_->releaseHeld();
    if (changed) {
        PaintUpdates(*this);
    }
}

void Simulacao::RunPass(bool endsFrame)
{
    SimulationState& s = ProgramState();
    shownPasses_ = run_.passes();
    if (reference_) {
        LoadReference();
    }
    LoadPointTimes();
    DrawGraphs(s, *entradas_, *saida_);
    if (endsFrame) {
        PaintCharts();
    }
    const LoopRun::Pass computed = run_.pass();
    PauseIfNotFinite(computed.computed, computed.time);
}

// The kept run's curves at the times of the points the next redraw shows.
void Simulacao::LoadReference()
{
    std::array<double, std::size_t{2} * ChartPoints> inputs{};
    std::array<double, ChartPoints> output{};
    ReferenceCurves(reference_->log, shownPasses_, inputs, output);
    entradas_->setReference(inputs);
    saida_->setReference(output);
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
                        .arg(QLatin1String(signal), StepTimeText(time, ProgramState().TimeStep)));
}

void Simulacao::ShowPauseReason(const QString& reason)
{
    pauseReason_ = reason;
    setWindowTitle(reason.isEmpty() ? Caption : QStringLiteral("%1 (%2)").arg(Caption, reason));
}

LoopMetrics Simulacao::Figures() const
{
    return run_.figures();
}

std::optional<LoopMetrics> Simulacao::ReferenceFigures() const
{
    if (!reference_) {
        return std::nullopt;
    }
    return reference_->figures;
}

void Simulacao::SetSpeed(int passesPerFrame)
{
    pacer_.setSpeed(passesPerFrame);
}

// Keeps the run since the last restart; the charts show it from now on.
void Simulacao::KeepReference()
{
    reference_.emplace(Kept{run_.log().copy(), Figures()});
    RedrawReference();
}

void Simulacao::ClearReference()
{
    reference_.reset();
    RedrawReference();
}

// Draws the charts again with the values they show and the reference as it
// now is, at the times of the points shown.
void Simulacao::RedrawReference()
{
    if (reference_) {
        LoadReference();
    } else {
        entradas_->setReference({});
        saida_->setReference({});
    }
    entradas_->draw(ChartRedraw);
    saida_->draw(ChartRedraw);
}

QString Simulacao::SaveData(const QString& path) const
{
    return WriteRunLogCsv(run_.log(), path);
}

QString Simulacao::SaveRecording(const QString& path) const
{
    return WriteWholeFile(path, RecordingJson(run_.recording()));
}

QString Simulacao::SaveSetup(const QString& path) const
{
    return WriteWholeFile(path, SetupJson(run_.setup()));
}

void Simulacao::Entradas_ContextMenu(const QPoint& position)
{
    ShowChartMenu(entradas_, position);
}

void Simulacao::Saida_ContextMenu(const QPoint& position)
{
    ShowChartMenu(saida_, position);
}

// The menu pops up without a loop of its own, so a run goes on while it is
// open; its items act between two passes. The file dialogs wait for the user
// inside the pump, and the run with them.
void Simulacao::ShowChartMenu(TrendChart* chart, const QPoint& position)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ChartMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu is the window's child, like the chart, so neither outlives
    // the window while an item can still act.
    menu->addAction(QStringLiteral("Copy Image"), this, [this, chart] { CopyImage(chart); });
    menu->addAction(QStringLiteral("Save Image…"), this, [this, chart] { AskToSaveImage(chart); });
    menu->addAction(QStringLiteral("Save Data…"), this, &Simulacao::AskToSaveData);
    menu->addSeparator();
    if (reference_) {
        menu->addAction(QStringLiteral("Clear Reference"), this, &Simulacao::ClearReference);
    } else {
        menu->addAction(QStringLiteral("Keep as Reference"), this, &Simulacao::KeepReference);
    }
    menu->addAction(QStringLiteral("Run Figures…"), this, &Simulacao::ShowRunFigures);
    menu->addSeparator();
    QMenu* speed = menu->addMenu(QStringLiteral("Speed"));
    for (const int passes : RunPacer::Speeds) {
        QAction* item = speed->addAction(QStringLiteral("×%1").arg(passes), this,
                                         [this, passes] { SetSpeed(passes); });
        item->setCheckable(true);
        item->setChecked(passes == pacer_.speed());
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Loop Analysis…"), this, &Simulacao::ShowLoopAnalysis);
    menu->popup(chart->mapToGlobal(position));
}

void Simulacao::CopyImage(TrendChart* chart)
{
    CopyChartPicture(*chart, LegendOf(chart));
}

void Simulacao::AskToSaveImage(TrendChart* chart)
{
    const QString name = chart == entradas_ ? QStringLiteral("inputs") : QStringLiteral("output");
    const QString path =
        PicturePath(AskSavePath(this, QStringLiteral("Save Image"),
                                QDir(lastFolder_).filePath(name + ".png"), PictureTypes()));
    if (path.isEmpty()) {
        return;
    }
    const QString reason = SaveImageAs(chart, path);
    if (!reason.isEmpty()) {
        ShowSaveError(path, reason);
    }
}

QString Simulacao::SaveImageAs(TrendChart* chart, const QString& path)
{
    return RememberFolderOf(path, SaveChartPicture(*chart, path, LegendOf(chart)));
}

void Simulacao::AskToSaveData()
{
    const QString path =
        AskSavePath(this, QStringLiteral("Save Data"), QDir(lastFolder_).filePath("run.csv"),
                    {{QStringLiteral("CSV file (*.csv)"), QStringLiteral("csv")}})
            .path;
    if (path.isEmpty()) {
        return;
    }
    const QString reason = SaveDataAs(path);
    if (!reason.isEmpty()) {
        ShowSaveError(path, reason);
    }
}

QString Simulacao::SaveDataAs(const QString& path)
{
    return RememberFolderOf(path, SaveData(path));
}

// Only a folder that took a file is offered again: one that refused it may
// be a special folder (/proc, /sys) whose files a file dialog hangs reading.
QString Simulacao::RememberFolderOf(const QString& path, const QString& reason)
{
    if (reason.isEmpty()) {
        lastFolder_ = QFileInfo(path).absolutePath();
    }
    return reason;
}

void Simulacao::ShowSaveError(const QString& path, const QString& reason)
{
    QMessageBox::warning(
        this, Caption,
        QStringLiteral("Could not save %1:\n%2").arg(QDir::toNativeSeparators(path), reason));
}

void Simulacao::ShowRunFigures()
{
    if (figures_ == nullptr) {
        figures_ = new RunFiguresWindow([this] { return Figures(); },
                                        [this] { return ReferenceFigures(); }, this);
    }
    figures_->show();
    figures_->raise();
}

void Simulacao::ShowLoopAnalysis()
{
    if (analysis_ == nullptr) {
        analysis_ = new LoopAnalysisWindow(this);
    }
    analysis_->show();
    analysis_->raise();
}

} // namespace zelbora

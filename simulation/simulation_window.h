#pragma once

#include "controller_gauges.h"
#include "form.h"
#include "loop_metrics.h"
#include "loop_run.h"
#include "run_log.h"
#include "run_pacer.h"

#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace zelbora {

class ChartLegend;
class LoopAnalysisWindow;
struct PassSignals;
class RunFiguresWindow;
class StatusLine;
class TrendChart;

// Whether the run loop goes on: only while Running. Reset and the window's
// unload stop it, Pause pauses it; the loop treats both alike.
enum class RunState : std::int16_t { Stopped = 0, Running = 1, Paused = 2 };

// The simulation window: the Inputs and Output trend charts with their
// legends, the three buttons that run the loop (Simulation, Pause, Reset) and
// the three that open the parameter dialogs.
//
// The run loop runs inside Simular_Click: each pass redraws the charts,
// computes one step and yields to the event pump, where every other handler of
// the program runs. A display frame runs as many passes as the speed says and
// paints the charts once.
//
// The window logs every pass since the last restart, and a right click (or
// the Menu key) on a chart offers its picture and the log as files, a kept
// reference run drawn behind the live one, the run's figures and the speed.
//
// Around its client area the window has a menu bar that holds every action
// of the buttons and the chart menus with their shortcuts, and a status bar;
// it can be resized and maximised, and at its own size the client area is
// laid out exactly as the window's layout gives it.
class Simulacao : public SingleForm<Simulacao>
{
    Q_OBJECT
    friend class SingleForm<Simulacao>;

public:
    std::int16_t RunState() const { return static_cast<std::int16_t>(runState_); }

    const RunLog& Log() const { return run_.log(); }
    // The figures of the run since the last restart.
    LoopMetrics Figures() const;
    // The kept reference run and its figures, if one is kept.
    const RunLog* Reference() const { return reference_ ? &reference_->log : nullptr; }
    std::optional<LoopMetrics> ReferenceFigures() const;

    int Speed() const { return pacer_.speed(); }
    void SetSpeed(int passesPerFrame);
    void KeepReference();
    void ClearReference();
    // Writes the log as CSV; an empty text on success, else the reason.
    QString SaveData(const QString& path) const;
    // Opens a setup or a recording's setup into the dialogs, as if typed,
    // and resets the run: all of its settings or, when the file cannot be
    // read or holds a fault, none. An empty text on success, else the
    // fault, naming the file and where in it the fault lies.
    QString OpenSetup(const QString& path);
    // Opens the setup, and tells the user the fault when it cannot.
    void OpenSetupFile(const QString& path);
    // Writes what the run did since the last reset, which zelbora-batch
    // replays to the bit, or the loop's setup as the dialogs hold it now; an
    // empty text on success, else the reason.
    QString SaveRecording(const QString& path) const;
    QString SaveSetup(const QString& path) const;
    // A change that a dialog made, recorded with the run.
    void NoteChange(const batch::Change& change) { run_.note(change); }
    // Save Data… and Save Image… once a path is chosen: the save, after which
    // the next file dialog opens in the path's folder if it succeeded.
    QString SaveDataAs(const QString& path);
    QString SaveImageAs(TrendChart* chart, const QString& path);
    // Copy Image for the chart: the chart with its axis title and legend.
    void CopyImageOf(TrendChart* chart) { CopyImage(chart); }
    // The folder the next file dialog opens in.
    const QString& SaveFolder() const { return lastFolder_; }

    // What the status bar under the client area says: the time to the step,
    // the passes since the restart, the speed, a kept reference, the reason
    // of a pause, and the loop's verdict and margins.
    QString StatusText() const;
    // The menu bar's action with this text ("Simulation", "Save Data…").
    QAction* MenuAction(const QString& text) const;

    // What File ▸ Quit does: set by whoever ends the program.
    static void SetQuitProgram(std::function<void()> quit);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    struct Kept
    {
        RunLog log;
        LoopMetrics figures;
    };

    Simulacao();
    void wire();

    void Simular_Click();
    void Pausa_Click();
    void Recomeca_Click();
    void SistemaB_Click();
    void ControladorB_Click();
    void PerturbacaoB_Click();
    void Entradas_ContextMenu(const QPoint& position);
    void Saida_ContextMenu(const QPoint& position);

    void RunSimulation();
    // One pass; the one that ends a frame paints the charts after its redraw.
    void RunPass(bool endsFrame);
    void PaintCharts();
    void LoadReference();
    void PauseIfNotFinite(const PassSignals& computed, double time);
    void ShowPauseReason(const QString& reason);

    void ShowChartMenu(TrendChart* chart, const QPoint& position);
    void CopyImage(TrendChart* chart);
    void AskToSaveImage(TrendChart* chart);
    void AskToSaveData();
    void ShowRunFigures();
    void ShowLoopAnalysis();
    // Shows the one Tune Controller window (defined in tune_controller_window.cpp).
    void ShowTuneController();
    void ShowSaveError(const QString& path, const QString& reason);
    QString RememberFolderOf(const QString& path, const QString& reason);
    void RedrawReference();

    // The frame around the client area: the menu bar, the status bar and
    // the resizing that keeps the client's layout at its own size.
    void buildFrame();
    void buildMenuBar();
    void PlaceControls();
    void ShowStatus();
    // Hands the charts the simulated time of every point the next redraw
    // shows, so that their horizontal axes read time.
    void LoadPointTimes();
    // The chart the File menu's image items act on: the one last clicked or
    // opened a menu on, else Inputs.
    TrendChart* CurrentChart() const;
    void CopyCurrentImage();
    // The legend under the chart, which its pictures carry.
    ChartLegend* LegendOf(const TrendChart* chart) const;
    void AskToSaveCurrentImage();
    void RestoreSystem();
    void RestoreController();
    void RestoreDisturbance();
    void ShowAbout();
    void ShowManual();
    void Quit();
    void ShowSpeedMenu(QMenu* menu);
    // The File menu's setups and recordings.
    void AskToOpenSetup();
    void AskToSaveSetup();
    void AskToSaveRecording();
    QString AskToSaveFile(const QString& title, const QString& name,
                          QString (Simulacao::*save)(const QString&) const);
    void ShowRecentMenu(QMenu* menu);
    void RememberRecent(const QString& path);
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    zelbora::RunState runState_ = zelbora::RunState::Stopped;
    bool running_ = false;
    RunPacer pacer_;

    LoopRun run_;
    // The passes since the restart that the charts' last redraw followed.
    std::int64_t shownPasses_ = 0;
    std::optional<Kept> reference_;
    QPointer<RunFiguresWindow> figures_;
    QPointer<LoopAnalysisWindow> analysis_;
    QString lastFolder_;

    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    StatusLine* status_ = nullptr;
    QTimer statusTimer_;
    QString pauseReason_;
    QPointer<TrendChart> lastChart_;
};

} // namespace zelbora

#include "loop_analysis_window.h"

#include "bode_plot_widget.h"
#include "followed_analysis.h"
#include "loop_model.h"
#include "loop_verdict.h"
#include "pole_map_widget.h"
#include "save_path_dialog.h"
#include "simulation_state.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>
#include <array>
#include <numbers>

namespace zelbora {

LoopAnalysisWindow::LoopAnalysisWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), verdict_(new QLabel(this)), table_(new QGridLayout),
      poleMap_(new PoleMapWidget(this)), bodePlot_(new BodePlotWidget(this))
{
    setObjectName(QStringLiteral("LoopAnalysis"));
    setWindowTitle(QStringLiteral("Loop Analysis"));
    verdict_->setObjectName(QStringLiteral("Verdict"));
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);

    table_->addWidget(new QLabel(QStringLiteral("<b>As simulated</b>"), this), 0, 1,
                      Qt::AlignRight);
    table_->addWidget(new QLabel(QStringLiteral("<b>Continuous model</b>"), this), 0, 2,
                      Qt::AlignRight);
    table_->setRowStretch(99, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(table_);
    left->addWidget(poleMap_, 1);
    auto* plots = new QHBoxLayout;
    plots->addLayout(left);
    plots->addWidget(bodePlot_, 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(verdict_);
    page->addLayout(plots, 1);
    wire();
}

void LoopAnalysisWindow::wire()
{
    connect(&FollowedAnalysis::Instance(), &FollowedAnalysis::changed, this,
            &LoopAnalysisWindow::Analysis_Changed);
    connect(poleMap_, &QWidget::customContextMenuRequested, this,
            &LoopAnalysisWindow::PoleMap_ContextMenu);
    connect(bodePlot_, &QWidget::customContextMenuRequested, this,
            &LoopAnalysisWindow::BodePlot_ContextMenu);
}

void LoopAnalysisWindow::refresh()
{
    stale_ = false;
    const LoopAnalysis& analysis = FollowedAnalysis::Instance().analysis();
    verdict_->setText(VerdictText(analysis));

    const std::vector<MarginRow> rows = MarginRows(analysis);
    while (cells_.size() < rows.size()) {
        std::vector<QLabel*> row;
        for (int column = 0; column < 3; ++column) {
            auto* cell = new QLabel(this);
            cell->setTextInteractionFlags(Qt::TextSelectableByMouse);
            table_->addWidget(cell, int(cells_.size()) + 1, column,
                              column == 0 ? Qt::AlignLeft : Qt::AlignRight);
            row.push_back(cell);
        }
        cells_.push_back(std::move(row));
    }
    for (std::size_t r = 0; r < cells_.size(); ++r) {
        const bool shown = r < rows.size();
        const std::array<QString, 3> texts =
            shown ? std::array<QString, 3>{rows[r].figure, rows[r].simulated, rows[r].continuous}
                  : std::array<QString, 3>{};
        for (std::size_t c = 0; c < 3; ++c) {
            cells_[r][c]->setText(texts[c]);
            cells_[r][c]->setVisible(shown);
        }
    }

    poleMap_->setPoles(analysis.poles);
    const SimulationState& state = ProgramState();
    BodeCurves curves;
    if (analysis.valid) {
        curves.omegas = BodeFrequencies(std::numbers::pi / state.TimeStep, BodePoints);
        curves.loop = ReturnRatio(state, curves.omegas);
        curves.continuous = ContinuousReturnRatio(state, curves.omegas);
        curves.gainCrossover = analysis.gainCrossover;
        curves.phaseCrossover = analysis.phaseCrossover;
        const LoopModel model = ReadLoopModel(state).model;
        curves.delay = model.delaySteps * model.dt;
    }
    bodePlot_->setCurves(std::move(curves));
}

QString LoopAnalysisWindow::verdictText() const
{
    return verdict_->text();
}

QString LoopAnalysisWindow::marginText(int row, int column) const
{
    return cells_[std::size_t(row)][std::size_t(column)]->text();
}

void LoopAnalysisWindow::showEvent(QShowEvent* event)
{
    if (stale_) {
        refresh();
    }
    QWidget::showEvent(event);
}

// Hidden, the window only notes that it is behind, and catches up when it
// is shown again.
void LoopAnalysisWindow::Analysis_Changed()
{
    stale_ = true;
    if (isVisible()) {
        refresh();
    }
}

void LoopAnalysisWindow::PoleMap_ContextMenu(const QPoint& position)
{
    ShowPictureMenu(poleMap_, position);
}

void LoopAnalysisWindow::BodePlot_ContextMenu(const QPoint& position)
{
    ShowPictureMenu(bodePlot_, position);
}

void LoopAnalysisWindow::ShowPictureMenu(FigureWidget* figure, const QPoint& position)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PictureMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Copy Image"), this, [figure] { figure->copyPicture(); });
    menu->addAction(QStringLiteral("Save Image…"), this,
                    [this, figure] { AskToSavePicture(figure); });
    menu->popup(figure->mapToGlobal(position));
}

void LoopAnalysisWindow::AskToSavePicture(FigureWidget* figure)
{
    const QString path = PicturePath(
        AskSavePath(this, QStringLiteral("Save Image"),
                    QDir(lastFolder_).filePath(figure->pictureName() + ".png"), PictureTypes()));
    if (path.isEmpty()) {
        return;
    }
    const QString reason = figure->savePicture(path);
    if (reason.isEmpty()) {
        lastFolder_ = QFileInfo(path).absolutePath();
        return;
    }
    QMessageBox::warning(
        this, windowTitle(),
        QStringLiteral("Could not save %1:\n%2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace zelbora

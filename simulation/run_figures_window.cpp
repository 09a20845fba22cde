#include "run_figures_window.h"

#include "number_text.h"

#include <QGridLayout>
#include <QLabel>

namespace zelbora {
namespace {

const char* const FigureNames[RunFiguresWindow::Rows] = {
    "Passes", "IAE", "ISE", "ITAE", "Peak error", "Peak time", "Final error", "Travel", "Finite",
};

// A figure that does not exist (no pass yet, no comparable error) reads as a
// dash.
std::array<QString, RunFiguresWindow::Rows> figureTexts(const LoopMetrics& m)
{
    const QString none = QStringLiteral("–");
    return {QString::number(m.passes),
            NumberText(m.iae),
            NumberText(m.ise),
            NumberText(m.itae),
            m.hasPeak ? NumberText(m.peakError) : none,
            m.hasPeak ? NumberText(m.peakTime) : none,
            m.hasFinalError ? NumberText(m.finalError) : none,
            NumberText(m.travel),
            m.finite ? QStringLiteral("yes") : QStringLiteral("no")};
}

} // namespace

RunFiguresWindow::RunFiguresWindow(RunSource run, ReferenceSource reference, QWidget* parent)
    : QWidget(parent, Qt::Window), run_(std::move(run)), reference_(std::move(reference))
{
    setObjectName(QStringLiteral("RunFigures"));
    setWindowTitle(QStringLiteral("Run Figures"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("<b>Run</b>"), this), 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("<b>Reference</b>"), this), 0, 2, Qt::AlignRight);
    for (int row = 0; row < Rows; ++row) {
        grid->addWidget(new QLabel(QString::fromUtf8(FigureNames[row]), this), row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QLabel(this);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setTextInteractionFlags(Qt::TextSelectableByMouse);
            cell->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 18);
            grid->addWidget(cell, row + 1, column + 1);
            cells_[row][column] = cell;
        }
    }
    timer_.setInterval(1000 / RefreshRate);
    connect(&timer_, &QTimer::timeout, this, &RunFiguresWindow::refresh);
    refresh();
}

void RunFiguresWindow::refresh()
{
    const auto run = figureTexts(run_());
    const std::optional<LoopMetrics> reference = reference_();
    const auto kept = reference ? figureTexts(*reference) : std::array<QString, Rows>{};
    for (int row = 0; row < Rows; ++row) {
        cells_[row][0]->setText(run[row]);
        cells_[row][1]->setText(kept[row]);
    }
}

QString RunFiguresWindow::figureText(int row, int column) const
{
    return cells_[row][column]->text();
}

void RunFiguresWindow::showEvent(QShowEvent* event)
{
    refresh();
    timer_.start();
    QWidget::showEvent(event);
}

void RunFiguresWindow::hideEvent(QHideEvent* event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}

} // namespace zelbora

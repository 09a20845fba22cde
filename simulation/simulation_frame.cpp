// The simulation window's frame: the menu bar and the status bar around the
// client area, and the client's layout at any window size.
#include "chart_legend.h"
#include "chart_picture.h"
#include "client_layout.h"
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "followed_analysis.h"
#include "loop_verdict.h"
#include "run_pacer.h"
#include "shown_number.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "status_line.h"
#include "system_dialog.h"
#include "trend_chart.h"
#include "zelbora_version.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <array>

namespace zelbora {
namespace {

std::function<void()>& quitProgram()
{
    static std::function<void()> quit;
    return quit;
}

// Times a second the status bar reads the run: often enough to follow it,
// seldom enough to cost nothing at the display's pace.
constexpr int StatusRate = 10;

} // namespace

void Simulacao::SetQuitProgram(std::function<void()> quit)
{
    quitProgram() = std::move(quit);
}

// The controls move into a client area of their own, which keeps the
// layout's size as its least size; the window may be resized and maximised
// around it.
void Simulacao::buildFrame()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setMinimumSize(ClientBaseSize());
    const std::array<QWidget*, 10> controls{sistemaB_, controladorB_, simular_,  pausa_,
                                            recomeca_, perturbacaoB_, picture2_, picture1_,
                                            entradas_, saida_};
    for (QWidget* control : controls) {
        control->setParent(client_);
        control->show();
    }
    client_->installEventFilter(this);
    entradas_->installEventFilter(this);
    saida_->installEventFilter(this);

    menuBar_ = new QMenuBar(this);
    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(true);
    status_ = new StatusLine(statusBar_);
    status_->setObjectName(QStringLiteral("Status"));
    statusBar_->addWidget(status_, 1);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(menuBar_);
    frame->addWidget(client_, 1);
    frame->addWidget(statusBar_);
    buildMenuBar();

    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(frame->minimumSize());

    statusTimer_.setInterval(1000 / StatusRate);
    connect(&statusTimer_, &QTimer::timeout, this, &Simulacao::ShowStatus);
    statusTimer_.start();
    ShowStatus();
}

// Each item is one line: its menu, its text, its shortcut and the handler
// that its button or chart-menu item runs; an item without text is a
// separator.
void Simulacao::buildMenuBar()
{
    struct Item
    {
        const char* menu;
        const char* text;
        const char* keys;
        void (Simulacao::*handler)();
    };
    static const Item items[] = {
        {"&File", "&Open Setup…", "Ctrl+O", &Simulacao::AskToOpenSetup},
        {"&File", "&Save Setup…", "Ctrl+S", &Simulacao::AskToSaveSetup},
        {"&File", "Save &Recording…", "Ctrl+Shift+S", &Simulacao::AskToSaveRecording},
        {"&File", nullptr, nullptr, nullptr},
        {"&File", "Save &Data…", "Ctrl+E", &Simulacao::AskToSaveData},
        {"&File", "Save &Image…", "", &Simulacao::AskToSaveCurrentImage},
        {"&File", "&Copy Image", "Ctrl+C", &Simulacao::CopyCurrentImage},
        {"&File", nullptr, nullptr, nullptr},
        {"&File", "&Quit", "Ctrl+Q", &Simulacao::Quit},
        {"&Run", "&Simulation", "F5", &Simulacao::Simular_Click},
        {"&Run", "&Pause", "F6", &Simulacao::Pausa_Click},
        {"&Run", "&Reset", "Ctrl+R", &Simulacao::Recomeca_Click},
        {"&View", "&Keep as Reference", "", &Simulacao::KeepReference},
        {"&View", "&Clear Reference", "", &Simulacao::ClearReference},
        {"&View", "Run &Figures…", "", &Simulacao::ShowRunFigures},
        {"&View", "Loop &Analysis…", "", &Simulacao::ShowLoopAnalysis},
        {"&Loop", "&System…", "Ctrl+1", &Simulacao::SistemaB_Click},
        {"&Loop", "&Controller…", "Ctrl+2", &Simulacao::ControladorB_Click},
        {"&Loop", "&Disturbance…", "Ctrl+3", &Simulacao::PerturbacaoB_Click},
        {"&Loop", "&Tune Controller…", "Ctrl+T", &Simulacao::ShowTuneController},
        {"&Loop", nullptr, nullptr, nullptr},
        {"&Loop", "Restore System Start Values", "", &Simulacao::RestoreSystem},
        {"&Loop", "Restore Controller Start Values", "", &Simulacao::RestoreController},
        {"&Loop", "Restore Disturbance Start Values", "", &Simulacao::RestoreDisturbance},
        {"&Help", "&About Zelbora", "", &Simulacao::ShowAbout},
        {"&Help", "&Manual Page", "F1", &Simulacao::ShowManual},
    };
    QMenu* menu = nullptr;
    for (const Item& item : items) {
        const QString title = QString::fromUtf8(item.menu);
        if (menu == nullptr || menu->title() != title) {
            menu = menuBar_->addMenu(title);
            menu->setObjectName(QString(title).remove(u'&') + QStringLiteral("Menu"));
        }
        if (item.text == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.text), this, item.handler);
        action->setShortcut(QKeySequence(QString::fromLatin1(item.keys)));
    }
    QMenu* file = menuBar_->findChild<QMenu*>(QStringLiteral("FileMenu"));
    QMenu* recent = new QMenu(QStringLiteral("Open &Recent"), file);
    recent->setObjectName(QStringLiteral("RecentMenu"));
    file->insertMenu(file->actions().at(1), recent);
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { ShowRecentMenu(recent); });
    QMenu* run = menuBar_->findChild<QMenu*>(QStringLiteral("RunMenu"));
    QMenu* speed = run->addMenu(QStringLiteral("Sp&eed"));
    connect(speed, &QMenu::aboutToShow, this, [this, speed] { ShowSpeedMenu(speed); });
}

QAction* Simulacao::MenuAction(const QString& text) const
{
    for (QMenu* menu : menuBar_->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (QString(action->text()).remove(u'&') == text) {
                return action;
            }
        }
    }
    return nullptr;
}

void Simulacao::ShowSpeedMenu(QMenu* menu)
{
    menu->clear();
    for (const int passes : RunPacer::Speeds) {
        QAction* item = menu->addAction(QStringLiteral("×%1").arg(passes), this,
                                        [this, passes] { SetSpeed(passes); });
        item->setCheckable(true);
        item->setChecked(passes == pacer_.speed());
    }
}

// At the client's own size every control takes its place from the layout.
void Simulacao::PlaceControls()
{
    const ClientPlaces places = PlaceClient(client_->size());
    entradas_->setGeometry(places.inputs);
    saida_->setGeometry(places.output);
    picture2_->setGeometry(places.inputsLegend);
    picture1_->setGeometry(places.outputLegend);
    const std::array<QPushButton*, 6> buttons{sistemaB_, controladorB_, simular_,
                                              pausa_,    recomeca_,     perturbacaoB_};
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        buttons[k]->setGeometry(places.buttons[k]);
    }
}

// Point p shows history slot p, which the pass that fills it computes at
// SimTime + (p - SampleIndex) steps; a slot not yet filled shows the time
// that its pass will have.
void Simulacao::LoadPointTimes()
{
    const SimulationState& s = ProgramState();
    std::array<double, HistorySlots - 1> times{};
    for (std::size_t k = 0; k < times.size(); ++k) {
        const auto slot = static_cast<int>(k) + 1;
        times[k] = s.SimTime + (slot - s.SampleIndex) * s.TimeStep;
    }
    entradas_->setPointTimes(times, s.TimeStep);
    saida_->setPointTimes(times, s.TimeStep);
}

QString Simulacao::StatusText() const
{
    const SimulationState& s = ProgramState();
    QString text = QStringLiteral("t = %1    passes: %2    speed: ×%3")
                       .arg(StepTimeText(s.SimTime, s.TimeStep))
                       .arg(Log().passes())
                       .arg(pacer_.speed());
    if (reference_) {
        text += QStringLiteral("    reference kept");
    }
    if (!pauseReason_.isEmpty()) {
        text += QStringLiteral("    ") + pauseReason_;
    }
    return text + QStringLiteral("    ") + VerdictSummary(FollowedAnalysis::Instance().analysis());
}

void Simulacao::ShowStatus()
{
    status_->setText(StatusText());
}

TrendChart* Simulacao::CurrentChart() const
{
    return lastChart_ ? lastChart_.data() : entradas_;
}

ChartLegend* Simulacao::LegendOf(const TrendChart* chart) const
{
    return chart == saida_ ? picture1_ : picture2_;
}

void Simulacao::CopyCurrentImage()
{
    CopyImage(CurrentChart());
}

void Simulacao::AskToSaveCurrentImage()
{
    AskToSaveImage(CurrentChart());
}

void Simulacao::RestoreSystem()
{
    Sistema::Instance().RestoreStartValues();
}

void Simulacao::RestoreController()
{
    Controlador::Instance().RestoreStartValues();
}

void Simulacao::RestoreDisturbance()
{
    Perturbacao::Instance().RestoreStartValues();
}

// Not modal, so that a run goes on while it is open.
void Simulacao::ShowAbout()
{
    auto* about = new QMessageBox(
        QMessageBox::NoIcon, QStringLiteral("About Zelbora"),
        QStringLiteral("<b>Zelbora %1</b><p>A teaching simulator of one feedback control loop: "
                       "a process, a PID controller and a load disturbance.</p>"
                       "<p>The manual page: <tt>man zelbora</tt>; the headless runner: "
                       "<tt>man zelbora-batch</tt>.</p>")
            .arg(QLatin1String(kVersion)),
        QMessageBox::Ok, this);
    about->setObjectName(QStringLiteral("About"));
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::NonModal);
    about->show();
}

void Simulacao::ShowManual()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("man:zelbora(1)")));
}

void Simulacao::Quit()
{
    if (quitProgram()) {
        quitProgram()();
    } else {
        Unload();
    }
}

bool Simulacao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize) {
        PlaceControls();
    } else if ((watched == entradas_ || watched == saida_) &&
               (event->type() == QEvent::FocusIn || event->type() == QEvent::ContextMenu)) {
        lastChart_ = static_cast<TrendChart*>(watched);
    }
    return SingleForm::eventFilter(watched, event);
}

} // namespace zelbora

#include "disturbance_dialog.h"

#include "dialog_controls.h"
#include "field_commits.h"
#include "fonts.h"
#include "number_field.h"
#include "number_text.h"
#include "parameter_commits.h"
#include "simulation_state.h"
#include "twips.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace zelbora {
namespace {

constexpr int RectangularPulse = static_cast<int>(DisturbanceKind::RectangularPulse);
constexpr int Sinusoidal = static_cast<int>(DisturbanceKind::Sinusoidal);

} // namespace

Perturbacao::Perturbacao()
    : SingleForm(QStringLiteral("Perturbação"), QStringLiteral("Disturbance"), 3270, 4620)
{
    SetBackColor(DialogGrey);
    MinimiseOnClose();
    setFont(FormFont(QStringLiteral("Times New Roman"), 12));
    setWindowIcon(QIcon(QStringLiteral(":/start/oscilloscope.svg")));

    Tipo = new QComboBox(this);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->setGeometry(TwipsRect(120, 345, 2175, 405));
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Intensity-"),
                       TwipsRect(360, 3120, 1332, 252), font());
    Intensidade = MakeField(this, QStringLiteral("Intensidade"), QStringLiteral("Intensidade"),
                            TwipsRect(1800, 3096, 1092, 420), font());
    Label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Duration -"),
                       TwipsRect(360, 3600, 1212, 252), font());
    Duracao = MakeField(this, QStringLiteral("Duração"), QStringLiteral("Duração"),
                        TwipsRect(1800, 3600, 1092, 420), font());
    OK = MakeButton(this, QStringLiteral("OK"), QStringLiteral("OK"),
                    TwipsRect(360, 4200, 2532, 372),
                    FormFont(QStringLiteral("Times New Roman"), 9.75));
    SetFace(OK, SystemWindowColour());
    SetDefaultButton(OK);

    setTabOrder(OK, Tipo);
    setTabOrder(Tipo, Intensidade);
    setTabOrder(Intensidade, Duracao);
    OK->setFocus();
    wire();
}

void Perturbacao::wire()
{
    connect(Tipo, &QComboBox::currentIndexChanged, this, &Perturbacao::Tipo_Click);
    connect(Intensidade, &TextField::LostFocus, this, &Perturbacao::Intensidade_LostFocus);
    connect(Duracao, &TextField::Change, this, &Perturbacao::Duracao_Change);
    connect(OK, &QPushButton::clicked, this, &Perturbacao::OK_Click);
}

// Stores the disturbance's start values and fills the list. The list starts
// with no entry picked, so picking the start kind runs Tipo_Click as the
// user's pick does, and showing the duration runs its change handler.
void Perturbacao::Form_Load()
{
    SimulationState& s = ProgramState();
    s.DisturbanceKind = static_cast<std::int16_t>(DisturbanceKind::Step);
    s.Intensity = 1.0;
    s.DurationOrFrequency = 1.0;
    s.DisturbanceNames = DisturbanceKindNames();
    {
        const QSignalBlocker quiet(Tipo);
        Tipo->clear();
        for (const QString& name : s.DisturbanceNames) {
            Tipo->addItem(name);
        }
        Tipo->setCurrentIndex(-1);
    }
    FitEntries(Tipo);
    Tipo->setCurrentIndex(s.DisturbanceKind);
    Intensidade->setText(NumberText(s.Intensity.number()));
    Duracao->setText(NumberText(s.DurationOrFrequency));
    TellRestored(batch::Action::RestoreDisturbance);
}

// A pick changes neither the duration's text nor its value: a pulse duration
// becomes the sine's frequency and back.
void Perturbacao::Tipo_Click()
{
    const int kind = Tipo->currentIndex();
    if (kind < 0 || kind >= DisturbanceKinds) {
        return;
    }
    CommitFromDialog(Field::Disturbance, QLatin1String(KindChoices[kind]));
    if (kind == RectangularPulse) {
        Label2->setText(QStringLiteral("Duration -"));
    } else if (kind == Sinusoidal) {
        Label2->setText(QStringLiteral("Frequency -"));
    }
    const bool shown = kind >= RectangularPulse;
    Duracao->setEnabled(shown);
    Duracao->setVisible(shown);
    Label2->setVisible(shown);
}

// The intensity keeps the text as typed; the disturbance reads its number.
void Perturbacao::Intensidade_LostFocus()
{
    Intensidade->Commit(Field::Intensity);
}

void Perturbacao::Duracao_Change()
{
    Duracao->Commit(Field::Duration);
}

void Perturbacao::OK_Click()
{
    SetMinimized();
}

} // namespace zelbora

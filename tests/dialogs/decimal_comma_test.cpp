#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "number_field.h"
#include "simulation_state.h"
#include "system_dialog.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>

using namespace zelbora;
using namespace zelbora::testing;

namespace {

// The dialogs in a German locale: numbers are read and written with a
// decimal comma, and a point is no decimal separator there.
class DecimalComma : public WindowTest
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        WindowTest::SetUp();
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        QLocale::setDefault(previous);
    }

    QLocale previous;
};

TEST_F(DecimalComma, FieldsReadTheLocalesNumbers)
{
    const struct
    {
        QWidget& (*window)();
        const char* field;
        const char* typed;
        double (*value)();
        double expected;
    } cases[] = {
        {[]() -> QWidget& { return Sistema::Instance(); }, "a2c", "2,5",
         [] { return ProgramState().a2; }, 2.5},
        {[]() -> QWidget& { return Sistema::Instance(); }, "K1c", "0,75",
         [] { return ProgramState().K1.number(); }, 0.75},
        {[]() -> QWidget& { return Sistema::Instance(); }, "T1c", "1.5",
         [] { return ProgramState().T1; }, 0.0},
        {[]() -> QWidget& { return Controlador::Instance(); }, "Kpc", "-2,5",
         [] { return ProgramState().Kp.number(); }, -2.5},
        {[]() -> QWidget& { return Controlador::Instance(); }, "Tdc", "0,5",
         [] { return ProgramState().Td; }, 0.5},
        {[]() -> QWidget& {
             Perturbacao& dialog = Perturbacao::Instance();
             Find<QComboBox>(dialog, "Tipo")->setCurrentIndex(3);
             return dialog;
         },
         "Duração", "0,25", [] { return ProgramState().DurationOrFrequency; }, 0.25},
    };
    for (const auto& c : cases) {
        NumberField* field = Find<NumberField>(c.window(), c.field);
        Enter(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.value(), c.expected) << c.field << " " << c.typed;
        EXPECT_EQ(field->IsMarked(), c.expected == 0.0) << c.field << " " << c.typed;
    }
}

TEST_F(DecimalComma, DerivedValuesAndDeadTimeAreWrittenWithAComma)
{
    Sistema& dialog = Sistema::Instance();
    EXPECT_EQ(Find<QLabel>(dialog, "TauL")->text(), QStringLiteral("1,00E+0"));
    Enter(Find<NumberField>(dialog, "a2c"), QStringLiteral("2,5"));
    EXPECT_EQ(Find<QLabel>(dialog, "CsiL")->text(), QStringLiteral("1,25E+0"));

    NumberField* delay = Find<NumberField>(dialog, "Delay");
    Enter(delay, QStringLiteral("0,35"));
    EXPECT_EQ(delay->text(), QStringLiteral("0,3"));
    EXPECT_EQ(ProgramState().DelaySteps, 3);
}

} // namespace

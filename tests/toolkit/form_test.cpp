#include "event_pump.h"
#include "form.h"
#include "text_field.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zelbora;

namespace {

// A window with a field and a button, recording its handlers in order.
class Probe : public SingleForm<Probe>
{
    friend class SingleForm<Probe>;

public:
    static inline QStringList log;

    TextField* field;
    QPushButton* button;

protected:
    void Form_Load() override { log << QStringLiteral("Load"); }
    void Form_Unload() override { log << QStringLiteral("Unload"); }

private:
    Probe()
        : SingleForm(QStringLiteral("Probe"), QStringLiteral("Probe"), 3000, 1500),
          field(new TextField(QStringLiteral("Field"), this)),
          button(new QPushButton(QStringLiteral("OK"), this))
    {
        field->setGeometry(10, 10, 100, 24);
        button->setGeometry(10, 50, 100, 30);
        connect(field, &TextField::LostFocus, this, [] { log << QStringLiteral("LostFocus"); });
        connect(field, &TextField::Change, this, [] { log << QStringLiteral("Change"); });
        connect(button, &QPushButton::clicked, this, [] { log << QStringLiteral("Click"); });
    }
};

void discardPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Toolkit : public ::testing::Test
{
protected:
    void SetUp() override { Probe::log.clear(); }
    void TearDown() override
    {
        if (Probe* probe = Probe::Existing()) {
            probe->Unload();
        }
        discardPending();
    }

    // Shows the probe with the focus in its field; false where the platform
    // does not activate windows, which the focus tests then fail on.
    static bool focusField(Probe& probe)
    {
        probe.Show();
        probe.activateWindow();
        if (!QTest::qWaitForWindowActive(&probe, 1000)) {
            return false;
        }
        probe.field->setFocus();
        QCoreApplication::processEvents();
        Probe::log.clear();
        return probe.field->hasFocus();
    }
};

} // namespace

TEST_F(Toolkit, FirstReferenceCreatesAndLoadsOnce)
{
    EXPECT_EQ(Probe::Existing(), nullptr);
    Probe& first = Probe::Instance();
    Probe& second = Probe::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Probe::Existing(), &first);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(Probe::log, QStringList{QStringLiteral("Load")});
}

TEST_F(Toolkit, UnloadDiscardsAndTheNextReferenceLoadsAFreshWindow)
{
    const std::function<void(Probe&)> unloads[] = {
        [](Probe& probe) { probe.close(); },
        [](Probe& probe) { probe.Unload(); },
    };
    for (const auto& unload : unloads) {
        Probe::log.clear();
        QPointer<Probe> old = &Probe::Instance();
        old->Show();
        unload(*old);
        EXPECT_EQ(Probe::Existing(), nullptr);
        EXPECT_FALSE(old->isVisible());
        discardPending();
        EXPECT_TRUE(old.isNull());

        Probe& fresh = Probe::Instance();
        EXPECT_EQ(fresh.field->text(), QString());
        EXPECT_EQ(Probe::log, (QStringList{QStringLiteral("Load"), QStringLiteral("Unload"),
                                           QStringLiteral("Load")}));
        fresh.Unload();
        discardPending();
    }
}

TEST_F(Toolkit, UnloadingTwiceRunsFormUnloadOnce)
{
    Probe& probe = Probe::Instance();
    probe.Unload();
    probe.close();
    probe.Unload();
    EXPECT_EQ(Probe::log.count(QStringLiteral("Unload")), 1);
}

TEST_F(Toolkit, WindowStatesAreSettableWhileHiddenOrShown)
{
    Probe& probe = Probe::Instance();
    probe.SetMinimized();
    EXPECT_TRUE(probe.IsMinimized());
    probe.Show();
    EXPECT_TRUE(probe.isVisible());
    probe.SetNormal();
    EXPECT_FALSE(probe.IsMinimized());
    probe.Hide();
    EXPECT_FALSE(probe.isVisible());
}

TEST_F(Toolkit, ProgramTextChangeRunsTheChangeHandler)
{
    Probe& probe = Probe::Instance();
    Probe::log.clear();
    probe.field->setText(QStringLiteral("12"));
    probe.field->setText(QStringLiteral("12"));
    probe.field->setText(QString());
    EXPECT_EQ(Probe::log, (QStringList{QStringLiteral("Change"), QStringLiteral("Change")}));
}

TEST_F(Toolkit, FieldCommitsBeforeTheClickOfTheButtonThatTookTheFocus)
{
    Probe& probe = Probe::Instance();
    ASSERT_TRUE(focusField(probe)) << "the platform does not activate windows";
    QTest::mouseClick(probe.button, Qt::LeftButton);
    EXPECT_EQ(Probe::log, (QStringList{QStringLiteral("LostFocus"), QStringLiteral("Click")}));
}

TEST_F(Toolkit, ReturnInAFieldCommitsEditedOrNot)
{
    Probe& probe = Probe::Instance();
    ASSERT_TRUE(focusField(probe)) << "the platform does not activate windows";
    QTest::keyClick(probe.field, Qt::Key_Return);
    QTest::keyClicks(probe.field, QStringLiteral("5"));
    QTest::keyClick(probe.field, Qt::Key_Enter);
    EXPECT_EQ(Probe::log, (QStringList{QStringLiteral("LostFocus"), QStringLiteral("Change"),
                                       QStringLiteral("LostFocus")}));
}

TEST_F(Toolkit, FieldCommitsWhenItsWindowLosesActivation)
{
    Probe& probe = Probe::Instance();
    ASSERT_TRUE(focusField(probe)) << "the platform does not activate windows";
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 1000))
        << "the platform does not switch the active window";
    EXPECT_EQ(Probe::log, QStringList{QStringLiteral("LostFocus")});
}

TEST_F(Toolkit, PumpRunsPendingHandlersThatMayPumpAgain)
{
    QStringList order;
    QTimer::singleShot(0, [&] {
        order << QStringLiteral("outer");
        QTimer::singleShot(0, [&] { order << QStringLiteral("nested"); });
        DoEvents();
        order << QStringLiteral("outer done");
    });
    QTimer::singleShot(0, [&] { order << QStringLiteral("second"); });
    DoEvents();
    DoEvents();
    EXPECT_TRUE(order.contains(QStringLiteral("nested")));
    EXPECT_TRUE(order.contains(QStringLiteral("second")));
    EXPECT_LT(order.indexOf(QStringLiteral("nested")), order.indexOf(QStringLiteral("outer done")));
}

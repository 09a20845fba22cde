/*
 * Sends mouse and key events to real Qt widgets through QTest, always making the control's window
 * the active one first so that focus and key delivery follow it. Text entry, leaving a field and
 * picking list entries are all built on these clicks and keys.
 */
#include "user_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace zelbora::hardening {

void UseWindow(QWidget& window)
{
    QApplication::setActiveWindow(&window);
}

void ClickOn(QWidget* control)
{
    UseWindow(*control->window());
    QTest::mouseClick(control, Qt::LeftButton);
}

void ReplaceText(QLineEdit* field, const QString& text, Entry entry)
{
    ClickOn(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
        return;
    }
    if (entry == Entry::Pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    for (const QChar c : text) {
        // Printable ASCII goes through keyClick as a key. Any other character is sent as a key
        // event with no key code that carries only its text, so characters without a key of their
        // own still arrive as text.
        if (c.unicode() < 0x80 && c.isPrint()) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void LeaveField(QLineEdit* field, Leave how)
{
    QTest::keyClick(field, how == Leave::Tab ? Qt::Key_Tab : Qt::Key_Return);
}

void PickEntry(QComboBox* list, int index)
{
    UseWindow(*list->window());
    // The focus is set directly because a click on the list would open its drop-down.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int k = 0; k < index; ++k) {
        QTest::keyClick(list, Qt::Key_Down);
    }
}

void PickEntryFromPopup(QComboBox* list, int index)
{
    ClickOn(list);
    QAbstractItemView* entries = list->view();
    // visualRect is in the viewport's coordinates, so the click goes to the viewport rather than
    // the view.
    const QRect entry = entries->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
}

bool IsUp(const QWidget* window)
{
    return window != nullptr && window->isVisible() && !window->isMinimized();
}

} // namespace zelbora::hardening

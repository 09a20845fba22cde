#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// What the window tests share: a program that starts afresh for each test,
// and the user's ways of reaching controls.
namespace zelbora::testing {

// Unloads every window, lets the discarded ones go and puts the program
// state back to its start-up values, as a new program run has them.
void RestartProgram();

// A test on a freshly started program, restarted again afterwards.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override { RestartProgram(); }
    void TearDown() override { RestartProgram(); }
};

// The control named name (accents included) in window.
template <class Control> Control* Find(QWidget& window, const char* name)
{
    auto* control = window.findChild<Control*>(QString::fromUtf8(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Shows the window and makes it the active one, so that focus moves as the
// user's clicks and keys move it.
void Activate(QWidget& window);

// Replaces the field's text by typing over all of it, one key at a time.
void TypeOver(QLineEdit* field, const QString& text);

// Types over the field's text and presses Return, which commits it.
void Enter(QLineEdit* field, const QString& text);

// A left click in the middle of the control.
void Click(QWidget* control);

// The names of the controls that the Tab key visits in window, in order,
// starting from the named one.
QStringList TabOrder(QWidget& window, const char* first);

} // namespace zelbora::testing

#pragma once

#include <QLineEdit>

namespace zelbora {

// A one-line text field whose LostFocus fires at every loss of the input
// focus, edited or not: when the user tabs or clicks elsewhere (before the
// click handler of the button or list that took the focus), when the field's
// window loses activation, and when Return is pressed in it. Its Change fires
// at every change of the text, by the user or by the program.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextField(const QString& name, QWidget* parent);

signals:
    void LostFocus();
    void Change();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zelbora

#pragma once

#include "form.h"

#include <QSvgRenderer>

namespace zelbora {

// The window the program opens on: a title splash with no controls. Loading
// it loads the four other windows hidden, which gives every parameter its
// start value; a click leads to the process dialog; closing it ends the
// program.
class Zelbora : public SingleForm<Zelbora>
{
    Q_OBJECT
    friend class SingleForm<Zelbora>;

private:
    Zelbora();

    void Form_Load() override;
    void Form_Click();
    void Form_Unload() override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QSvgRenderer splash_;
    bool pressed_ = false;
};

} // namespace zelbora

#include "event_count.h"
#include "status_line.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zelbora;

// A label in the same place asks its window to lay itself out again at every
// new text, which a status bar updated ten times a second cannot afford.
TEST(StatusLine, NewTextLeavesTheWindowsLayoutAlone)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new StatusLine(&window);
    auto* label = new QLabel(&window);
    layout->addWidget(line);
    layout->addWidget(label);
    window.show();
    QApplication::processEvents();
    EventCount requests(QEvent::LayoutRequest, {&window});

    line->setText(QStringLiteral("t = 12.3    passes: 123    speed: ×1    a much longer text"));
    QApplication::processEvents();
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(line->text().left(8), QStringLiteral("t = 12.3"));

    label->setText(QStringLiteral("t = 12.3    passes: 123    speed: ×1    a much longer text"));
    QApplication::processEvents();
    EXPECT_GT(requests.count, 0);
}

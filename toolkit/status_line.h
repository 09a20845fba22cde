#pragma once

#include <QString>
#include <QWidget>

namespace zelbora {

// One line of text that changes while a run goes on, such as a status bar's.
// Its size never depends on the text, so a new text repaints the line alone;
// a label would ask its window to lay itself out again at each change. Text
// wider than the line is elided at its end.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    const QString& text() const { return text_; }

public slots:
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace zelbora

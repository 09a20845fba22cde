#include "dialog_controls.h"

#include "number_field.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace zelbora {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                  const QFont& font, Qt::Alignment alignment)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(alignment);
    return label;
}

NumberField* MakeField(QWidget* parent, const QString& name, const QString& text,
                       const QRect& place, const QFont& font)
{
    auto* field = new NumberField(name, parent);
    field->setText(text);
    field->setGeometry(place);
    field->setFont(font);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    field->setPalette(colours);
    return field;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& place, const QFont& font)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFont(font);
    return button;
}

void SetFace(QPushButton* button, const QColor& colour)
{
    QPalette colours = button->palette();
    colours.setColor(QPalette::Button, colour);
    button->setPalette(colours);
}

QColor Face(const QPushButton* button)
{
    return button->palette().color(QPalette::Button);
}

QColor SystemWindowColour()
{
    return QApplication::palette().color(QPalette::Base);
}

} // namespace zelbora

#include "text_layouts.h"

#include <QTransform>
#include <utility>

namespace zelbora {

TextLayouts::TextLayouts(const QFont& font, qsizetype capacity) : font_(font), capacity_(capacity)
{}

const QStaticText& TextLayouts::layout(const QString& text)
{
    if (const auto kept = newer_.constFind(text); kept != newer_.cend()) {
        return *kept;
    }
    if (newer_.size() >= capacity_) {
        older_ = std::exchange(newer_, {});
    }
    QStaticText laidOut;
    if (const auto old = older_.constFind(text); old != older_.cend()) {
        laidOut = *old;
    } else {
        laidOut.setText(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), font_);
    }
    return *newer_.insert(text, laidOut);
}

bool TextLayouts::holds(const QString& text) const
{
    return newer_.contains(text) || older_.contains(text);
}

} // namespace zelbora

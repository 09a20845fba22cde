#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

namespace zelbora {

// Laid-out texts of one font, kept for texts that come back: a trend's time
// labels move on from tick to tick as it scrolls, so a label's text is shown
// again some frames after it first appeared. Laying out a text costs more
// than drawing it, so each text is laid out once while it keeps coming back.
//
// The texts are kept in two generations of at most `capacity` each: a new or
// returning text goes into the newer one, and when that is full the older
// one is dropped. A text shown again within `capacity` new texts is never
// laid out twice, and the cache never holds more than twice that many.
class TextLayouts
{
public:
    TextLayouts(const QFont& font, qsizetype capacity);

    // The text laid out in the font, as plain text.
    const QStaticText& layout(const QString& text);

    const QFont& font() const { return font_; }

    // Whether the text's layout is kept.
    bool holds(const QString& text) const;

private:
    QFont font_;
    qsizetype capacity_;
    QHash<QString, QStaticText> newer_;
    QHash<QString, QStaticText> older_;
};

} // namespace zelbora

#include "glyph_texts.h"

#include <QList>
#include <QPointF>

namespace zelbora {

GlyphTexts::GlyphTexts(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {}

PlacedText GlyphTexts::place(const QString& text) const
{
    const QList<quint32> indexes = raw_.glyphIndexesForString(text);
    QList<QPointF> positions = raw_.advancesForGlyphIndexes(indexes, QRawFont::SeparateAdvances);
    double x = 0.0;
    for (QPointF& position : positions) {
        const double advance = position.x();
        position = QPointF(x, 0.0);
        x += advance;
    }
    PlacedText placed;
    placed.glyphs.setRawFont(raw_);
    placed.glyphs.setGlyphIndexes(indexes);
    placed.glyphs.setPositions(positions);
    placed.width = x;
    return placed;
}

} // namespace zelbora

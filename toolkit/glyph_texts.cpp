#include "glyph_texts.h"

#include <algorithm>

namespace zelbora {

GlyphTexts::GlyphTexts(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {}

PlacedText GlyphTexts::place(const QString& text) const
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    PlacedText placed;
    placed.width = append(text, indexes, positions);
    placed.glyphs.setRawFont(raw_);
    placed.glyphs.setGlyphIndexes(indexes);
    placed.glyphs.setPositions(positions);
    return placed;
}

QGlyphRun GlyphTexts::placeCentred(std::span<const QString> texts,
                                   std::span<const double> centres) const
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    const std::size_t count = std::min(texts.size(), centres.size());
    for (std::size_t k = 0; k < count; ++k) {
        const qsizetype first = positions.size();
        const double left = centres[k] - append(texts[k], indexes, positions) / 2;
        for (qsizetype g = first; g < positions.size(); ++g) {
            positions[g].rx() += left;
        }
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    return run;
}

double GlyphTexts::append(const QString& text, QList<quint32>& indexes,
                          QList<QPointF>& positions) const
{
    const QList<quint32> own = raw_.glyphIndexesForString(text);
    double x = 0.0;
    for (const QPointF& advance : raw_.advancesForGlyphIndexes(own, QRawFont::SeparateAdvances)) {
        positions.append(QPointF(x, 0.0));
        x += advance.x();
    }
    indexes += own;
    return x;
}

} // namespace zelbora

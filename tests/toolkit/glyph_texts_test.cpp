#include "glyph_texts.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

// Placed glyph by glyph, a text reaches as far as its layout, one glyph per
// character; as in the layout, pairs that a font kerns (AV, WA) stay apart.
// Texts placed as one run keep their own glyphs, each centred on its own x.
TEST(GlyphTexts, PlaceATextAsFarAsItsLayoutReaches)
{
    QFont font(QStringLiteral("DejaVu Sans"), 7);
    font.setStyleStrategy(QFont::PreferNoShaping);
    const zelbora::GlyphTexts glyphs(font);
    const std::vector<QString> texts = {"0", "12.5", "-1e-05", "1,25", "AVAWAY", ""};
    const std::vector<double> centres = {10.0, 60.25, 120.0, 150.5, 200.0, 230.0};
    const QGlyphRun run = glyphs.placeCentred(texts, centres);
    qsizetype g = 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const zelbora::PlacedText placed = glyphs.place(texts[k]);
        EXPECT_NEAR(placed.width, QFontMetricsF(font).horizontalAdvance(texts[k]), 1.0 / 64);
        EXPECT_EQ(placed.glyphs.glyphIndexes().size(), texts[k].size()) << texts[k].toStdString();
        EXPECT_EQ(run.glyphIndexes().mid(g, texts[k].size()), placed.glyphs.glyphIndexes());
        for (const QPointF& own : placed.glyphs.positions()) {
            EXPECT_EQ(run.positions().value(g++), own + QPointF(centres[k] - placed.width / 2, 0));
        }
    }
    EXPECT_EQ(run.positions().size(), g);
}

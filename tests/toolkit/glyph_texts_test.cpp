#include "glyph_texts.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

// Placed glyph by glyph, a text reaches as far as its layout, one glyph per
// character; as in the layout, pairs that a font kerns (AV, WA) stay apart.
TEST(GlyphTexts, PlaceATextAsFarAsItsLayoutReaches)
{
    QFont font(QStringLiteral("DejaVu Sans"), 7);
    font.setStyleStrategy(QFont::PreferNoShaping);
    for (const QString text : {"0", "12.5", "-1e-05", "1,25", "AVAWAY", ""}) {
        const zelbora::PlacedText placed = zelbora::GlyphTexts(font).place(text);
        EXPECT_NEAR(placed.width, QFontMetricsF(font).horizontalAdvance(text), 1.0 / 64);
        EXPECT_EQ(placed.glyphs.glyphIndexes().size(), text.size()) << text.toStdString();
    }
}

// Labels drawn as one run keep each label's own glyphs and spacing, centred
// on the label's own x.
TEST(GlyphTexts, CentredTextsKeepTheirOwnGlyphsAroundTheirOwnX)
{
    QFont font(QStringLiteral("DejaVu Sans"), 7);
    font.setStyleStrategy(QFont::PreferNoShaping);
    const zelbora::GlyphTexts glyphs(font);
    const std::vector<QString> texts = {"0", "12.5", "AVAWAY"};
    const std::vector<double> centres = {10.0, 60.25, 120.0};
    const QGlyphRun run = glyphs.placeCentred(texts, centres);
    qsizetype g = 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const zelbora::PlacedText alone = glyphs.place(texts[k]);
        const QPointF left(centres[k] - alone.width / 2, 0.0);
        for (qsizetype own = 0; own < alone.glyphs.positions().size(); ++own, ++g) {
            ASSERT_LT(g, run.positions().size());
            EXPECT_EQ(run.glyphIndexes()[g], alone.glyphs.glyphIndexes()[own]);
            EXPECT_EQ(run.positions()[g], alone.glyphs.positions()[own] + left);
        }
    }
    EXPECT_EQ(run.positions().size(), g);
}

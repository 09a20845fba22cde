#include "glyph_texts.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace zelbora;

// Placed glyph by glyph, a text reaches as far as its layout, one glyph per
// character; as in the layout, pairs that a font kerns (AV, WA) stay apart.
// Texts placed as one run keep their own glyphs, each centred on its own x.
TEST(GlyphTexts, PlaceATextAsFarAsItsLayoutReaches)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(7);
    font.setStyleStrategy(QFont::PreferNoShaping);
    const GlyphTexts glyphs(font);
    const QFontMetricsF metrics(font);
    const std::vector<QString> texts = {"0", "12.5", "-1e-05", "1,25", "AVAWAY", ""};
    const std::vector<double> centres = {0.0, 50.25, 100.0, 150.5, 200.0, 250.0};
    const QGlyphRun run = glyphs.placeCentred(texts, centres);
    qsizetype g = 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const QString& text = texts[k];
        const PlacedText placed = glyphs.place(text);
        EXPECT_NEAR(placed.width, metrics.horizontalAdvance(text), 1.0 / 64) << text.toStdString();
        EXPECT_EQ(placed.glyphs.glyphIndexes().size(), text.size()) << text.toStdString();
        EXPECT_EQ(run.glyphIndexes().mid(g, text.size()), placed.glyphs.glyphIndexes());
        for (const QPointF& own : placed.glyphs.positions()) {
            EXPECT_EQ(run.positions().value(g++), own + QPointF(centres[k] - placed.width / 2, 0));
        }
    }
    EXPECT_EQ(run.positions().size(), g);
}

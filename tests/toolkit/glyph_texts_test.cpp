#include "glyph_texts.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace zelbora;

// Placed glyph by glyph, a text reaches as far as a layout of it would, with
// one glyph per character: as in the layout, pairs that a font kerns (AV, WA)
// are not moved together.
TEST(GlyphTexts, PlaceATextAsFarAsItsLayoutReaches)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(7);
    font.setStyleStrategy(QFont::PreferNoShaping);
    const GlyphTexts glyphs(font);
    const QFontMetricsF metrics(font);
    for (const QString text : {"0", "12.5", "-1e-05", "1,25", "AVAWAY", ""}) {
        const PlacedText placed = glyphs.place(text);
        EXPECT_NEAR(placed.width, metrics.horizontalAdvance(text), 1.0 / 64) << text.toStdString();
        EXPECT_EQ(placed.glyphs.glyphIndexes().size(), text.size()) << text.toStdString();
    }
}

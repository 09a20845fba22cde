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

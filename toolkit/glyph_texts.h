#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <span>

namespace zelbora {

// A text's glyphs placed on its baseline from its left end, and how far it
// reaches to the right.
struct PlacedText
{
    QGlyphRun glyphs;
    double width = 0.0;
};

// Texts of one font placed glyph by glyph, without a text layout. A running
// trend shows a new time label at every frame; its labels are numbers, which
// need neither shaping nor line breaking, and placing their glyphs costs a
// small part of laying them out. Each glyph moves the next on by its own
// advance, as a layout of a font that asks for no shaping places them.
class GlyphTexts
{
public:
    explicit GlyphTexts(const QFont& font);

    const QFont& font() const { return font_; }
    // The height from a line's top to its baseline.
    double ascent() const { return raw_.ascent(); }

    PlacedText place(const QString& text) const;
    // Texts on one baseline, each centred on its own x, as one glyph run:
    // a painter draws a run at a cost of its own besides its glyphs', and a
    // running trend draws its time labels at every frame.
    QGlyphRun placeCentred(std::span<const QString> texts, std::span<const double> centres) const;

private:
    // Appends the text's glyphs, placed from x = 0, and returns its width.
    double append(const QString& text, QList<quint32>& indexes, QList<QPointF>& positions) const;

    QFont font_;
    QRawFont raw_;
};

} // namespace zelbora

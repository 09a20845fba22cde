#pragma once

#include <QFont>
#include <QString>

namespace zelbora {

// Maps the families the windows name to metric-compatible ones where the
// system lacks them (Times New Roman to Liberation Serif, Arial and
// MS Sans Serif to Liberation Sans), and Impact, which has no such twin, to
// the condensed Liberation Sans Narrow. Call once, before any window is built.
void InstallFontSubstitutions();

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

// A font by family name and size in points.
QFont FormFont(const QString& family, double points, FontStyle style = FontStyle::Bold);

} // namespace zelbora

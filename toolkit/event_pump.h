#pragma once

class QWidget;

namespace zelbora {

// Runs the handlers of every pending user-interface event, one after another,
// and returns. Handlers run from inside it may show, minimise or unload
// windows and may call it again.
void DoEvents();

// Paints at once what the window's widgets have asked to repaint, all in one
// paint and one flush to the screen: each flush makes the next paint wait
// for the display to take the last one.
void PaintUpdates(QWidget& window);

} // namespace zelbora

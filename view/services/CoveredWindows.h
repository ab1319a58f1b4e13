#pragma once

class QWindow;

namespace quindro::services {

// Whether the window system reports the window covered whole by other windows, so that no pixel
// of it reaches the screen. Qt keeps such a window exposed and goes on painting it; under X11
// the server's visibility notices tell. False where there are none: other platforms, and a
// compositing window manager, under which every window counts as unobscured.
bool IsCoveredWhole(const QWindow& window);

} // namespace quindro::services

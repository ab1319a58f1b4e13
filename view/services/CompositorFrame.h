#pragma once

class QWindow;

namespace quindro::services {

// Whether the window system paces a window's frames itself: a Wayland compositor answers each
// frame with a callback when it wants the next, and sends none while nobody can see the window
// (minimised, behind a locked screen, and, where the compositor tracks it, covered whole). Qt
// delivers QWindow::requestUpdate() on those callbacks. X11 paces nothing.
bool CompositorPacesFrames();

// Waits, serving events, until the compositor asks for the window's next frame: at once where it
// paces nothing or has no frame of the window's under way; for as long as it shows the window to
// nobody, until the window shows again.
void WaitForCompositorFrame(QWindow& window);

} // namespace quindro::services

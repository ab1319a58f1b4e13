#pragma once

class QWidget;

namespace quindro::services {

// Shows the window and returns once its first frame has been painted and handed to the window
// system, serving events other than the player's input meanwhile; what is made after it then no
// longer holds that frame back. Gives up waiting after a second, for a window that is not put on
// the screen (started minimised, on a hidden desktop).
void ShowFirstFrame(QWidget& window);

} // namespace quindro::services

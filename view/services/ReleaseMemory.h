#pragma once

namespace quindro::services {

// Gives back to the system what nothing shows any more, after a window that used it has gone:
// Qt's fonts, with their glyphs and shaping tables (a font the remaining windows still show is
// loaded again when its text is next drawn, about a millisecond a font), then the heap's free
// pages.
void ReleaseUnusedMemory();

} // namespace quindro::services

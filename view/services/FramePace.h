#pragma once

#include <QtGlobal>

namespace quindro::services {

// The time between two animation frames on a screen that refreshes hz times a second, in ms:
// the whole number of refreshes nearest to the 60 Hz frame the animations were made for, so that
// every frame lands on a refresh and the motion keeps its speed on faster screens. 16 ms where
// the rate is unknown (hz not a plausible rate).
double FramePaceFor(qreal hz);

// When the frame after the one due at `due` is due, seen at `now` (all in ms): one pace later,
// or one pace from now when that moment has passed, never rushing to catch up.
double NextFrameDue(double due, double now, double pace);

} // namespace quindro::services

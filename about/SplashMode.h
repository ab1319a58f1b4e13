#pragma once

namespace quindro {

// True only while the start-up shows the about window as a splash.
inline bool SplashMode = false;

} // namespace quindro

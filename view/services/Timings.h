#pragma once

// Every interval and pace of the animations, in one place.
namespace quindro::timings {

// The frame the animations were made for: one refresh of a 60 Hz screen. The frames follow the
// screen's own refreshes (FramePace.h), whole refreshes nearest to this.
constexpr double DesignFrameMs = 1000.0 / 60.0;
// The frame where the screen's refresh rate is unknown.
constexpr int UnknownRateFrameMs = 16;
// Refresh rates outside these are taken for an unknown one.
constexpr double SlowestScreenHz = 20;
constexpr double FastestScreenHz = 1000;

constexpr int GlideTimerMs = 1;    // asks for 1 ms, paced to a display frame
constexpr int MarkerTimerMs = 5;   // one marker frame per tick
constexpr int ClickTimerMs = 1000; // designed but never started
constexpr int SplashMs = 2000;     // the splash closes itself after this

constexpr int IdleCirclingSeconds = 1000;
constexpr int CelebrationCirclingSeconds = 10;

} // namespace quindro::timings

#pragma once

// Every interval and pace of the animations, in one place.
namespace quindro::timings {

// The shortest tick or animation frame the eye can follow; the layer never goes faster.
constexpr int DisplayFrameMs = 16;

constexpr int GlideTimerMs = 1;    // asks for 1 ms, paced to a display frame
constexpr int MarkerTimerMs = 5;   // one marker frame per tick
constexpr int ClickTimerMs = 1000; // designed but never started
constexpr int SplashMs = 2000;     // the splash closes itself after this

constexpr int IdleCirclingSeconds = 1000;
constexpr int CelebrationCirclingSeconds = 10;

} // namespace quindro::timings

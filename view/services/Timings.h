#pragma once

// Every interval, pace and phase of the animations, in one place.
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
// A hint shows for this long at most, its clock read this often.
constexpr double HintSeconds = 3;
constexpr int HintPollMs = 50;
// How often a circling hidden from view looks again whether it can be seen.
constexpr int HiddenPollMs = 100;

// A glide: a path point every 6 pixels, ten points (60 pixels) a tick.
constexpr int PathPointSpacing = 6;
constexpr int PathPointsPerTick = 10;

constexpr int FanPasses = 19;
constexpr int GatherStepPixels = 2;

// The circling: each card's phase moves on 0.1 a frame and starts again past one turn; the
// cards start a thirty-second of a turn apart.
constexpr float CirclingTurn = 6.28f;
constexpr float CirclingPhaseStep = 0.1f;
constexpr float CirclingSpread = CirclingTurn / 32;
constexpr float CirclingStepX = 6.12f;
constexpr float CirclingStepY = 6.19f;

// The marker's pulse: the phase runs from the first to the last value, then starts again.
constexpr float MarkerPhaseFirst = -5;
constexpr float MarkerPhaseLast = 25;

} // namespace quindro::timings

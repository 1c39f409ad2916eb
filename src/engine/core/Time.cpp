/*
 * Keeps one shared set of clocks that BeginFrame advances and the getters read, so times hold
 * still until its next call.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clocks {
  float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
  double gameTime = 0, unscaledTime = 0, realTime = 0, realStart = -1;
  uint64_t frame = 0;
};
Clocks clocks;
}  // namespace

float Time::DeltaTime() { return clocks.deltaTime; }
float Time::UnscaledDeltaTime() { return clocks.unscaledDeltaTime; }
float Time::TimeScale() { return clocks.timeScale; }
void Time::SetTimeScale(float scale) { clocks.timeScale = std::max(0.0f, scale); }
float Time::GameTime() { return static_cast<float>(clocks.gameTime); }
float Time::UnscaledTime() { return static_cast<float>(clocks.unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(clocks.realTime); }
uint64_t Time::FrameCount() { return clocks.frame; }
double Time::PreciseGameTime() { return clocks.gameTime; }
double Time::PreciseRealTime() { return clocks.realTime; }

void Time::BeginFrame(float unscaledDelta, double realNow) {
  // Puts the origin one delta back: with realNow 10 and a delta of 0.5, realStart is 9.5 and
  // realTime begins at 0.5.
  if (clocks.realStart < 0) clocks.realStart = realNow - unscaledDelta;
  clocks.unscaledDeltaTime = unscaledDelta;
  // A scale set during a frame first counts here, at the next BeginFrame.
  clocks.deltaTime = unscaledDelta * clocks.timeScale;
  clocks.unscaledTime += unscaledDelta;
  clocks.gameTime += clocks.deltaTime;
  clocks.realTime = realNow - clocks.realStart;
  ++clocks.frame;
}

// Brings back scale 1 and the negative realStart, so the next BeginFrame picks a new origin.
void Time::Reset() { clocks = {}; }

}  // namespace engine

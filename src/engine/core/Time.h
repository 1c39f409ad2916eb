#pragma once
#include <cstdint>

namespace engine {

// The frame's clocks. Scaled time follows the global time scale; unscaled time does not.
// The real clock is the backend's monotonic clock (the headless one advances by the fixed frame time).
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static float GameTime();                // scaled seconds since start
  static float UnscaledTime();            // unscaled seconds since start
  static float RealtimeSinceStartup();
  static uint64_t FrameCount();

  // Frame loop side.
  static void BeginFrame(float unscaledDelta, double realNow);
  static double PreciseGameTime();
  static double PreciseRealTime();
  static void Reset();
};

}  // namespace engine

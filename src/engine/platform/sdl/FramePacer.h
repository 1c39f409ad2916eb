#pragma once
#include <chrono>
#include <cstdint>

namespace engine::sdl {

// Holds the window's frame loop to the display's rate. A renderer that really waits for the display
// is left alone; one that presents at once (the software renderer does, whatever vsync flag it
// reports) is paced here, so a still screen costs a few frames' drawing a second and not a core.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // refreshHz as the display mode gives it (0 when unknown: 60 is used); presentWaits when the
  // renderer claims to wait for the display, which is then checked against the presents' pace.
  FramePacer(int32_t refreshHz, bool presentWaits);

  // Called right after a present, at now: how long to sleep before the next frame begins.
  Clock::duration AfterPresent(Clock::time_point now);

  Clock::duration Interval() const { return interval_; }
  bool Pacing() const { return pacing_; }

 private:
  // Presents in a row, each back in under three quarters of a refresh, that show the driver does not
  // wait for the display.
  static constexpr int32_t kFastPresentsBeforePacing = 8;

  Clock::duration interval_;
  bool pacing_;
  int32_t fastPresents_ = 0;
  bool started_ = false;
  Clock::time_point frameStart_{};
};

}  // namespace engine::sdl

#include "engine/platform/sdl/FramePacer.h"

namespace engine::sdl {

FramePacer::FramePacer(int32_t refreshHz, bool presentWaits)
    : interval_(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
                (refreshHz > 0 ? refreshHz : 60)),
      pacing_(!presentWaits) {}

FramePacer::Clock::duration FramePacer::AfterPresent(Clock::time_point now) {
  if (!started_) {
    started_ = true;
    frameStart_ = now;
    return Clock::duration::zero();
  }
  const Clock::duration took = now - frameStart_;
  if (!pacing_) {
    // A present that waits for the display cannot come back much sooner than a refresh; a run of
    // such presents shows the driver does not wait, whatever it claimed.
    fastPresents_ = took < interval_ * 3 / 4 ? fastPresents_ + 1 : 0;
    if (fastPresents_ >= kFastPresentsBeforePacing) pacing_ = true;
  }
  const Clock::duration wait = pacing_ && took < interval_ ? interval_ - took : Clock::duration::zero();
  frameStart_ = now + wait;
  return wait;
}

}  // namespace engine::sdl

#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/sdl/FramePacer.h"

using engine::sdl::FramePacer;
using namespace std::chrono_literals;

namespace {

using Duration = FramePacer::Clock::duration;

// A window's loop on a made-up clock: each frame takes `drawing` to make, then sleeps as the pacer says.
struct Loop {
  Loop(int refreshHz, bool presentWaits) : pacer(refreshHz, presentWaits) { pacer.AfterPresent(now); }
  // The time `count` frames take.
  Duration Frames(int count, Duration drawing) {
    const FramePacer::Clock::time_point start = now;
    for (int i = 0; i < count; ++i) {
      now += drawing;
      now += pacer.AfterPresent(now);
    }
    return now - start;
  }
  FramePacer pacer;
  FramePacer::Clock::time_point now{};
};

double Seconds(Duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

TEST(FramePacerTest, ARendererThatPresentsAtOnceIsHeldToTheDisplaysRate) {
  struct Case {
    int refreshHz;
    Duration drawing;
    Duration sixtyFrames;
  };
  const Case cases[] = {
      {60, 1ms, 1s},       // the software renderer: paced from the first frame
      {0, 1ms, 1s},        // an unknown rate counts as 60
      {120, 1ms, 500ms},   // a faster display gets its own rate
      {60, 30ms, 1800ms},  // frames slower than a refresh are never held back
  };
  for (const Case& c : cases) {
    Loop loop(c.refreshHz, false);
    EXPECT_NEAR(Seconds(loop.Frames(60, c.drawing)), Seconds(c.sixtyFrames), 1e-6)
        << c.refreshHz << " Hz, drawing " << Seconds(c.drawing) << " s";
    EXPECT_TRUE(loop.pacer.Pacing());
  }
}

TEST(FramePacerTest, ClaimedVsyncIsBelievedOnlyWhilePresentsComeAtTheDisplaysPace) {
  // Presents that really wait come back a refresh apart: nothing is added.
  Loop waiting(60, true);
  const Duration refresh = waiting.pacer.Interval();
  EXPECT_EQ(waiting.Frames(120, refresh), refresh * 120);
  EXPECT_FALSE(waiting.pacer.Pacing());

  // A driver that claims vsync and presents at once is found out after a few frames and paced.
  Loop claiming(60, true);
  claiming.Frames(7, 1ms);
  EXPECT_FALSE(claiming.pacer.Pacing());
  claiming.Frames(1, 1ms);
  EXPECT_TRUE(claiming.pacer.Pacing());
  EXPECT_NEAR(Seconds(claiming.Frames(60, 1ms)), 1.0, 1e-6);
}

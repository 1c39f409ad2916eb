#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineState.h"

namespace engine {

class RoutineHost;

// Runs every frame routine of the engine. Routines resume in two phases of the frame: after the
// per-frame updates (NextFrame, the timed waits, WaitUntil) and after drawing (EndOfFrame).
class RoutineScheduler {
 public:
  enum class Phase { Outside, Routines, EndOfFrame };

  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  static RoutineScheduler& Current();

  // Runs the first step at once; host may be null (the routine then lives until it ends or is stopped).
  RoutineHandle Start(Routine routine, RoutineHost* host);
  static void Stop(RoutineState& state);
  void StopAll();

  // Called by the frame loop with the frame number and both clocks of the frame.
  void BeginFrame(uint64_t frame, double scaledTime, double realTime);
  void RunRoutinePhase();
  void RunEndOfFramePhase();

  uint64_t Frame() const { return frame_; }
  Phase CurrentPhase() const { return phase_; }
  double ScaledTime() const { return scaledTime_; }
  double RealTime() const { return realTime_; }
  size_t RunningCount() const;

 private:
  void Resume(RoutineState& state);
  void RunPhase(Phase phase);
  bool IsDue(const RoutineState& state, Phase phase) const;

  std::vector<std::shared_ptr<RoutineState>> states_;
  uint64_t frame_ = 0;
  double scaledTime_ = 0;
  double realTime_ = 0;
  Phase phase_ = Phase::Outside;
  RoutineScheduler* previous_ = nullptr;
};

}  // namespace engine

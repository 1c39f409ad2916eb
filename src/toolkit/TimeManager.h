#pragma once

namespace ZintarEngine {

// A switch for the global time scale: pause, resume and slow motion.
class TimeManager {
 public:
  static bool PauseGameState() { return pauseGameState; }
  static bool SlowmotionState() { return slowmotionState; }

  static void PauseGame();
  static void ResumeGame();
  // Ignored while paused.
  static void SlowMotion(bool value);
  static void SlowMotion(float value);
  // Takes effect at the next SlowMotion(true).
  static void SetSlowMotionValue(float value) { slowMotionValue = value; }
  static bool slowmotionStateCheck();

  static void Reset();  // back to the start state (tests)

 private:
  static inline bool pauseGameState = false;
  static inline bool slowmotionState = false;
  static inline float slowMotionValue = 0.02f;
};

}  // namespace ZintarEngine

/*
 * Sets the engine's time scale and keeps flags beside it; a pause blocks both SlowMotion calls
 * until ResumeGame, which goes to full speed.
 */
#include "toolkit/TimeManager.h"

#include "engine/core/Time.h"

namespace ZintarEngine {

void TimeManager::PauseGame() {
  engine::Time::SetTimeScale(0);
  pauseGameState = true;
}

void TimeManager::ResumeGame() {
  engine::Time::SetTimeScale(1);
  pauseGameState = false;
}

void TimeManager::SlowMotion(bool value) {
  if (pauseGameState) return;
  engine::Time::SetTimeScale(value ? slowMotionValue : 1.0f);
  slowmotionState = value;
}

void TimeManager::SlowMotion(float value) {
  if (pauseGameState) return;
  engine::Time::SetTimeScale(value);
}

// Asks the engine, not the flag, so a pause counts as well.
bool TimeManager::slowmotionStateCheck() { return engine::Time::TimeScale() < 1.0f; }

void TimeManager::Reset() {
  pauseGameState = false;
  slowmotionState = false;
  slowMotionValue = 0.02f;
}

}  // namespace ZintarEngine

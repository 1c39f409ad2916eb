/*
 * Counts extra words and pays coins as the count reaches each step of the ladder. AddValue only
 * counts and saves; the payment waits until GetReward is called. Load must find or supply at least
 * one step, because CurrentStep indexes the list unchecked.
 */
#include "data/ExtraWordRewardClass.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;

namespace TavroWordGame {

std::vector<ExtraWordRewardClass::StepClass> ExtraWordRewardClass::DefaultSteps() { return {{10, 25}, {20, 50}}; }

void ExtraWordRewardClass::AddValue() {
  ++value;
  Save();
}

// Pays at most one step a call. With the default steps, 35 words pay 25 coins and leave 25, enough
// for a second call to pay 50.
void ExtraWordRewardClass::GetReward() {
  const StepClass& step = CurrentStep();
  if (value < step.count) return;
  if (!balance) {
    Log::Error("the extra-word reward has no balance to pay into; the step stays ready");
    return;
  }
  // The payment and the step it pays for are one commit.
  engine::PlayerPrefs::Transaction saving;
  balance->AddValue(step.reward);
  // Uses the old step's count, so it comes before stepIndex moves.
  value -= step.count;
  if (static_cast<size_t>(stepIndex) + 1 < Steps.size()) ++stepIndex;
  Save();
}

void ExtraWordRewardClass::Save() {
  PlayerPrefs::SetInt(ValueKEY, value);
  PlayerPrefs::SetInt(StepIndexKEY, stepIndex);
}

void ExtraWordRewardClass::Load() {
  // Comes first, since an empty list would make lastStep -1.
  if (Steps.empty()) {
    Log::Error("the extra-word reward has no authored steps; the default steps are used");
    Steps = DefaultSteps();
  }
  value = PlayerPrefs::GetInt(ValueKEY, 0);
  stepIndex = PlayerPrefs::GetInt(StepIndexKEY, 0);
  const int32_t lastStep = static_cast<int32_t>(Steps.size()) - 1;
  if (stepIndex < 0 || stepIndex > lastStep) {
    Log::Warning("preference \"" + std::string(StepIndexKEY) + "\" holds " + std::to_string(stepIndex) +
                 " but there are " + std::to_string(Steps.size()) + " steps; step " +
                 std::to_string(stepIndex < 0 ? 0 : lastStep) + " is used");
    stepIndex = stepIndex < 0 ? 0 : lastStep;
  }
}

}  // namespace TavroWordGame

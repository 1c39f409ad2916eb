#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/CurrencyProfileClass.h"
#include "engine/core/Fields.h"

namespace TavroWordGame {

// Counts newly found extra words toward a ladder of reward steps. Words beyond a step carry over
// to the next; the last step repeats for ever.
class ExtraWordRewardClass {
 public:
  class StepClass {
   public:
    int32_t count = 0;   // extra words needed
    int32_t reward = 0;  // coins paid

    void Author(engine::Fields& f) { f("count", count)("reward", reward); }
  };

  static constexpr std::string_view ValueKEY = "ExtraWordCount";
  static constexpr std::string_view StepIndexKEY = "ExtraWordStepIndex";

  // Used when the template authors none, so that the ladder always has a step.
  static std::vector<StepClass> DefaultSteps();

  std::vector<StepClass> Steps = DefaultSteps();

  void Author(engine::Fields& f) { f("Steps", Steps); }

  // The balance that rewards are paid into.
  void PayInto(CurrencyProfileClass::CoinCurrency& coin) { balance = &coin; }

  const StepClass& CurrentStep() const { return Steps[static_cast<size_t>(stepIndex)]; }
  int32_t StepIndex() const { return stepIndex; }
  int32_t Value() const { return value; }
  bool RewardReady() const { return value >= CurrentStep().count; }

  // Counts one newly found extra word and writes the counters.
  void AddValue();
  // Pays the current step when it is ready and moves on to the next.
  void GetReward();

  void Save();
  // A stored step past the authored ones reads as the last step (logged).
  void Load();

 private:
  int32_t value = 0;
  int32_t stepIndex = 0;
  CurrencyProfileClass::CoinCurrency* balance = nullptr;
};

}  // namespace TavroWordGame

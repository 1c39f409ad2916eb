#pragma once
#include <cstdint>

#include "engine/core/FieldRule.h"

namespace TavroWordGame {

// Which board tutorial runs after a level's tutorial message is closed. Stored as an int in content.
enum class TutorialType : int32_t {
  Nothing = 0,
  ShowAnswer = 1,
  ShowHint = 2,
  ShowExtraWordReward = 3,
};

constexpr engine::EnumRange FieldRange(TutorialType) { return {0, 3, "a tutorial kind"}; }

}  // namespace TavroWordGame

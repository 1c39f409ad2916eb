#include "data/CurrencyProfileClass.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace TavroWordGame {

bool CurrencyProfileClass::CurrencyItemClass::AddValue(int32_t amount) {
  // Saturates instead of wrapping round: a balance never turns from rich to poor by overflow.
  const int64_t sum = int64_t{value} + amount;
  value = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  return PlayerPrefs::SetInt(KEY(), value);
}

void CurrencyProfileClass::CurrencyItemClass::Load() { value = PlayerPrefs::GetInt(KEY(), initValue); }

void CurrencyProfileClass::CurrencyItemClass::Save() { PlayerPrefs::SetInt(KEY(), value); }

}  // namespace TavroWordGame

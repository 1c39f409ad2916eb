#include "data/CurrencyProfileClass.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;

namespace TavroWordGame {

bool CurrencyProfileClass::CurrencyItemClass::AddValue(int32_t amount) {
  // Saturates instead of wrapping round: a balance never turns from rich to poor by overflow.
  const int64_t sum = int64_t{value} + amount;
  value = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  return PlayerPrefs::SetInt(KEY(), value);
}

void CurrencyProfileClass::CurrencyItemClass::Load() {
  const std::string key = KEY();
  value = PlayerPrefs::GetInt(key, initValue);
  // A key of another kind reads as whichever default is asked for; an int reads the same under both.
  if (PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, 0) != PlayerPrefs::GetInt(key, 1)) {
    Log::Warning("preference \"" + key + "\" holds a value that is not a whole number; the balance starts from " +
                 std::to_string(initValue));
  }
}

void CurrencyProfileClass::CurrencyItemClass::Save() { PlayerPrefs::SetInt(KEY(), value); }

}  // namespace TavroWordGame

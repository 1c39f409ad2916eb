#pragma once
#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"

namespace TavroWordGame {

// The constants that the pages share for their animations and coin counters.
class UIHelper : public engine::Component {
 public:
  // The duration argument of the coin counter's count (seconds per coin).
  static constexpr float CoinCounterSpeed = 0.001f;
  static constexpr const char* ShowStateAnimation = "Show";
  static constexpr const char* HideStateAnimation = "Hide";

  // Made from its template on first use; null (and logged) when that cannot be built.
  static UIHelper* Instance();

 private:
  static constexpr const char* PrefabAddress = "Managers/UIHelper";
  static inline engine::WeakRef<UIHelper> instance;
};

}  // namespace TavroWordGame

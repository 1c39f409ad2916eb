#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

namespace TavroWordGame {

// The player's coin balance on a page that has no counter of its own to call: shown as it stands
// when the page opens, and counted up over countSeconds whenever it grows while the page is shown
// (a daily reward, free coins), so that a gain is seen as well as heard.
class CoinBalanceLabel : public engine::Component {
 public:
  void Author(engine::Fields& f) override;

  // What the label shows now.
  int32_t Shown() const { return shown; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  static int32_t Balance();
  void Write(int32_t value);

  engine::TextLabel* label = nullptr;
  float countSeconds = 0.8f;  // real time, so that a stopped game clock does not stop the count

  int32_t shown = 0;
  int32_t countFrom = 0;
  int32_t countTo = 0;
  float counted = 0;  // seconds of the count so far
};

}  // namespace TavroWordGame

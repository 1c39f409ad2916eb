#pragma once
#include <cstdint>
#include <string>

#include "frame/SceneBehaviourMinimalUI.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

class PooledScrollRect;

namespace TavroWordGame {

// Every extra word the player has found in the whole game, in the order found, opened from the
// extra-word pop-up. The list may hold thousands of words: only the rows near the visible part are
// alive, and rows that scroll out are reused.
class FoundWordsPopUpController : public SceneBehaviourMinimalUI<FoundWordsPopUpController> {
 public:
  static constexpr const char* PageAddress = "FoundWordsPopUp";
  static constexpr const char16_t* CountMessage = u"{0} کلمه";

  void Author(engine::Fields& f) override;

  void Show() override;

  PooledScrollRect* List() const { return list; }

 protected:
  void Awake() override;

 private:
  engine::SceneObject* CreateRow(int32_t index, engine::SceneObject* pooled);

  engine::Button* backBtn = nullptr;
  engine::TextLabel* countTxt = nullptr;
  engine::SceneObject* emptyMessage = nullptr;
  PooledScrollRect* list = nullptr;
  std::string rowTemplate = "Pages/FoundWordRow";
  int32_t wordCount = 0;
};

}  // namespace TavroWordGame

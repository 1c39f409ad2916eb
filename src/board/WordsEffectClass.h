#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/math/Vector3.h"
#include "toolkit/Tween.h"

namespace engine {
class Fields;
class SceneObject;
class TextLabel;
class Transform;
}  // namespace engine

namespace TavroWordGame {

// The letters that fly from the wheel into the grid. Flying letters are pooled: a free one (its item
// root inactive) is reused, and the pool grows to the most letters ever in flight at once.
class WordsEffectClass {
 public:
  engine::Transform* wordsEffectsRoot = nullptr;
  float moveSpeed = 5;               // the letters fly at moveSpeed x 300 layout units per second
  std::string wordEffectItemPrefab;  // resource path of one flying letter
  std::vector<engine::TextLabel*> wordsEffect;
  // The burst of sparkles when a level's last word has landed; none when it is not authored.
  std::string levelEndEffectPrefab;
  float levelEndEffectSeconds = 1;  // scaled time, after which the burst is taken away

  void Author(engine::Fields& f);
  bool IsComplete() const { return wordsEffectsRoot && !wordEffectItemPrefab.empty(); }

  // Flies the letter c from startPointTr to targetPointTr in scaled time, then frees the flying
  // letter and calls EndAction. The handle stops the flight; the letter then stays in the air.
  Tween::Handle ShowTextEffect(engine::Transform* startPointTr, engine::Transform* targetPointTr, char16_t c,
                               std::function<void()> EndAction);
  // The same flight for a short text (the "+1" of a new extra word).
  Tween::Handle ShowTextEffect(engine::Transform* startPointTr, engine::Transform* targetPointTr,
                               const std::u16string& text, std::function<void()> EndAction);
  // How many letters are in flight now.
  size_t InFlight() const;
  // Takes every flying letter away, for flights stopped before they land.
  void HideInFlight();

  // Bursts sparkles from the centre of `over` for levelEndEffectSeconds. The sparkles never take the
  // pointer, so the board stays as playable as without them.
  void ShowLevelEndEffect(const engine::Transform& over);
  // The burst on the board now; null when none is.
  engine::SceneObject* LevelEndEffect() const { return levelEndEffect.Get(); }

 private:
  engine::TextLabel* FreeLetter();

  engine::WeakRef<engine::SceneObject> levelEndEffect;
};

}  // namespace TavroWordGame

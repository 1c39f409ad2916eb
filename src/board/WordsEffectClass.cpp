/*
 * Flies letters from one point to another and shows a burst at a level's end. The letters form a
 * pool in which the root's active flag is the only record: active means in flight, inactive means
 * free. ShowTextEffect switches a root on and the tween's end switches it off, while HideInFlight
 * frees letters whose flight was cut short. The burst stays outside the pool and is made anew each
 * time.
 */
#include "board/WordsEffectClass.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/TextLabel.h"
#include "frame/RoutineManager.h"
#include "toolkit/Tween.h"

using namespace engine;

namespace TavroWordGame {
namespace {
// Scales the authored moveSpeed: 2 hands the tween 600.
constexpr float kSpeedUnit = 300;
}

void WordsEffectClass::Author(Fields& f) {
  f("wordsEffectsRoot", wordsEffectsRoot)("moveSpeed", moveSpeed)("wordEffectItemPrefab", wordEffectItemPrefab);
  f("levelEndEffectPrefab", levelEndEffectPrefab)("levelEndEffectSeconds", levelEndEffectSeconds);
}

// Reuses a hidden letter or adds one to the pool. A reused letter comes back still hidden, so the
// caller must activate its root before asking for another, or it gets the same one.
TextLabel* WordsEffectClass::FreeLetter() {
  for (TextLabel* label : wordsEffect)
    if (!label->GameObject().Parent()->ActiveSelf()) return label;
  SceneObject* item = Templates::Instantiate(wordEffectItemPrefab, &wordsEffectsRoot->Owner());
  if (!item) return nullptr;  // the reason is logged
  SceneObject* first = item->Child(0);
  TextLabel* label = first ? first->GetComponent<TextLabel>() : nullptr;
  if (!label) {
    Log::Error(wordEffectItemPrefab + ": a flying letter needs a text label on the first child of its root");
    SceneObject::Destroy(item);
    return nullptr;
  }
  wordsEffect.push_back(label);
  return label;
}

Tween::Handle WordsEffectClass::ShowTextEffect(Transform* startPointTr, Transform* targetPointTr, char16_t c,
                                               std::function<void()> EndAction) {
  return ShowTextEffect(startPointTr, targetPointTr, std::u16string(1, c), std::move(EndAction));
}

Tween::Handle WordsEffectClass::ShowTextEffect(Transform* startPointTr, Transform* targetPointTr,
                                               const std::u16string& text, std::function<void()> EndAction) {
  TextLabel* label = FreeLetter();
  // With no letter there is no flight, and EndAction is not called.
  if (!label) return {};
  label->SetText(text);
  SceneObject& item = *label->GameObject().Parent();
  item.SetActive(true);
  Transform& t = item.GetTransform();
  // Placed on the target only to read that point in the item's own local space, which the tween's
  // destination uses; the next steps put it at the start.
  t.SetPosition(targetPointTr->Position());
  const Vector3 destination = t.LocalPosition();
  t.SetPosition(startPointTr->Position());
  WeakRef<SceneObject> flying(&item);
  return Tween::MoveTo(&t, destination, moveSpeed * kSpeedUnit, false, false, true, [flying, EndAction] {
    // Hidden before EndAction runs, so an action that starts another flight can reuse this letter.
    if (SceneObject* arrived = flying.Get()) arrived->SetActive(false);
    if (EndAction) EndAction();
  });
}

size_t WordsEffectClass::InFlight() const {
  size_t flying = 0;
  for (const TextLabel* label : wordsEffect) flying += label->GameObject().Parent()->ActiveSelf() ? 1 : 0;
  return flying;
}

// Hiding does not stop the tweens, so they have to be stopped separately.
void WordsEffectClass::HideInFlight() {
  for (const TextLabel* label : wordsEffect) label->GameObject().Parent()->SetActive(false);
}

// The sparkles spawn when their template is made, so every burst is a new copy of it.
void WordsEffectClass::ShowLevelEndEffect(const Transform& over) {
  if (levelEndEffectPrefab.empty() || !wordsEffectsRoot) return;
  if (SceneObject* earlier = levelEndEffect.Get()) SceneObject::Destroy(earlier);
  SceneObject* burst = Templates::Instantiate(levelEndEffectPrefab, &wordsEffectsRoot->Owner());
  levelEndEffect = burst;
  if (!burst) return;  // the reason is logged
  burst->GetTransform().SetPosition(over.Position());
  // The weak reference makes this do nothing when a later burst has already replaced this one.
  RoutineManager::Instance()->FunctionRunner(
      [shown = WeakRef<SceneObject>(burst)] {
        if (SceneObject* done = shown.Get()) SceneObject::Destroy(done);
      },
      levelEndEffectSeconds, true);
}

}  // namespace TavroWordGame

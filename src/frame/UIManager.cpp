/*
 * Flies a row of coin images across the overlay and plays the black screen's animations. Init
 * builds a fixed set of hidden coins, and Show schedules one delayed start for each through
 * RoutineManager. A coin then passes through StartCoin, ArriveCoin and FinishCoin, which share its
 * CoinState: the tween handles and the end callback still owed. The state is held by shared
 * pointers, so callbacks in flight can use it even after the item list is cleared.
 */
#include "frame/UIManager.h"

#include <memory>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "frame/CanvasManager.h"
#include "frame/RoutineManager.h"
#include "frame/UIHelper.h"
#include "services/AudioManager.h"
#include "toolkit/Tween.h"

using namespace engine;

namespace TavroWordGame {
namespace {

using CoinState = UIManager::CoinEffectClass::CoinState;

// The last step of a flight, also reached when the coin object has been destroyed, so that the
// caller is still told. The callback is taken out of the state before it runs; a callback that
// starts another flight therefore cannot make it run twice.
void FinishCoin(const std::shared_ptr<CoinState>& state) {
  if (SceneObject* coin = state->coin.Get()) coin->SetActive(false);
  if (auto end = std::exchange(state->pendingEnd, nullptr)) end();
}

void ArriveCoin(const std::shared_ptr<CoinState>& state, float scaleSpeed) {
  SceneObject* coin = state->coin.Get();
  if (!coin) return FinishCoin(state);
  // A short flight can land before the coin has grown: two scale tweens would then hold each
  // other at a fixed point forever, and the flight would never end.
  state->scale.Stop();
  state->scale =
      Tween::ScaleTo(&coin->GetTransform(), {0, 0, 0}, scaleSpeed, true, false, [state] { FinishCoin(state); });
}

void StartCoin(const std::shared_ptr<CoinState>& state, Vector3 target, float moveSpeed, float scaleSpeed,
               std::function<void()> endAction) {
  SceneObject* coin = state->coin.Get();
  if (!coin) {
    if (endAction) endAction();
    return;
  }
  // A new flight takes the coin over: the earlier one ends here, and its caller still hears of it.
  state->scale.Stop();
  state->move.Stop();
  // The old callback runs before the new one is stored, so the two never mix. Both tweens are
  // stopped by then, and neither can go on moving the coin against the new flight.
  if (auto earlier = std::exchange(state->pendingEnd, nullptr)) earlier();
  state->pendingEnd = std::move(endAction);

  coin->SetActive(true);
  Transform& t = coin->GetTransform();
  // The coin starts at zero size and grows while it moves; the growth tween has no callback,
  // because it is the end of the move that leads on to ArriveCoin.
  t.SetLocalScale({0, 0, 0});
  AudioManager::Instance()->SFX.GetCoin();
  state->scale = Tween::ScaleTo(&t, {1, 1, 0}, scaleSpeed, true, false);
  state->move =
      Tween::MoveTo(&t, target, moveSpeed, false, false, false, [state, scaleSpeed] { ArriveCoin(state, scaleSpeed); });
}

// Season progress flies the coins of a paid level through the overlay standing in the scene.
[[maybe_unused]] const bool providesCoinFlight = [] {
  // A getter is registered rather than an instance, because no UIManager exists yet during static
  // initialization.
  Provider<CoinFlight>::Register([]() -> CoinFlight* { return UIManager::Instance(); });
  return true;
}();

}  // namespace

TAVRO_COMPONENT(UIManager);

void UIManager::FlyEarnedCoins(std::function<void()> endAction) { CoinEffect.DefaultShow(std::move(endAction)); }

void UIManager::CoinEffectClass::Author(Fields& f) {
  f("root", root)("template", itemTemplate)("count", count)("moveSpeed", moveSpeed)("scaleSpeed", scaleSpeed);
  f("delayBetweenItems", delayBetweenItems)("defaultPoint", defaultPoint);
}

// Makes all the coins or none: if one cannot be built the list is emptied, and Show then takes its
// no-coins path and calls the end action at once.
void UIManager::CoinEffectClass::Init() {
  items.clear();
  if (count < 1) {
    Log::Warning("UIManager: a coin flight needs at least one coin; it has " + std::to_string(count) + ", using 1");
    count = 1;
  }
  if (!root || itemTemplate.empty()) {
    Log::Error("UIManager: the coin flight needs a root and a coin template");
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    SceneObject* coin = Templates::Instantiate(itemTemplate, &root->Owner());
    if (!coin) {  // the reason is logged
      items.clear();
      return;
    }
    // Coins wait inactive, which is also how IsFlying recognises one that is at rest.
    coin->SetActive(false);
    items.push_back(std::make_shared<CoinState>(CoinState{coin, {}, {}, {}, {}}));
  }
}

void UIManager::CoinEffectClass::Show(Vector2 from, Vector2 to, std::function<void()> endAction) {
  if (items.empty()) {
    // Nothing can fly; whoever waits for the end still hears of it.
    Log::Warning("UIManager: there are no coin images to fly");
    if (endAction) endAction();
    return;
  }
  const Vector3 target{to.x, to.y, 0};
  for (size_t i = 0; i < items.size(); ++i) {
    // The last coin alone carries the end action, so the caller hears once, when the final coin
    // has landed and shrunk, and not once per coin.
    const bool last = i + 1 == items.size();
    if (SceneObject* coin = items[i]->coin.Get()) coin->GetTransform().SetLocalPosition({from.x, from.y, 0});
    items[i]->start = RoutineManager::Instance()->FunctionRunner(
        [state = items[i], target, move = moveSpeed, scale = scaleSpeed, end = last ? endAction : nullptr] {
          StartCoin(state, target, move, scale, end);
        },
        delayBetweenItems * static_cast<float>(i), false);
  }
}

// A coin counts from the moment it is scheduled: its start routine covers the delay, and its
// active object covers the flight and the shrinking until FinishCoin switches it off.
bool UIManager::CoinEffectClass::IsFlying() const {
  for (const auto& state : items) {
    const SceneObject* coin = state->coin.Get();
    if (state->start.IsRunning() || (coin && coin->ActiveSelf())) return true;
  }
  return false;
}

void UIManager::CoinEffectClass::DefaultShow(std::function<void()> endAction) {
  Show({0, 0}, defaultPoint, std::move(endAction));
}

void UIManager::Author(Fields& f) {
  f("CoinEffect", CoinEffect)("blackScreenAnimator", blackScreenAnimator)("spawnPoint", spawnPoint);
  f("targetPoint", targetPoint);
}

void UIManager::Awake() {
  SceneBehaviourSingleton::Awake();
  PlaceOnOverlay();
  CoinEffect.Init();
}

void UIManager::PlaceOnOverlay() {
  CanvasManager* canvas = CanvasManager::Instance();
  Transform* overlay = canvas ? canvas->GetRoot(CanvasManager::RootsEnum::Overlay) : nullptr;
  if (!overlay) {
    Log::Warning("UIManager: the canvas has no overlay root; the overlay stays in the start scene");
    return;
  }
  // Coordinates in a flight are local to the coins' root.
  GameObject().SetParent(&overlay->Owner(), false);
}

void UIManager::Update() {
  // A press during a flight is ignored, so holding off until every coin is at rest keeps the key
  // from cutting a flight short.
  if (Input::GetSpaceDown() && !CoinEffect.IsFlying()) CoinEffect.Show(spawnPoint, targetPoint);
}

// True plays the "Show" state and false the "Hide" state, the same names that pages use, so the
// black screen's animator must have both.
void UIManager::BlackScreenState(bool value) {
  if (!blackScreenAnimator) {
    Log::Error("UIManager: there is no black screen animator");
    return;
  }
  blackScreenAnimator->Play(value ? UIHelper::ShowStateAnimation : UIHelper::HideStateAnimation);
}

}  // namespace TavroWordGame

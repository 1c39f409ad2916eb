#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CoinFlight.h"
#include "engine/base/WeakRef.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "frame/SceneBehaviourSingleton.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

namespace TavroWordGame {

// The overlay that every page can use: a black screen that covers the interface while the game
// waits, and the coin flight. It stands in the start scene (it is found, never made) and puts itself
// on the canvas's overlay root, above the pages.
class UIManager : public SceneBehaviourSingleton<UIManager>, public CoinFlight {
 public:
  // A row of coin images that pop out of one point one after another, fly to another point and
  // shrink away; all of it in real time, on routines that do not belong to the page that asked.
  class CoinEffectClass {
   public:
    void Author(engine::Fields& f);
    // Makes the coin images, once.
    void Init();
    // endAction (may be empty) runs once, when the last coin has shrunk away. Points are in the
    // local space of the coins' root.
    void Show(engine::Vector2 from, engine::Vector2 to, std::function<void()> endAction = {});
    // From (0, 0) to defaultPoint.
    void DefaultShow(std::function<void()> endAction = {});

    // From a Show until its last coin has shrunk away (or been taken over by another flight).
    bool IsFlying() const;

    size_t ItemCount() const { return items.size(); }
    engine::SceneObject* Item(size_t index) const { return index < items.size() ? items[index]->coin.Get() : nullptr; }

    // One coin image and the flight it is in. Flights share it, so they outlive the overlay safely.
    struct CoinState {
      engine::WeakRef<engine::SceneObject> coin;
      engine::RoutineHandle start, scale, move;
      std::function<void()> pendingEnd;  // the end action of the flight, when this is its last coin
    };

   private:
    engine::Transform* root = nullptr;
    std::string itemTemplate;  // the resource path of one coin image, authored as "template"
    int32_t count = 1;
    float moveSpeed = 75;
    float scaleSpeed = 3;
    float delayBetweenItems = 0.05f;
    engine::Vector2 defaultPoint{400, 900};
    std::vector<std::shared_ptr<CoinState>> items;
  };

  void Author(engine::Fields& f) override;

  CoinEffectClass CoinEffect;

  // The default flight of CoinEffect.
  void FlyEarnedCoins(std::function<void()> endAction) override;

  // true plays "Show", false plays "Hide" on the black screen; the last call wins.
  void BlackScreenState(bool value);

 protected:
  void Awake() override;
  // The space key flies the coins from spawnPoint to targetPoint: a test on a device with a keyboard.
  // It is ignored while a flight runs, which it would take over and end early.
  void Update() override;

 private:
  void PlaceOnOverlay();

  engine::Animator* blackScreenAnimator = nullptr;
  engine::Vector2 spawnPoint;
  engine::Vector2 targetPoint;
};

}  // namespace TavroWordGame

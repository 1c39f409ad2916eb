/*
 * Init, which needs the fields bound by Author, hooks the button to Play, and Play pays the coins
 * in the callback it hands to the video manager.
 */
#include "screens/RewardedAdButton.h"

#include <string>
#include <utility>

#include "data/DatabaseManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "services/AudioManager.h"
#include "services/VideoAdsManager.h"

namespace TavroWordGame {

void RewardedAdButton::Author(engine::Fields& f) {
  f("adsBtn", button)("adsReward", reward)("shakeAnimationRate", shake.range);
}

void RewardedAdButton::Init(std::function<void()> afterPaid) {
  paid = std::move(afterPaid);
  if (button) {
    engine::SceneObject* first = button->GameObject().Child(0);
    if (auto* caption = first ? first->GetComponent<engine::TextLabel>() : nullptr)
      caption->SetText(engine::U16(std::to_string(reward)));
    // Each Init adds a listener, so a second call would make one tap call Play twice.
    button->onClick.AddListener([this] { Play(); });
    animator = button->GetComponent<engine::Animator>();
  }
  // The first shake comes on the first frame after this one.
  shake.WaitFrom(0);
}

void RewardedAdButton::Play() {
  // The callback captures this, so the object must still exist when it runs; the coins are added
  // before paid is called.
  VideoAdsManager::Instance()->Play([this] {
    DatabaseManager::Instance()->CurrencyProfile.Coin.AddValue(reward);
    AudioManager::Instance()->SFX.GetCoin();
    if (paid) paid();
  });
}

}  // namespace TavroWordGame

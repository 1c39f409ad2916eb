/*
 * Gives each provider a function returning a function-local static, so that the game and a test
 * that scripts the answers through Store() or Ads() work on the same object.
 */
#include "services/sandbox/SandboxServices.h"

#include "engine/base/Provider.h"
#include "services/sandbox/SandboxAds.h"
#include "services/sandbox/SandboxStore.h"

namespace TavroWordGame {

void SandboxServices::Register() {
  using namespace engine;
  Provider<PurchaseService>::Register([]() -> PurchaseService* { return &Store(); });
  Provider<RewardedVideoService>::Register([]() -> RewardedVideoService* { return &Ads(); });
}

SandboxStore& SandboxServices::Store() {
  static SandboxStore store;
  return store;
}

SandboxAds& SandboxServices::Ads() {
  static SandboxAds ads;
  return ads;
}

}  // namespace TavroWordGame

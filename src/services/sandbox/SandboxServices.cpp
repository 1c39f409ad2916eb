#include "services/sandbox/SandboxServices.h"

#include "engine/base/Provider.h"
#include "services/sandbox/SandboxAds.h"
#include "services/sandbox/SandboxStore.h"

namespace TavroWordGame {

void SandboxServices::Register() {
  using namespace engine;
  Provider<PurchaseService>::Register([]() -> PurchaseService* { return &SandboxStore::Instance(); });
  Provider<RewardedVideoService>::Register([]() -> RewardedVideoService* { return &SandboxAds::Instance(); });
}

}  // namespace TavroWordGame

/*
 * Wraps the registered rewarded-video service in one kept manager. Instance makes it and has
 * ConnectService look up and initialise the service; the availability queries and Play then use
 * that pointer, and all of them cope with its being null. Play hands the service a closure that
 * decides by the result whether the caller's callback runs.
 */
#include "services/VideoAdsManager.h"

#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Settings.h"
#include "toolkit/Singleton.h"

using namespace engine;

TAVRO_COMPONENT(VideoAdsManager);

VideoAdsManager* VideoAdsManager::Instance() {
  return TavroWordGame::Singleton::Made(instance, "VideoAdsManager", TavroWordGame::Singleton::Lifetime::Kept,
                                        &VideoAdsManager::ConnectService);
}

void VideoAdsManager::ConnectService() {
  service = Provider<RewardedVideoService>::Find();
  if (service)
    service->Initialize(Settings::Get(GameIdSetting));
  else
    Log::Error("VideoAdsManager: no rewarded-video service is registered; no ad can be shown in this run");
}

bool VideoAdsManager::IsAvailableVideo() const { return service && service->IsReady(); }

bool VideoAdsManager::IsShowing() const { return service && service->IsShowing(); }

void VideoAdsManager::Play(std::function<void()> afterEndAction) {
  if (!service) {
    Log::Warning("VideoAdsManager: there is no rewarded-video service; the ad is not played");
    return;
  }
  Log::Info(PlayedLog);
  // The closure owns the callback and captures nothing of the manager. An empty callback is
  // accepted, and the ad is still shown.
  service->Show([afterEndAction = std::move(afterEndAction)](ShowResult result) {
    if (result == ShowResult::Finished) {
      if (afterEndAction) afterEndAction();
    } else {
      Log::Info(std::string("the rewarded video ended without its reward: ") + ShowResultName(result));
    }
  });
}

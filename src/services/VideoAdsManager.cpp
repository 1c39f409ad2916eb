#include "services/VideoAdsManager.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "services/sandbox/SandboxAds.h"

using namespace engine;

TAVRO_COMPONENT(VideoAdsManager);

VideoAdsManager* VideoAdsManager::Instance() {
  if (instance) return instance.Get();
  SceneObject* host = SceneObject::Create("VideoAdsManager");
  instance = host->AddComponent<VideoAdsManager>();
  Scene::Current().KeepOnLoad(host);
  SandboxAds::Instance().Initialize(Settings::Get(GameIdSetting));
  return instance.Get();
}

bool VideoAdsManager::IsAvailableVideo() const { return SandboxAds::Instance().IsReady(); }

bool VideoAdsManager::IsShowing() const { return SandboxAds::Instance().IsShowing(); }

void VideoAdsManager::Play(std::function<void()> afterEndAction) {
  Log::Info(PlayedLog);
  SandboxAds::Instance().Show([afterEndAction = std::move(afterEndAction)](ShowResult result) {
    if (result == ShowResult::Finished) {
      if (afterEndAction) afterEndAction();
    } else {
      Log::Info(std::string("the rewarded video ended without its reward: ") + ShowResultName(result));
    }
  });
}

#pragma once
#include <functional>

#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/services/RewardedVideoService.h"

// Shows rewarded video ads through the registered service and runs a caller's callback only for an ad watched to its
// end; a skipped or failed ad, or none ready, ends silently. The ad service is initialised once, with the game
// identifier of the setting "adGameId", when the manager is first used.
class VideoAdsManager : public engine::Component {
 public:
  static constexpr const char* PlayedLog = "[ Video Ads is played! ]";
  static constexpr const char* GameIdSetting = "adGameId";

  static VideoAdsManager* Instance();

  bool IsAvailableVideo() const;
  bool IsShowing() const;
  // Each call hears only of its own ad.
  void Play(std::function<void()> afterEndAction);

 private:
  // Finds the registered service and initialises it, once, when the manager is made.
  void ConnectService();

  // The service found when the manager was made; null (logged) when none is registered.
  engine::RewardedVideoService* service = nullptr;
  static inline engine::WeakRef<VideoAdsManager> instance;
};

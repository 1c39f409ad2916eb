/*
 * Checks how VideoAdsManager passes a request for a rewarded ad to the registered service and
 * hands the reward back. The first Instance() makes the manager and initialises the service with
 * the adGameId setting, so a test registers its service and sets the identifier before that call.
 * Play then asks the service to show an ad, and the callback runs only when the ad was watched to
 * its end.
 */
#include "services/VideoAdsManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/base/WeakRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "services/sandbox/SandboxAds.h"
#include "services/sandbox/SandboxServices.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"

using TavroWordGame::SandboxAds;
namespace SandboxServices = TavroWordGame::SandboxServices;

namespace {

class VideoAdsManagerTest : public FreshProcessTest {
 protected:
  // The sandbox the manager uses unless a test registers another service; its answers are scripted
  // and its initialisations counted here.
  SandboxAds& ads = SandboxServices::Ads();
  TestEngine test;
};

// An ad service of a test's own: always ready, every ad watched to its end at once.
class WatchedAds final : public engine::RewardedVideoService {
 public:
  void Initialize(const std::string& id) override { gameId = id; }
  bool IsReady() const override { return true; }
  bool IsShowing() const override { return false; }
  // Answers before it returns, so the manager gets the result while still inside Play.
  void Show(std::function<void(engine::ShowResult)> onResult) override {
    ++shown;
    onResult(engine::ShowResult::Finished);
  }
  std::string gameId;
  int shown = 0;
};

}  // namespace

TEST_F(VideoAdsManagerTest, TheManagerShowsAdsThroughWhicheverServiceIsRegistered) {
  // Static because the factory captures nothing and hands out its address, which has to stay valid
  // for as long as the manager may use it.
  static WatchedAds watched;
  watched = {};
  engine::Provider<engine::RewardedVideoService>::Register([]() -> engine::RewardedVideoService* { return &watched; });
  engine::Settings::Set("adGameId", "tavro-test");
  VideoAdsManager* manager = VideoAdsManager::Instance();
  EXPECT_EQ(watched.gameId, "tavro-test");
  EXPECT_EQ(ads.Initializations(), 0) << "the sandbox is not asked";
  EXPECT_TRUE(manager->IsAvailableVideo());
  int calls = 0;
  manager->Play([&calls] { ++calls; });
  EXPECT_EQ(watched.shown, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(VideoAdsManagerTest, WithNoServiceRegisteredNoAdIsAvailableAndPlayingOneDoesNothing) {
  engine::Provider<engine::RewardedVideoService>::Register(nullptr);
  engine::LogCapture log;
  VideoAdsManager* manager = VideoAdsManager::Instance();
  EXPECT_TRUE(log.Contains("no rewarded-video service is registered"));
  EXPECT_FALSE(manager->IsAvailableVideo());
  EXPECT_FALSE(manager->IsShowing());
  int calls = 0;
  manager->Play([&calls] { ++calls; });
  // Unlike a refused purchase, an ad that cannot be shown gives its caller no answer. The frames
  // leave time for a late callback to show.
  test.Step(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ads.Initializations(), 0);
}

TEST_F(VideoAdsManagerTest, TheFirstUseInitialisesTheServiceOnceWithTheGameIdentifierSetting) {
  // Set before the first Instance(), which is when the identifier is passed to the service.
  engine::Settings::Set("adGameId", "tavro-test");
  EXPECT_EQ(ads.Initializations(), 0);
  VideoAdsManager* manager = VideoAdsManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(ads.Initializations(), 1);
  EXPECT_EQ(ads.GameId(), "tavro-test");
  ads.SetAnswer(SandboxAds::Answer::Watched);
  VideoAdsManager::Instance()->Play([] {});
  test.Step(2);
  EXPECT_EQ(VideoAdsManager::Instance(), manager);
  EXPECT_EQ(ads.Initializations(), 1) << "a later Play does not initialise again";
  // Turns false when the scene is unloaded, which shows that the manager outlived a real unload.
  const engine::WeakRef<engine::SceneObject> other = engine::SceneObject::Create("Other");
  test.Engine().GetScene().LoadScene("Empty");
  test.Step();
  EXPECT_FALSE(other) << "the scene was unloaded";
  EXPECT_EQ(VideoAdsManager::Instance(), manager) << "kept through the scene load";
  EXPECT_EQ(ads.Initializations(), 1);
}

TEST_F(VideoAdsManagerTest, OnlyAnAdWatchedToItsEndCallsBackAndEachCallHearsOfItsOwnAd) {
  VideoAdsManager* manager = VideoAdsManager::Instance();
  struct Case {
    SandboxAds::Answer answer;
    int calls;
  };
  for (const Case c : {Case{SandboxAds::Answer::Watched, 1}, Case{SandboxAds::Answer::Skipped, 0},
                       Case{SandboxAds::Answer::Failed, 0}, Case{SandboxAds::Answer::NotReady, 0}}) {
    ads.SetAnswer(c.answer);
    // Only NotReady is known beforehand; a skipped or failed ad still counts as available, so a
    // caller cannot rely on a reward.
    EXPECT_EQ(manager->IsAvailableVideo(), c.answer != SandboxAds::Answer::NotReady);
    int calls = 0;
    engine::LogCapture log;
    manager->Play([&calls] { ++calls; });
    // Logged for each Play, even when no ad is ready, so the line is no proof that one was shown.
    EXPECT_TRUE(log.Contains("[ Video Ads is played! ]"));
    EXPECT_EQ(calls, 0) << "the service answers later";
    test.Step(3);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(manager->IsShowing());
  }
  // A second Play while an ad is on screen fails on its own; the first ad is still paid.
  ads.SetAnswer(SandboxAds::Answer::Page);
  int first = 0, second = 0;
  manager->Play([&first] { ++first; });
  EXPECT_TRUE(manager->IsShowing());
  manager->Play([&second] { ++second; });
  // 22 steps of 0.25 seconds make 5.5 seconds, enough for the ad page to run to its end and pay
  // the first caller.
  test.StepTime(0.25f, 22);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(VideoAdsManagerTest, WithoutAGameIdentifierNoAdIsShown) {
  engine::Settings::Set("adGameId", "");
  engine::LogCapture log;
  VideoAdsManager* manager = VideoAdsManager::Instance();
  EXPECT_TRUE(log.Contains("no game identifier"));
  EXPECT_FALSE(manager->IsAvailableVideo());
  int calls = 0;
  manager->Play([&calls] { ++calls; });
  test.Step(3);
  EXPECT_EQ(calls, 0);
}

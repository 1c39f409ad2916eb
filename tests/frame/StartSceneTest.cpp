/*
 * Loads the shipped start scene and checks that the overlay, the start-up object and the splash
 * page come up, then plays a coin flight and a black screen on that overlay. A log capture opened
 * before the load runs to the end, so an error or warning logged during these steps fails the
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "frame/CanvasManager.h"
#include "frame/Initializer.h"
#include "frame/PageChanger.h"
#include "frame/UIManager.h"
#include "screens/SplashPageController.h"
#include "support/FreshPlayerData.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"

using namespace engine;
using namespace TavroWordGame;

// The shipped start scene, headless, with no configuration server to be reached.
class StartScene : public FreshProcessTest {};

TEST_F(StartScene, BringsUpTheOverlayAndTheStartUp) {
  FreshPlayerData::RefuseConfigServer();
  TestEngine test{0.05f};
  LogCapture log;
  test.Engine().GetScene().LoadScene("Start");

  UIManager* overlay = UIManager::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GameObject().Parent(),
            &CanvasManager::Instance()->GetRoot(CanvasManager::RootsEnum::Overlay)->Owner());
  EXPECT_EQ(overlay->CoinEffect.ItemCount(), 10u);
  EXPECT_NE(test.Engine().GetScene().FindComponent<Initializer>(), nullptr);
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Splash);
  // The cast gives null if the current page is of another type or there is none, so the assertion
  // guards the use below.
  const auto* splash = dynamic_cast<const SplashPageController*>(PageChanger::CurrentPageInstance());
  ASSERT_NE(splash, nullptr) << "the splash page is made from its template";
  EXPECT_TRUE(splash->show());

  overlay->BlackScreenState(true);
  bool landed = false;
  overlay->CoinEffect.DefaultShow([&] { landed = true; });
  // At most 200 frames of 0.05 s, or 10 s, so a flight that never ends fails the test instead of
  // hanging it.
  for (int i = 0; i < 200 && !landed; ++i) test.Step();
  EXPECT_TRUE(landed) << "the shipped flight reaches its end";
  overlay->BlackScreenState(false);
  test.Step(10);
  EXPECT_FALSE(overlay->GameObject().Find("BlackScreen")->ActiveSelf());
  EXPECT_FALSE(test.Engine().QuitRequested());
  for (const auto& line : log.Lines()) {
    EXPECT_FALSE(line.starts_with("error: ") || line.starts_with("warning: ")) << line;
  }
}

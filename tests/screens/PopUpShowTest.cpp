/*
 * Shows six pop-ups one after another over the main menu and steps through the first 30 frames of
 * their appearance. Every case hands back its page as a PageBehaviour, so one loop can find its
 * Content object, read the opacity from the CanvasGroup and the dimmer from the Image on that
 * object, and hide the page before the next case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/FreeCoinPopUpController.h"
#include "screens/MainMenuPageController.h"
#include "screens/PausePopUpController.h"
#include "screens/RatePopUpController.h"
#include "screens/SelectLevelPageController.h"
#include "screens/SettingPopUpController.h"
#include "screens/TutorialMessagePopUp.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

class PopUpShow : public GameScenario {};

// Returns the page as its base type, so lambdas over different controllers fit one std::function
// signature.
template <class T>
PageBehaviour* Show(T* page) {
  page->Show();
  return page;
}

// A pop-up comes in whole: from its first frame its panel is drawn fully opaque, so nothing of the
// page beneath (the board's letters, the map) shows through it, while the dimmer behind it fades in.
TEST_F(PopUpShow, APopUpIsOpaqueFromItsFirstFrameAndItsDimmerFadesIn) {
  StartAt(0, 3);
  Launch();
  ASSERT_TRUE(driver->StepUntil([] { return MainMenuPageController::Instance()->show(); }, 4));
  driver->StepSeconds(1);
  struct Case {
    const char* name;
    std::function<PageBehaviour*()> show;
  };
  const Case cases[] = {
      {"settings", [] { return Show(SettingPopUpController::Instance()); }},
      {"free coins", [] { return Show(FreeCoinPopUpController::Instance()); }},
      {"rating", [] { return Show(RatePopUpController::Instance()); }},
      {"pause", [] { return Show(PausePopUpController::Instance()); }},
      {"level list",
       [] {
         // This Show takes an argument, so the helper above can't serve here.
         SelectLevelPageController::Instance()->Show(0);
         return SelectLevelPageController::Instance();
       }},
      {"tutorial message",
       [] {
         TutorialMessagePopUp::Instance()->Show(u"پیام", {});
         return TutorialMessagePopUp::Instance();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageBehaviour* page = c.show();
    engine::SceneObject* content = page->GameObject().Find("Content");
    ASSERT_NE(content, nullptr);
    const auto* group = content->GetComponent<engine::CanvasGroup>();
    const auto* dimmer = content->GetComponent<engine::Image>();
    ASSERT_TRUE(group && dimmer);
    // Starts at zero and follows the last frame's alpha; equality passes, so the dimmer may hold
    // still once its fade has ended.
    float lastDim = 0;
    for (int frame = 0; frame < 30; ++frame) {
      driver->Step();
      EXPECT_EQ(group->alpha, 1) << "frame " << frame;
      EXPECT_GE(dimmer->color.a, lastDim) << "frame " << frame;
      lastDim = dimmer->color.a;
    }
    EXPECT_NEAR(lastDim, 0.6f, 1e-3f);
    // The fixture and its driver are shared by the cases, so this page gets a second to leave
    // before the next is shown.
    page->Hide();
    driver->StepSeconds(1);
  }
}

}  // namespace

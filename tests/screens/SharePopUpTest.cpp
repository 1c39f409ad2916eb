/*
 * Checks the panel that stands in for a phone's share sheet: it shows the text and, if there is
 * one, the picture, copies the text and opens the picture's folder. The first test goes through
 * the game's own button, the second hands the panel a picture directly, and the last one skips the
 * panel and shares plain text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "screens/SharePopUpController.h"
#include "services/AndroidNativeHelper.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kPanel = "Canvas/Pages/SharePopUp/Content/Panel/";

class SharePopUp : public GameScenario {
 protected:
  SharePopUpController& Panel() { return *SharePopUpController::Instance(); }
  static std::string Path(const std::string& control) { return kPanel + control; }
  std::string Body() { return engine::Utf16ToUtf8(Database().Share.body); }
};

// The headless game draws nothing, so its share has no picture: the panel shows the text alone.
TEST_F(SharePopUp, TheGamesShareShowsTheTextToCopyAndTheBackKeyClosesIt) {
  ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
  TapWhenReady(std::string(GamePath) + "InviteButton");
  // The panel does not have to be open in the frame of the tap; it gets up to a second to appear.
  ASSERT_TRUE(driver->StepUntil([&] { return Panel().show(); }, 1));
  EXPECT_EQ(engine::Utf16ToUtf8(Panel().SharedText()), Body());
  EXPECT_FALSE(PointerDriver::IsShown(Path("Frame/Picture")));
  EXPECT_FALSE(PointerDriver::IsShown(Path("Folder"))) << "no picture, no folder to open";
  // The note that the text was copied must stay hidden until the copy button is tapped.
  EXPECT_FALSE(PointerDriver::IsShown(Path("Copied")));

  TapWhenReady(Path("Copy"));
  EXPECT_EQ(test->Backend().ClipboardText(), Body());
  EXPECT_TRUE(PointerDriver::IsShown(Path("Copied")));

  driver->PressBack();
  EXPECT_FALSE(Panel().show());
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Game);
  // The press used up the panel's action, and the level page has none of its own here.
  EXPECT_FALSE(BackManager::Instance()->HaveAction());
}

// A share with a picture shows it from the cache folder, and its folder opens with the system's opener.
TEST_F(SharePopUp, APictureIsShownAndItsFolderOpens) {
  StartAt(0, 3);
  Launch();
  ASSERT_TRUE(driver->StepUntil([] { return PageChanger::CurrentPage == PagesEnum::Home; }, 3)) << "past the splash";
  const auto picture = ZintarEngine::AndroidNativeHelper::ScreenshotPath();
  // Called directly because a share from the game carries no picture in these tests.
  Panel().ShowShare(picture, u"تاورو", u"متن");
  EXPECT_TRUE(Panel().show());
  const engine::SceneObject* shown = PointerDriver::Find(Path("Frame/Picture"));
  ASSERT_TRUE(shown && shown->ActiveSelf());
  EXPECT_EQ(shown->GetComponent<engine::Image>()->sprite.name, "cache:shared img");
  TapWhenReady(Path("Folder"));
  // Exactly one request, and for the folder that holds the file rather than for the file itself.
  EXPECT_EQ(test->Backend().OpenedUrls(), std::vector<std::string>{picture.parent_path().string()});
  TapWhenReady(Path("BackBtn"));
  EXPECT_FALSE(Panel().show());
}

TEST_F(SharePopUp, APlainTextShareGoesToTheClipboard) {
  StartAt(0, 3);
  Launch();
  // Only the third argument, the body, may reach the clipboard; the two texts before it must not
  // be mixed in.
  ZintarEngine::AndroidNativeHelper::ShareActivity(u"تاورو", u"بازی", Database().Share.body);
  EXPECT_EQ(test->Backend().ClipboardText(), Body());
}

}  // namespace

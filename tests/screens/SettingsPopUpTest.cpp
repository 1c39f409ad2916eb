/*
 * Moves the sliders of the settings pop-up and checks that each change reaches the profile, the
 * stored preferences, the sound and the row's icon at once, without closing the pop-up. The
 * fixture opens it from the main menu and leaves the clicks made on the way out of the count. One
 * test comes from the pause instead and checks that closing leads back there with the back actions
 * in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "frame/BackManager.h"
#include "screens/MainMenuPageController.h"
#include "screens/PausePopUpController.h"
#include "screens/SettingPopUpController.h"
#include "services/AudioManager.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kPanel = "Canvas/Pages/SettingsPopUp/Content/Panel/";

class SettingsPopUp : public GameScenario {
 protected:
  SettingPopUpController& Settings() { return *SettingPopUpController::Instance(); }
  static std::string Path(const std::string& control) { return kPanel + control; }
  std::string Icon(const char* row) {
    // Compares pictures by the name of their sprite, so the "on" and "off" icons can be told apart
    // without drawing anything.
    return PointerDriver::Find(Path(std::string(row) + "/Icon"))->GetComponent<engine::Image>()->sprite.name;
  }
  static int ClickSounds(const std::vector<engine::HeadlessAudio::PlayRecord>& plays) {
    int clicks = 0;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix: "sfx/click_a" counts, "ui/sfx/click" does not. The comparison adds 0 or 1.
    for (const auto& play : plays) clicks += play.clip.rfind("sfx/click", 0) == 0;
    return clicks;
  }
  // Past the first level, so that no hand dims the menu.
  void OpenFromTheMenu() {
    StartAt(0, 3);
    Launch();
    TapWhenReady("Canvas/Pages/MainMenu/Content/Buttons/Settings");
    // Set after the tap on Settings, so that Clicks() starts with the pop-up's own events.
    firstClick = engine::Analytics::Events().size();
    driver->StepSeconds(1);
  }
};

// Short and exact at once: 0.7f must read "0.7" without the digits of its binary value, while a
// third needs eight digits to give the same float again.
TEST(VolumeText, TheShortestTextThatReadsBackTheSame) {
  for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
           {0, "0"}, {1, "1"}, {0.5f, "0.5"}, {0.7f, "0.7"}, {1.0f / 3, "0.33333334"}})
    EXPECT_EQ(SettingPopUpController::VolumeText(value), text);
}

TEST_F(SettingsPopUp, EachMoveIsStoredAndHeardAtOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu());
  EXPECT_FLOAT_EQ(Settings().EffectsSlider()->Value(), 1);
  EXPECT_FLOAT_EQ(Settings().MusicSlider()->Value(), 0.7f) << "the profile's volume";
  EXPECT_EQ(Icon("Effects"), "screens/icon_sound_on");

  // A tap in the middle of the slider sets half.
  test->Backend().Sound().ClearPlays();
  TapWhenReady(Path("Effects/Slider"));
  EXPECT_FLOAT_EQ(Database().Profile.sfxVolume, 0.5f);
  // The default of -1 is no volume used here, so a key that was never written cannot pass for a
  // stored value.
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ProfileClass::SFXKEY, -1), 0.5f);
  ASSERT_EQ(ClickSounds(test->Backend().Sound().Plays()), 1);
  EXPECT_FLOAT_EQ(test->Backend().Sound().Plays().back().volume, 0.5f) << "the click at the new volume";

  // Setting the value from code takes the same path as a tap: the icon, the stored volume and the
  // click event all follow.
  Settings().EffectsSlider()->SetValue(0);
  EXPECT_EQ(Icon("Effects"), "screens/icon_sound_off");
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ProfileClass::SFXKEY, -1), 0);

  Settings().MusicSlider()->SetValue(0);
  EXPECT_EQ(Icon("Music"), "screens/icon_music_off");
  EXPECT_FLOAT_EQ(AudioManager::Instance()->musicPlayer->volume, 0) << "the running track falls silent";
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ProfileClass::MusicKEY, -1), 0);
  Settings().MusicSlider()->SetValue(0.25f);
  EXPECT_EQ(Icon("Music"), "screens/icon_music_on");
  EXPECT_FLOAT_EQ(AudioManager::Instance()->musicPlayer->volume, 0.25f);

  // One event for each of the four moves, in their order, with the volume written as VolumeText
  // writes it.
  EXPECT_EQ(Clicks(),
            (std::vector<std::string>{"ClickedOn:SettingsPopUp:SFX_0.5", "ClickedOn:SettingsPopUp:SFX_0",
                                      "ClickedOn:SettingsPopUp:Music_0", "ClickedOn:SettingsPopUp:Music_0.25"}));
  TapWhenReady(Path("BackBtn"));
  EXPECT_FALSE(Settings().show());
}

// A Persian reader reads a bar from the right: both sliders fill from their right ends, and a press
// a quarter of the way in from the right sets a quarter.
TEST_F(SettingsPopUp, TheSlidersFillFromTheRight) {
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu());
  for (const char* row : {"Effects", "Music"}) {
    SCOPED_TRACE(row);
    engine::SceneObject* slider = PointerDriver::Find(Path(std::string(row) + "/Slider"));
    ASSERT_NE(slider, nullptr);
    const auto bar = slider->GetTransform().WorldCorners();  // bottom left, top left, top right, bottom right
    const float left = bar[0].x, right = bar[2].x, middle = (bar[0].y + bar[1].y) / 2;
    // With the bar from 100 to 500 the press lands at 400 and must read 0.25; a slider filling
    // from the left would read 0.75.
    test->Backend().SetPointer({right - (right - left) / 4, middle}, true);
    // A frame between press and lift lets the slider see the pointer down before it goes up again.
    driver->Step();
    test->Backend().LiftPointer();
    driver->Step();
    EXPECT_NEAR(slider->GetComponent<engine::Slider>()->Value(), 0.25f, 0.01f);
    const auto fill = PointerDriver::Find(Path(std::string(row) + "/Slider/Fill"))->GetTransform().WorldCorners();
    EXPECT_NEAR(fill[2].x, right, 0.5f) << "the fill starts at the right end";
    EXPECT_NEAR(fill[0].x, right - (right - left) / 4, 0.5f) << "and reaches a quarter of the way in";
  }
}

TEST_F(SettingsPopUp, FromThePauseItClosesBackToThePause) {
  ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
  TapWhenReady(std::string(GamePath) + "PauseButton");
  TapWhenReady("Canvas/Pages/PausePopUp/Content/Panel/Settings");
  EXPECT_FALSE(PausePopUpController::Instance()->show());
  EXPECT_TRUE(Settings().show());
  EXPECT_EQ(Clicks().back(), "ClickedOn:PausePopUp:Settings");
  TapWhenReady(Path("BackBtn"));
  EXPECT_FALSE(Settings().show());
  EXPECT_TRUE(PausePopUpController::Instance()->show());
  driver->StepSeconds(1);
  // The settings' own back action must be gone by now. If it were left over, the back press below
  // would go to it and the pause would stay open.
  EXPECT_EQ(BackManager::Instance()->ActionCount(), 1) << "only the pause's own action again";
  driver->PressBack();
  EXPECT_FALSE(PausePopUpController::Instance()->show());
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Game);
}

}  // namespace

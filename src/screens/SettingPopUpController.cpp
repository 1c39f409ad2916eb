/*
 * Keeps two volume sliders and the player's profile in step, in both directions. Awake loads the
 * stored volumes into the sliders; from then on a slider's change event runs OnEffects or OnMusic,
 * which reports the value to analytics, writes it into the profile, saves it and updates the icon.
 * The handlers differ in how the sound follows: OnMusic pushes the value to the audio manager,
 * while OnEffects pushes nothing and plays a click.
 */
#include "screens/SettingPopUpController.h"

#include <charconv>

#include "data/DatabaseManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "services/AudioManager.h"
#include "services/GameAnalyticsManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(SettingPopUpController);

void SettingPopUpController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("sfxSlider", sfxSlider)("sfxImg", sfxImg)("sfxIconActive", sfxIconActive)("sfxIconDeactive", sfxIconDeactive);
  f("musicSlider", musicSlider)("musicImg", musicImg)("musicIconActive", musicIconActive);
  f("musicIconDeactive", musicIconDeactive)("backBtn", backBtn);
}

// The listeners come first: a stored volume that differs from the slider's authored value runs its
// handler once here.
void SettingPopUpController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  if (sfxSlider) sfxSlider->onValueChanged.AddListener([this](float value) { OnEffects(value); });
  if (musicSlider) musicSlider->onValueChanged.AddListener([this](float value) { OnMusic(value); });
  if (backBtn) backBtn->onClick.AddListener([this] { ApplyBack(); });
  const ProfileClass& profile = DatabaseManager::Instance()->Profile;
  if (sfxSlider) {
    sfxSlider->SetValue(profile.sfxVolume);
    // Needed besides the handler: a stored volume equal to the slider's authored value is no
    // change, so no handler would run and the authored icon would stay.
    ShowIcon(sfxImg, sfxSlider->Value(), sfxIconActive, sfxIconDeactive);
  }
  if (musicSlider) {
    musicSlider->SetValue(profile.musicVolume);
    ShowIcon(musicImg, musicSlider->Value(), musicIconActive, musicIconDeactive);
  }
}

std::string SettingPopUpController::VolumeText(float value) {
  char text[32];
  // Without a format or precision, to_chars gives the shortest form and ignores the locale: 0.5f
  // becomes "0.5". It writes no terminating null, so the string is cut at result.ptr; 32
  // characters are ample for the shortest form of a float.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void SettingPopUpController::OnEffects(float value) {
  GameAnalyticsManager::Click(PageAddress, std::string(SFXEvent) + "_" + VolumeText(value));
  ProfileClass& profile = DatabaseManager::Instance()->Profile;
  profile.sfxVolume = value;
  profile.Save();
  // Comes after the new volume is stored: AudioManager looks the effects volume up at each play,
  // so the click lets the player hear the setting just made.
  AudioManager::Instance()->SFX.PlayClick();
  ShowIcon(sfxImg, value, sfxIconActive, sfxIconDeactive);
}

void SettingPopUpController::OnMusic(float value) {
  GameAnalyticsManager::Click(PageAddress, std::string(MusicEvent) + "_" + VolumeText(value));
  ProfileClass& profile = DatabaseManager::Instance()->Profile;
  profile.musicVolume = value;
  profile.Save();
  AudioManager::Instance()->MusicVolume(value);
  ShowIcon(musicImg, value, musicIconActive, musicIconDeactive);
}

void SettingPopUpController::ShowIcon(engine::Image* img, float value, const engine::Sprite& on,
                                      const engine::Sprite& off) {
  // The off sprite stands for zero alone on a slider that starts at 0; a volume of 0.01 still
  // shows the on sprite.
  if (img) img->sprite = value > 0 ? on : off;
}

}  // namespace TavroWordGame

#pragma once
#include <string>

#include "engine/assets/Sprite.h"
#include "frame/SceneBehaviourMinimalUI.h"

namespace engine {
class Button;
class Image;
class Slider;
}  // namespace engine

namespace TavroWordGame {

// The sound settings: one slider for the effects and one for the music, each with an icon that shows
// whether that sound is on. Every move is stored in the player's profile at once; the music follows
// at once, the effects from the next one played.
class SettingPopUpController : public SceneBehaviourMinimalUI<SettingPopUpController> {
 public:
  static constexpr const char* PageAddress = "SettingsPopUp";
  static constexpr const char* SFXEvent = "SFX";
  static constexpr const char* MusicEvent = "Music";

  void Author(engine::Fields& f) override;

  // A volume as its analytics event writes it: the shortest decimal text that reads back the same.
  static std::string VolumeText(float value);

  engine::Slider* EffectsSlider() const { return sfxSlider; }
  engine::Slider* MusicSlider() const { return musicSlider; }

 protected:
  void Awake() override;

 private:
  void OnEffects(float value);
  void OnMusic(float value);
  static void ShowIcon(engine::Image* img, float value, const engine::Sprite& on, const engine::Sprite& off);

  engine::Slider* sfxSlider = nullptr;
  engine::Image* sfxImg = nullptr;
  engine::Sprite sfxIconActive;
  engine::Sprite sfxIconDeactive;
  engine::Slider* musicSlider = nullptr;
  engine::Image* musicImg = nullptr;
  engine::Sprite musicIconActive;
  engine::Sprite musicIconDeactive;
  engine::Button* backBtn = nullptr;
};

}  // namespace TavroWordGame

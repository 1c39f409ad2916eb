#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Fields;
}  // namespace engine

namespace TavroWordGame {

// The one place where the game makes sound: a music source that plays one track at a time and an
// effect source whose clips overlap, both at the player's volume settings. Callers name what they
// want (menu music, a click, a correct word); the manager picks the clip.
class AudioManager : public engine::Component {
 public:
  // The authored effect clips. Every array but `letter` is a pool of interchangeable variants;
  // `letter` is indexed by the length of the traced guess, so its tones rise letter by letter.
  class SFXClass {
   public:
    std::vector<engine::AudioClip> click, letter, wordWrong, wordCorrect, wordRepeat, wordExtra, levelComplete, hint,
        shuffle, extraWordPanel, getCoin;

    void Author(engine::Fields& f);

    void PlayClick() const;
    // An index outside `letter` plays nothing.
    void PlayLetter(int32_t index) const;
    void PlayWordWrong() const;
    void PlayWordCorrect() const;
    void PlayWordRepeat() const;
    void PlayWordExtra() const;
    void PlayLevelComplete() const;
    void PlayHint() const;
    void PlayShuffle() const;
    void PlayExtraWordPanel() const;
    void GetCoin() const;
  };

  static constexpr std::string_view PrefabAddress = "Managers/AudioManager";

  // Made from its template on first use. A template that cannot be built is logged and the manager
  // then has no clips: every request is silent.
  static AudioManager* Instance();

  engine::AudioSource* musicPlayer = nullptr;
  engine::AudioSource* sfxPlayer = nullptr;
  std::vector<engine::AudioClip> menuMusics;
  std::vector<engine::AudioClip> gameMusics;
  SFXClass SFX;

  void Author(engine::Fields& f) override;

  // A random track of the set. When it has played to its end, another random track of the same set
  // follows.
  void PlayMusicMenu();
  void PlayMusicGame();
  // Replaces the running track; a track started here is followed by nothing.
  void PlayMusic(const engine::AudioClip& clip);
  // The running track's volume, at once (the profile keeps the setting).
  void MusicVolume(float value);
  // Once, overlapping other effects, at the profile's effect volume.
  void PlaySFX(const engine::AudioClip& clip);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void PlayMusicFrom(const std::vector<engine::AudioClip>& tracks);

  // The set whose tracks follow each other, and whether its track has been heard playing (a track
  // that never starts, on a silent device, is not followed by another one every frame).
  const std::vector<engine::AudioClip>* musicSet = nullptr;
  bool musicHeard = false;

  static inline engine::WeakRef<AudioManager> instance;
};

}  // namespace TavroWordGame

/*
 * Picks clips from authored pools and plays them through two sources, one for music and one for
 * effects. The SFX methods reach PlaySFX through the shared instance. Menu and game music go
 * through PlayMusicFrom, which remembers the set so that Update can follow a finished track with
 * another. Awake makes both sources, so it has to run before anything is played or a volume is
 * set.
 */
#include "services/AudioManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "services/VolumeSettings.h"
#include "toolkit/Singleton.h"

using namespace engine;

namespace TavroWordGame {
namespace {

// A clip drawn uniformly from the pool; null (logged) for an empty pool, which the template must not have.
const AudioClip* RandomClip(const std::vector<AudioClip>& pool, const char* poolName) {
  if (pool.empty()) {
    Log::Error(std::string("AudioManager: the sound pool \"") + poolName + "\" has no clips");
    return nullptr;
  }
  // Relies on Range leaving out its upper bound: a pool of 3 gives index 0, 1 or 2. The pointer
  // leads into the pool itself and is valid only while that vector is unchanged.
  return &pool[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(pool.size())))];
}

void PlayRandom(const std::vector<AudioClip>& pool, const char* poolName) {
  if (const AudioClip* clip = RandomClip(pool, poolName)) AudioManager::Instance()->PlaySFX(*clip);
}

// Full volume until the player's settings are there to be read.
float MusicVolumeSetting() {
  // Looked up on each call, so settings that are registered later count from the next clip on.
  const VolumeSettings* settings = Provider<const VolumeSettings>::Find();
  return settings ? settings->MusicVolume() : 1.0f;
}

float SfxVolumeSetting() {
  const VolumeSettings* settings = Provider<const VolumeSettings>::Find();
  return settings ? settings->SfxVolume() : 1.0f;
}

}  // namespace

TAVRO_COMPONENT(AudioManager);

void AudioManager::SFXClass::Author(Fields& f) {
  f("click", click)("letter", letter)("wordWrong", wordWrong)("wordCorrect", wordCorrect)("wordRepeat", wordRepeat);
  f("wordExtra", wordExtra)("levelComplete", levelComplete)("hint", hint)("shuffle", shuffle);
  f("extraWordPanel", extraWordPanel)("getCoin", getCoin);
}

// The string matches the field name in Author, so the log entry for an empty pool points to the
// field to fill.
void AudioManager::SFXClass::PlayClick() const { PlayRandom(click, "click"); }
void AudioManager::SFXClass::PlayWordWrong() const { PlayRandom(wordWrong, "wordWrong"); }
void AudioManager::SFXClass::PlayWordCorrect() const { PlayRandom(wordCorrect, "wordCorrect"); }
void AudioManager::SFXClass::PlayWordRepeat() const { PlayRandom(wordRepeat, "wordRepeat"); }
void AudioManager::SFXClass::PlayWordExtra() const { PlayRandom(wordExtra, "wordExtra"); }
void AudioManager::SFXClass::PlayLevelComplete() const { PlayRandom(levelComplete, "levelComplete"); }
void AudioManager::SFXClass::PlayHint() const { PlayRandom(hint, "hint"); }
void AudioManager::SFXClass::PlayShuffle() const { PlayRandom(shuffle, "shuffle"); }
void AudioManager::SFXClass::PlayExtraWordPanel() const { PlayRandom(extraWordPanel, "extraWordPanel"); }
void AudioManager::SFXClass::GetCoin() const { PlayRandom(getCoin, "getCoin"); }

void AudioManager::SFXClass::PlayLetter(int32_t index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index. With 5 clips, 0 to
  // 4 play and 5 is silent, without the log entry that an empty pool causes.
  if (index < 0 || static_cast<size_t>(index) >= letter.size()) return;
  AudioManager::Instance()->PlaySFX(letter[static_cast<size_t>(index)]);
}

AudioManager* AudioManager::Instance() {
  return Singleton::FromTemplate<AudioManager>(
      instance, PrefabAddress, "AudioManager", Singleton::Lifetime::Scene,
      [](AudioManager&) { return "AudioManager starts without its template: no sounds"; });
}

void AudioManager::Author(Fields& f) { f("menuMusics", menuMusics)("gameMusics", gameMusics)("SFX", SFX); }

void AudioManager::Awake() {
  musicPlayer = GameObject().AddComponent<AudioSource>();
  sfxPlayer = GameObject().AddComponent<AudioSource>();
}

void AudioManager::PlayMusicMenu() { PlayMusicFrom(menuMusics); }
void AudioManager::PlayMusicGame() { PlayMusicFrom(gameMusics); }

void AudioManager::PlayMusicFrom(const std::vector<AudioClip>& tracks) {
  // The name for the log is chosen by address, so tracks must be one of the two members and not a
  // copy.
  const AudioClip* track = RandomClip(tracks, &tracks == &menuMusics ? "menuMusics" : "gameMusics");
  // An empty set leaves the running track and its set as they are.
  if (!track) return;
  PlayMusic(*track);
  // Has to come after PlayMusic, which clears musicSet; in the other order the music would stop
  // after one track. Update passes *musicSet, and clearing that pointer leaves the vector behind
  // tracks untouched.
  musicSet = &tracks;
}

void AudioManager::PlayMusic(const AudioClip& clip) {
  musicSet = nullptr;
  // The new track has to be heard playing itself before silence can count as its end.
  musicHeard = false;
  musicPlayer->clip = clip;
  musicPlayer->volume = MusicVolumeSetting();
  musicPlayer->Play();
}

void AudioManager::MusicVolume(float value) { musicPlayer->SetVolume(value); }

void AudioManager::PlaySFX(const AudioClip& clip) { sfxPlayer->PlayOneShot(clip, SfxVolumeSetting()); }

void AudioManager::Update() {
  // Null after a direct PlayMusic, so such a track has no follower. For a set, a frame with sound
  // makes musicHeard true, and the first silent frame after it starts the next track.
  if (!musicSet) return;
  if (musicPlayer->IsPlaying())
    musicHeard = true;
  else if (musicHeard)
    PlayMusicFrom(*musicSet);
}

}  // namespace TavroWordGame

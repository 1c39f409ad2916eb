/*
 * Keeps the volumes and the rating count in the preference store, and decides when the rating
 * prompt is due.
 */
#include "data/ProfileClass.h"

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace TavroWordGame {

void ProfileClass::Author(engine::Fields& f) {
  f("sfxVolume", sfxVolume)("musicVolume", musicVolume)("showRateCountShow", showRateCountShow);
  f("OpenAllLevels", OpenAllLevels);
}

void ProfileClass::Load() {
  // The field's present value is the default, so an authored volume stands until one is saved.
  sfxVolume = PlayerPrefs::GetFloat(SFXKEY, sfxVolume);
  musicVolume = PlayerPrefs::GetFloat(MusicKEY, musicVolume);
  showRateCounter = PlayerPrefs::GetInt(showRateCounterKEY, 0);
}

void ProfileClass::Save() {
  PlayerPrefs::SetFloat(SFXKEY, sfxVolume);
  PlayerPrefs::SetFloat(MusicKEY, musicVolume);
  PlayerPrefs::SetInt(showRateCounterKEY, showRateCounter);
}

bool ProfileClass::AddShowRateCounter() {
  if (PlayerPrefs::HasKey(RatedKEY)) return false;
  ++showRateCounter;
  // With a threshold of 4 and a count of 0, three calls return false and the fourth returns true.
  if (showRateCounter < showRateCountShow) return false;
  showRateCounter = 0;
  Save();
  return true;
}

void ProfileClass::Rated() {
  PlayerPrefs::SetString(RatedKEY, "True");
  PlayerPrefs::Save();
}

}  // namespace TavroWordGame

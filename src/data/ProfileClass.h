#pragma once
#include <cstdint>
#include <string_view>

#include "data/IDBItem.h"
#include "engine/core/Fields.h"
#include "services/VolumeSettings.h"

namespace TavroWordGame {

// The player's settings and the rating prompt: sound volumes, how often the prompt comes back,
// and the authored switch that opens every level.
class ProfileClass : public IDBItem, public VolumeSettings {
 public:
  static constexpr std::string_view SFXKEY = "SFX";
  static constexpr std::string_view MusicKEY = "Music";
  static constexpr std::string_view RatedKEY = "Rated";
  static constexpr std::string_view showRateCounterKEY = "showRateCounter";

  float sfxVolume = 1.0f;
  float musicVolume = 1.0f;
  int32_t showRateCountShow = 4;
  bool OpenAllLevels = false;

  void Author(engine::Fields& f);

  float MusicVolume() const override { return musicVolume; }
  float SfxVolume() const override { return sfxVolume; }

  void Init() override {}
  void Load() override;
  // Writes both volumes and the rating counter.
  void Save() override;

  // Counts one event toward the rating prompt; true when the prompt is due now. Below the
  // threshold the count is kept in memory only, until the next Save.
  bool AddShowRateCounter();
  // Marks the game as rated for good: the prompt never comes back.
  void Rated();

  int32_t ShowRateCounter() const { return showRateCounter; }

 private:
  int32_t showRateCounter = 0;
};

}  // namespace TavroWordGame

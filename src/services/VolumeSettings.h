#pragma once

namespace TavroWordGame {

// The player's two volume settings as the audio reads them: each time a sound starts, so a change
// is heard from the next sound on. The player's profile implements it; the player database says
// where it is found (engine::Provider<const VolumeSettings>).
class VolumeSettings {
 public:
  virtual ~VolumeSettings() = default;
  virtual float MusicVolume() const = 0;
  virtual float SfxVolume() const = 0;
};

}  // namespace TavroWordGame

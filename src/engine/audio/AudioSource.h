#pragma once
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip at a volume: Play restarts the source's own clip; PlayOneShot overlaps others.
class AudioSource : public Component {
 public:
  void Author(Fields& f) override;

  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  bool IsPlaying() const;
  void SetVolume(float value);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  AudioOutput::Voice voice_ = 0;
};

}  // namespace engine

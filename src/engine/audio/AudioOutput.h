#pragma once
#include <cstdint>

#include "engine/assets/AudioClip.h"

namespace engine {

// The device side of sound: plays clips on voices. Volume is 0..1.
class AudioOutput {
 public:
  using Voice = int32_t;  // 0 is no voice
  virtual ~AudioOutput() = default;

  virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
};

}  // namespace engine

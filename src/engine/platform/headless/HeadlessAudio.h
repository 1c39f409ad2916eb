#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Silent audio that remembers what was asked of it, for tests.
class HeadlessAudio final : public AudioOutput {
 public:
  struct PlayRecord {
    std::string clip;
    float volume;
    bool loop;
  };

  Voice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;

  const std::vector<PlayRecord>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

 private:
  std::vector<PlayRecord> plays_;
  std::vector<Voice> looping_;
  Voice next_ = 1;
};

}  // namespace engine

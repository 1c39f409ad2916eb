#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Silent audio that remembers what was asked of it, for tests. A clip that does not loop plays for
// the length of its WAV file in assets/Sounds (on the frame clock), so code that waits for a track
// to end sees it end; a clip without a readable WAV file is over as soon as it starts.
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
  struct Playing {
    Voice voice;
    double endsAt;  // on the real frame clock; infinite for a looping clip
  };
  double DurationOf(const std::string& clip);

  std::vector<PlayRecord> plays_;
  std::vector<Playing> playing_;
  std::unordered_map<std::string, double> durations_;  // seconds, by clip name; 0 when unknown
  Voice next_ = 1;
};

}  // namespace engine

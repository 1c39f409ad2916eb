#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Silent audio that remembers what was last asked of it, for tests (the most recent kKeptPlays
// plays at least, so a long run does not grow). A clip that does not loop plays for
// the length of its WAV or Ogg Vorbis file in assets/Sounds (on the frame clock), so code that waits for a track
// to end sees it end; a clip without a readable sound file is over as soon as it starts, and one
// whose file is there but cannot be read whole is named in the log, once.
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

  static constexpr size_t kKeptPlays = 256;

  // The recent plays, oldest first.
  const std::vector<PlayRecord>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // Every play since the start, including those no longer kept.
  uint64_t PlayCount() const { return playCount_; }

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
  uint64_t playCount_ = 0;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine::sdl {

// Sound output over SDL2_mixer. Every voice is a mixer channel, so the music source and any number
// of overlapping effects play side by side, each at its own volume. Clips are <sounds>/<name>.wav
// or .ogg, decoded once and kept. Without an audio device everything is silent, said once in the log.
class SdlAudio : public AudioOutput {
 public:
  explicit SdlAudio(std::filesystem::path soundsDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool IsSilent() const { return !open_; }

  // No voice (0) when silent, when the clip cannot be loaded, or when every channel is busy.
  Voice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;

  int32_t PlayingVoices() const;

 private:
  std::optional<std::filesystem::path> FileOf(const std::string& clip) const;
  Mix_Chunk* Chunk(const std::string& clip);
  // The channel that still plays this voice, or -1.
  int ChannelOf(Voice voice) const;

  std::filesystem::path soundsDir_;
  bool open_ = false;
  Voice lastVoice_ = 0;
  std::vector<Voice> channelVoices_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine::sdl

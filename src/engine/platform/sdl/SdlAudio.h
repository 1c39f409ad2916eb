#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine::sdl {

// Sound output over SDL2_mixer. Every voice is a mixer channel, so the music source and any number
// of overlapping effects play side by side, each at its own volume. Clips are <sounds>/<name>.wav
// or .ogg, decoded once and kept. Without an audio device everything is silent, said once in the log.
//
// The device is opened on a thread of its own: opening can take a good part of a second (the sound server, device
// probing) and the first frame must not wait for it. Until then a voice is pending: it counts as playing, can be
// stopped or turned, and starts once the device is open (Settle, called every frame and by every method).
class SdlAudio : public AudioOutput {
 public:
  // The window opens the device only after its first frame (StartOpening), so that neither the sound
  // library nor the driver's probing competes with the way to it.
  enum class Device { OpenNow, OpenLater };

  explicit SdlAudio(std::filesystem::path soundsDir, Device device = Device::OpenNow);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Waits for the device to be opened first.
  bool IsSilent() {
    WaitUntilOpen();
    return !open_;
  }

  // No voice (0) when silent, when the clip cannot be loaded, or when every channel is busy.
  Voice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;

  int32_t PlayingVoices() const;
  // Starts opening the device, if that has not begun. Cheap when it has.
  void StartOpening();
  bool OpeningStarted() const { return started_; }
  // Starts the pending voices once the device is open. Cheap when there is nothing to do.
  void Settle();
  // Starts opening the device if need be and waits for it (tests, and the destructor).
  void WaitUntilOpen();
  // The process ends after this: the destructor closes the device but leaves SDL's audio driver to
  // the end of the process, since quitting the ALSA one takes up to 100 ms, and an opener that has
  // not finished yet is left to finish alone.
  void LeaveDriverToProcessEnd() { leaveDriver_ = true; }

  // The browser loads part of the sounds after the first frame. Until FilesArrived(), a clip whose
  // file is not there yet is pending as while the device opens, and starts when it arrives; once
  // no more are to come, one still missing is logged and dropped.
  void AwaitFiles() { awaitingFiles_ = true; }
  void FilesArrived(bool moreToCome);

 private:
  struct Pending {
    Voice voice;
    std::string clip;
    float volume;
    bool loop;
  };
  // What the opener finds out, shared with it, so that a process that ends before the device is
  // open need not wait for the opener.
  struct Opening {
    std::atomic<bool> done{false};
    std::string problem;  // logged on the main thread
    bool open = false;
    int channels = 0;
  };
  static void Open(Opening& opening);
  // The device is not open yet (or not even asked for): voices wait in pending_.
  bool NotOpenYet() const { return !started_ || opener_.joinable(); }
  // The opener's findings, once it is joined.
  void TakeOpening();
  void StartPending();
  bool HasFile(const std::string& clip);
  std::optional<std::filesystem::path> FileOf(const std::string& clip) const;
  // FileOf without the log: none when the name is unsafe or no file is there.
  std::optional<std::filesystem::path> FindFile(const std::string& clip) const;
  bool FileIsComing(const std::string& clip) const { return awaitingFiles_ && !FindFile(clip); }
  Mix_Chunk* Chunk(const std::string& clip);
  // The channel that still plays this voice, or -1.
  int ChannelOf(Voice voice) const;

  std::filesystem::path soundsDir_;
  std::thread opener_;
  std::shared_ptr<Opening> opening_ = std::make_shared<Opening>();
  std::vector<Pending> pending_;  // main thread only
  bool started_ = false;          // the opening has begun
  bool open_ = false;
  bool leaveDriver_ = false;
  bool awaitingFiles_ = false;
  Voice lastVoice_ = 0;
  std::vector<Voice> channelVoices_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine::sdl

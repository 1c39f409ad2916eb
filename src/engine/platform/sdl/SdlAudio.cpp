#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/assets/AssetFile.h"
#include "engine/audio/SoundFile.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/MixerLibrary.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 32;

int MixerVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Clip names come from templates; they must stay inside the sounds folder.
bool IsSafeName(const std::string& name) {
  if (name.empty()) return false;
  std::filesystem::path path(name);
  if (path.is_absolute()) return false;
  return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundsDir, Device device) : soundsDir_(std::move(soundsDir)) {
  if (device == Device::OpenNow) StartOpening();
}

void SdlAudio::StartOpening() {
  if (started_) return;
  started_ = true;
  try {
    opener_ = std::thread([opening = opening_] { Open(*opening); });
  } catch (const std::system_error&) {
    // Where no thread can be started (a browser page has none), the device opens here instead.
    Open(*opening_);
    TakeOpening();
    StartPending();
  }
}

void SdlAudio::Open(Opening& opening) {
  const MixerLibrary& mixer = MixerLibrary::Get();
  if (!mixer.problem.empty()) {
    opening.problem = mixer.problem + ": the game runs silent";
  } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    opening.problem = std::string("no audio device (") + SDL_GetError() + "): the game runs silent";
  } else {
    mixer.init(MIX_INIT_OGG);
    if (mixer.openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      opening.problem = std::string("no audio device (") + Mix_GetError() + "): the game runs silent";
      mixer.quit();
      // Here, on the opener, waiting for the ALSA driver's device watcher (up to 100 ms) holds up no
      // one, and the silent game keeps no driver running.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      opening.channels = mixer.allocateChannels(kChannels);
      opening.open = true;
    }
  }
  SDL_TLSCleanup();  // SDL's per-thread data (its error text) of a thread that SDL did not make
  opening.done.store(true, std::memory_order_release);
}

void SdlAudio::TakeOpening() {
  open_ = opening_->open;
  channelVoices_.assign(static_cast<size_t>(std::max(opening_->channels, 0)), 0);
  if (!opening_->problem.empty()) Log::Warning(opening_->problem);
}

void SdlAudio::WaitUntilOpen() {
  StartOpening();
  if (!opener_.joinable()) return;
  opener_.join();
  TakeOpening();
  StartPending();
}

void SdlAudio::Settle() {
  if (opener_.joinable() && opening_->done.load(std::memory_order_acquire)) WaitUntilOpen();
}

void SdlAudio::StartPending() {
  std::vector<Pending> waiting = std::move(pending_);
  pending_.clear();
  for (const Pending& p : waiting) {
    if (FileIsComing(p.clip)) {
      pending_.push_back(p);
      continue;
    }
    const Voice voice = Play({p.clip}, p.volume, p.loop);
    // The voice keeps the number it was given while pending.
    if (voice != 0)
      for (Voice& v : channelVoices_)
        if (v == voice) v = p.voice;
  }
}

SdlAudio::~SdlAudio() {
  if (!started_) return;  // nothing was opened
  if (opener_.joinable()) {
    // A process that ends before the device is open does not wait for it: nothing is open to close.
    if (leaveDriver_ && !opening_->done.load(std::memory_order_acquire)) {
      opener_.detach();
      return;
    }
    opener_.join();
    open_ = opening_->open;
  }
  if (!open_) return;
  const MixerLibrary& mixer = MixerLibrary::Get();
  mixer.haltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) mixer.freeChunk(chunk);
  mixer.closeAudio();
  mixer.quit();
  // Quitting SDL's audio waits up to 100 ms for the ALSA driver's device watcher: a process that
  // ends next leaves it to the end.
  if (!leaveDriver_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::FilesArrived(bool moreToCome) {
  awaitingFiles_ = moreToCome;
  if (!NotOpenYet()) StartPending();
}

std::optional<std::filesystem::path> SdlAudio::FindFile(const std::string& clip) const {
  if (!IsSafeName(clip)) return std::nullopt;
  for (const char* extension : {".wav", ".ogg"}) {
    std::filesystem::path file = soundsDir_ / (clip + extension);
    if (!AssetFile::IsThere(file)) continue;
    // The mixer would play what it can of a file cut short, and say nothing.
    std::string problem;
    if (SoundFile::Duration(file, problem)) return file;
    Log::Error("cannot load sound " + file.string() + ": " + problem);
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> SdlAudio::FileOf(const std::string& clip) const {
  if (!IsSafeName(clip)) {
    Log::Error("sound name \"" + clip + "\" does not name a file in the sounds folder");
    return std::nullopt;
  }
  if (auto file = FindFile(clip)) return file;
  // A file that is there but damaged was named by FindFile already.
  for (const char* extension : {".wav", ".ogg"})
    if (AssetFile::IsThere(soundsDir_ / (clip + extension))) return std::nullopt;
  Log::Error("sound \"" + clip + "\" not found in " + soundsDir_.string() + " (.wav or .ogg)");
  return std::nullopt;
}

bool SdlAudio::HasFile(const std::string& clip) {
  if (auto found = chunks_.find(clip); found != chunks_.end()) return found->second != nullptr;
  if (FileOf(clip)) return true;
  chunks_[clip] = nullptr;  // named in the log once, as Chunk does
  return false;
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
  if (auto found = chunks_.find(clip); found != chunks_.end()) return found->second;
  Mix_Chunk* chunk = nullptr;
  if (auto file = FileOf(clip)) {
    chunk = MixerLibrary::Get().loadWav(file->c_str());
    if (!chunk) Log::Error("cannot load sound " + file->string() + ": " + Mix_GetError());
  }
  // A clip that failed stays remembered, so the log names it once.
  chunks_[clip] = chunk;
  return chunk;
}

AudioOutput::Voice SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
  Settle();
  const bool fileComing = !clip.IsEmpty() && FileIsComing(clip.name);
  if (NotOpenYet() || fileComing) {
    // A clip without a file gets no voice now, as it would get none later.
    if (clip.IsEmpty() || (!fileComing && !HasFile(clip.name))) return 0;
    pending_.push_back({++lastVoice_, clip.name, volume, loop});
    return lastVoice_;
  }
  if (!open_ || clip.IsEmpty()) return 0;
  Mix_Chunk* chunk = Chunk(clip.name);
  if (!chunk) return 0;
  // The volume is set on a free channel before it starts, so no sample plays louder than asked. With
  // every channel busy the newest sound is dropped; the older ones are already audible.
  const MixerLibrary& mixer = MixerLibrary::Get();
  const int channel = mixer.groupAvailable(-1);
  if (channel < 0) return 0;
  mixer.volume(channel, MixerVolume(volume));
  if (mixer.playChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Error("cannot play sound \"" + clip.name + "\": " + Mix_GetError());
    return 0;
  }
  channelVoices_[static_cast<size_t>(channel)] = ++lastVoice_;
  return lastVoice_;
}

int SdlAudio::ChannelOf(Voice voice) const {
  if (!open_ || voice == 0) return -1;
  auto found = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
  if (found == channelVoices_.end()) return -1;
  const int channel = static_cast<int>(found - channelVoices_.begin());
  return MixerLibrary::Get().playing(channel) ? channel : -1;
}

void SdlAudio::Stop(Voice voice) {
  Settle();
  std::erase_if(pending_, [voice](const Pending& p) { return p.voice == voice; });
  if (const int channel = ChannelOf(voice); channel >= 0) MixerLibrary::Get().haltChannel(channel);
}

void SdlAudio::SetVolume(Voice voice, float volume) {
  Settle();
  for (Pending& p : pending_)
    if (p.voice == voice) p.volume = volume;
  if (const int channel = ChannelOf(voice); channel >= 0) MixerLibrary::Get().volume(channel, MixerVolume(volume));
}

bool SdlAudio::IsPlaying(Voice voice) const {
  if (std::any_of(pending_.begin(), pending_.end(), [voice](const Pending& p) { return p.voice == voice; }))
    return true;
  return !NotOpenYet() && ChannelOf(voice) >= 0;
}

int32_t SdlAudio::PlayingVoices() const {
  if (NotOpenYet()) return static_cast<int32_t>(pending_.size());
  return open_ ? MixerLibrary::Get().playing(-1) : 0;
}

}  // namespace engine::sdl

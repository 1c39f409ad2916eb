#include "engine/platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <limits>

#include "engine/assets/AssetFile.h"
#include "engine/audio/SoundFile.h"
#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"

namespace engine {

AudioOutput::Voice HeadlessAudio::Play(const AudioClip& clip, float volume, bool loop) {
  // The older half goes once twice the kept number has gathered: a bounded list at a small cost.
  if (plays_.size() >= 2 * kKeptPlays) plays_.erase(plays_.begin(), plays_.begin() + kKeptPlays);
  plays_.push_back({clip.name, volume, loop});
  ++playCount_;
  const Voice voice = next_++;
  const double duration = DurationOf(clip.name);  // read for a loop too, so a damaged file is named
  const double now = Time::PreciseRealTime();
  // Finished voices are dropped as new ones come, so a long run does not keep them all.
  std::erase_if(playing_, [now](const Playing& p) { return p.endsAt <= now; });
  if (loop)
    playing_.push_back({voice, std::numeric_limits<double>::infinity()});
  else if (duration > 0)
    playing_.push_back({voice, now + duration});
  return voice;
}

void HeadlessAudio::Stop(Voice voice) {
  std::erase_if(playing_, [voice](const Playing& p) { return p.voice == voice; });
}

void HeadlessAudio::SetVolume(Voice, float) {}

bool HeadlessAudio::IsPlaying(Voice voice) const {
  const double now = Time::PreciseRealTime();
  return std::any_of(playing_.begin(), playing_.end(),
                     [voice, now](const Playing& p) { return p.voice == voice && p.endsAt > now; });
}

double HeadlessAudio::DurationOf(const std::string& clip) {
  if (auto known = durations_.find(clip); known != durations_.end()) return known->second;
  // Names come from templates: only plain paths inside the sounds folder are read.
  const std::filesystem::path name(clip);
  const bool inside = !clip.empty() && name.is_relative() &&
                      std::none_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; });
  double duration = 0;
  if (inside) {
    const std::filesystem::path base = Paths::AssetsDir() / "Sounds" / name;
    const std::filesystem::path wav = base.string() + ".wav";
    const std::filesystem::path file = AssetFile::IsThere(wav) ? wav : std::filesystem::path(base.string() + ".ogg");
    std::string problem;
    if (!AssetFile::IsThere(file)) return durations_[clip] = 0;
    if (const auto seconds = SoundFile::Duration(file, problem))
      duration = *seconds;
    else
      Log::Error("cannot load sound " + file.string() + ": " + problem);
  }
  durations_.emplace(clip, duration);
  return duration;
}

}  // namespace engine

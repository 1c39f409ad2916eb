#include "engine/platform/headless/HeadlessAudio.h"

#include <algorithm>

namespace engine {

AudioOutput::Voice HeadlessAudio::Play(const AudioClip& clip, float volume, bool loop) {
  plays_.push_back({clip.name, volume, loop});
  const Voice voice = next_++;
  // With no device, a clip that does not loop is over as soon as it starts.
  if (loop) looping_.push_back(voice);
  return voice;
}

void HeadlessAudio::Stop(Voice voice) { std::erase(looping_, voice); }
void HeadlessAudio::SetVolume(Voice, float) {}
bool HeadlessAudio::IsPlaying(Voice voice) const {
  return std::find(looping_.begin(), looping_.end(), voice) != looping_.end();
}

}  // namespace engine

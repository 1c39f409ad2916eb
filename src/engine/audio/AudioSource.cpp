/*
 * Plays sounds through the engine's audio output, remembering one voice for the source's own clip;
 * voice_ is 0 when there is none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/runtime/Engine.h"

namespace engine {

TAVRO_COMPONENT(AudioSource);

void AudioSource::Author(Fields& f) { f("clip", clip)("volume", volume)("loop", loop)("playOnAwake", playOnAwake); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  // Comes before the empty check, so playing an empty clip still silences the old one.
  Stop();
  if (clip.IsEmpty()) return;
  voice_ = Engine::Current().Audio().Play(clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::Stop() {
  if (voice_ != 0) Engine::Current().Audio().Stop(voice_);
  voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (oneShot.IsEmpty()) return;
  // The voice is not kept, so Stop and SetVolume do not affect it.
  Engine::Current().Audio().Play(oneShot, std::clamp(volume * volumeScale, 0.0f, 1.0f), false);
}

bool AudioSource::IsPlaying() const { return voice_ != 0 && Engine::Current().Audio().IsPlaying(voice_); }

void AudioSource::SetVolume(float value) {
  // The field keeps the value as given; clamping happens where it is sent.
  volume = value;
  if (voice_ != 0) Engine::Current().Audio().SetVolume(voice_, std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace engine

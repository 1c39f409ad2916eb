#pragma once
#include <cstdint>
#include <vector>

namespace sound_maker {

constexpr int32_t kSampleRate = 22050;

enum class Wave { Sine, Triangle, SoftSquare, Bell };

// How a note rises and dies away: a linear attack, then an exponential decay toward `sustain`
// (as a share of the peak), and a short linear release at the very end so no note clicks.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.2f;  // seconds for the level to fall by a factor e (toward sustain)
  float sustain = 0.0f;
  float release = 0.02f;

  float LevelAt(float t, float duration) const;
};

// A mono buffer that notes, glides and noise bursts are mixed into, in seconds.
class Track {
 public:
  explicit Track(float seconds);

  float Seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
  const std::vector<float>& Samples() const { return samples_; }

  void AddTone(float start, float duration, float frequency, Wave wave, const Envelope& envelope, float gain);
  // A tone whose pitch slides from `from` to `to` (exponentially), with an optional vibrato.
  void AddGlide(float start, float duration, float from, float to, Wave wave, const Envelope& envelope, float gain,
                float vibratoHz = 0, float vibratoDepth = 0);
  // White noise through a low-pass filter whose cutoff slides from `cutoffFrom` to `cutoffTo` Hz.
  void AddNoise(float start, float duration, float cutoffFrom, float cutoffTo, const Envelope& envelope, float gain,
                uint32_t seed);

  // Scales the whole track so that its loudest sample is `peak`.
  void Normalize(float peak);
  void FadeOut(float seconds);

 private:
  std::vector<float> samples_;
};

// The frequency of a MIDI note number (69 is A4 at 440 Hz).
float NoteFrequency(float midiNote);

}  // namespace sound_maker

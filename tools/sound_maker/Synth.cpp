/*
 * Builds sounds in a buffer of float samples: each Add call mixes a tone, a glide or filtered
 * noise onto what is already there, so sounds may overlap and come in any order. The sum may pass
 * 1 while mixing; Normalize then scales the finished mix, and FadeOut shapes its end. Both work on
 * the buffer as it stands, so they belong after the last Add call.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace sound_maker {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// One cycle of the wave at phase p (in cycles).
float WaveAt(Wave wave, float p) {
  const float x = p - std::floor(p);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * x);
    case Wave::Triangle:
      return x < 0.5f ? 4 * x - 1 : 3 - 4 * x;
    case Wave::SoftSquare:  // the first odd harmonics only: a square without its harshness
      return (std::sin(kTwoPi * x) + std::sin(3 * kTwoPi * x) / 3 + std::sin(5 * kTwoPi * x) / 5) * 0.8f;
    case Wave::Bell:  // a bright partial an octave and a fifth up, a faint one above it
      return std::sin(kTwoPi * x) * 0.7f + std::sin(kTwoPi * x * 3.0f) * 0.2f + std::sin(kTwoPi * x * 5.4f) * 0.1f;
  }
  return 0;
}

}  // namespace

float Envelope::LevelAt(float t, float duration) const {
  if (t < 0 || t >= duration) return 0;
  // Both branches give 1 at t = attack, so the level does not jump. With an attack of 0 the first
  // is not taken, so nothing divides by zero.
  float level = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  if (const float left = duration - t; left < release) level *= left / release;
  return level;
}

float NoteFrequency(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12); }

Track::Track(float seconds) : samples_(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}

void Track::AddTone(float start, float duration, float frequency, Wave wave, const Envelope& envelope, float gain) {
  AddGlide(start, duration, frequency, frequency, wave, envelope, gain);
}

void Track::AddGlide(float start, float duration, float from, float to, Wave wave, const Envelope& envelope, float gain,
                     float vibratoHz, float vibratoDepth) {
  const auto first = static_cast<size_t>(std::max(0.0f, start) * kSampleRate);
  const auto count = static_cast<size_t>(duration * kSampleRate);
  float phase = 0;
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Equal times give equal pitch ratios: from 200 to 800 Hz, halfway is 400 Hz. Both ends must
    // be above zero.
    const float glide = from * std::pow(to / from, t / duration);
    const float vibrato = 1 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
    // The phase is summed step by step, since frequency times t gives a wrong pitch while the
    // frequency moves.
    phase += glide * vibrato / kSampleRate;
    samples_[first + i] += gain * envelope.LevelAt(t, duration) * WaveAt(wave, phase);
  }
}

void Track::AddNoise(float start, float duration, float cutoffFrom, float cutoffTo, const Envelope& envelope,
                     float gain, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> white(-1, 1);
  const auto first = static_cast<size_t>(std::max(0.0f, start) * kSampleRate);
  const auto count = static_cast<size_t>(duration * kSampleRate);
  float low = 0, lower = 0;  // two one-pole stages: a gentler slope than one
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float cutoff = cutoffFrom * std::pow(cutoffTo / cutoffFrom, t / duration);
    // The cutoff moves, so the filter's step is worked out anew for each sample; it stays between
    // 0 and 1, which keeps the filter stable.
    const float k = 1 - std::exp(-kTwoPi * cutoff / kSampleRate);
    low += k * (white(random) - low);
    lower += k * (low - lower);
    samples_[first + i] += gain * envelope.LevelAt(t, duration) * lower;
  }
}

void Track::Normalize(float peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  // Silence has no peak to scale by, so it is left as it is.
  if (loudest <= 0) return;
  for (float& s : samples_) s *= peak / loudest;
}

void Track::FadeOut(float seconds) {
  const auto count = std::min(samples_.size(), static_cast<size_t>(seconds * kSampleRate));
  // i counts back from the last sample, which becomes exactly 0.
  for (size_t i = 0; i < count; ++i)
    samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}

}  // namespace sound_maker

#include "Sounds.h"

#include <array>
#include <cstdio>

namespace sound_maker {
namespace {

// Sustained sounds (buzz, glide, blips) sound louder than plucked ones at the same peak.
constexpr float kPeak = 0.8f;
constexpr float kSustainedPeak = 0.55f;

NamedSound Finish(std::string name, Track track, float peak = kPeak) {
  track.Normalize(peak);
  return {std::move(name), std::move(track)};
}

std::string Numbered(const char* stem, int number, int digits) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s_%0*d", stem, digits, number);
  return buffer;
}

// Letter k of a guess: a bell-like tone that climbs a major pentatonic scale from C5, so a longer
// guess sounds like a rising phrase.
Track Letter(int index) {
  static constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};
  const int note = 72 + 12 * (index / 5) + kPentatonic[static_cast<size_t>(index % 5)];
  Track track(0.3f);
  track.AddTone(0, 0.3f, NoteFrequency(static_cast<float>(note)), Wave::Bell, {0.004f, 0.09f, 0, 0.03f}, 1);
  track.AddTone(0, 0.3f, NoteFrequency(static_cast<float>(note + 12)), Wave::Sine, {0.002f, 0.04f, 0, 0.03f}, 0.25f);
  return track;
}

Track Click(float frequency) {
  Track track(0.06f);
  track.AddTone(0, 0.06f, frequency, Wave::Sine, {0.001f, 0.012f, 0, 0.01f}, 1);
  track.AddNoise(0, 0.02f, 6000, 2500, {0.0005f, 0.004f, 0, 0.005f}, 0.5f, 7);
  return track;
}

// A bright arpeggio up a major chord.
Track Correct() {
  Track track(0.9f);
  const std::array<int, 4> notes = {84, 88, 91, 96};
  for (size_t i = 0; i < notes.size(); ++i)
    track.AddTone(0.07f * static_cast<float>(i), 0.6f, NoteFrequency(static_cast<float>(notes[i])), Wave::Bell,
                  {0.003f, 0.22f, 0, 0.05f}, 0.8f);
  return track;
}

// Two low, falling buzzes.
Track Wrong() {
  Track track(0.42f);
  track.AddGlide(0, 0.17f, 233, 208, Wave::SoftSquare, {0.005f, 0.12f, 0.3f, 0.03f}, 0.9f);
  track.AddGlide(0.2f, 0.22f, 196, 165, Wave::SoftSquare, {0.005f, 0.14f, 0.3f, 0.05f}, 0.9f);
  return track;
}

// Two soft blips on one note: "already there".
Track Repeat() {
  Track track(0.34f);
  for (float start : {0.0f, 0.14f})
    track.AddTone(start, 0.18f, NoteFrequency(81), Wave::Sine, {0.004f, 0.05f, 0, 0.03f}, 1);
  return track;
}

// Quick high notes over a shimmer of noise.
Track ExtraWord() {
  Track track(0.75f);
  const std::array<int, 7> notes = {93, 96, 98, 100, 103, 105, 108};
  for (size_t i = 0; i < notes.size(); ++i)
    track.AddTone(0.045f * static_cast<float>(i), 0.35f, NoteFrequency(static_cast<float>(notes[i])), Wave::Bell,
                  {0.002f, 0.09f, 0, 0.04f}, 0.6f);
  track.AddNoise(0, 0.6f, 9000, 5000, {0.05f, 0.2f, 0, 0.1f}, 0.25f, 11);
  return track;
}

// A short fanfare: a rising triplet, then a held major chord.
Track LevelComplete() {
  Track track(1.8f);
  const std::array<int, 3> triplet = {72, 76, 79};
  for (size_t i = 0; i < triplet.size(); ++i)
    track.AddTone(0.12f * static_cast<float>(i), 0.16f, NoteFrequency(static_cast<float>(triplet[i])), Wave::Triangle,
                  {0.005f, 0.12f, 0.4f, 0.03f}, 0.8f);
  for (int note : {72, 76, 79, 84})
    track.AddTone(0.38f, 1.4f, NoteFrequency(static_cast<float>(note)), Wave::Triangle, {0.01f, 0.6f, 0.2f, 0.3f},
                  0.5f);
  track.AddTone(0.38f, 1.4f, NoteFrequency(96), Wave::Bell, {0.003f, 0.3f, 0, 0.2f}, 0.3f);
  return track;
}

// A rising, wavering glide with a sparkle at its top.
Track Hint() {
  Track track(0.6f);
  track.AddGlide(0, 0.4f, 520, 1400, Wave::Sine, {0.02f, 0.25f, 0.3f, 0.08f}, 0.8f, 9, 0.02f);
  track.AddTone(0.32f, 0.28f, NoteFrequency(100), Wave::Bell, {0.002f, 0.08f, 0, 0.05f}, 0.5f);
  return track;
}

// Two swishes of filtered noise, the second one higher.
Track Shuffle() {
  Track track(0.55f);
  track.AddNoise(0, 0.28f, 500, 4000, {0.08f, 0.08f, 0, 0.06f}, 1, 3);
  track.AddNoise(0.2f, 0.32f, 900, 6000, {0.08f, 0.1f, 0, 0.08f}, 0.9f, 5);
  return track;
}

// A soft whoosh and two bell notes.
Track Panel() {
  Track track(0.6f);
  track.AddNoise(0, 0.25f, 300, 2500, {0.06f, 0.08f, 0, 0.05f}, 0.6f, 13);
  track.AddTone(0.1f, 0.45f, NoteFrequency(79), Wave::Bell, {0.003f, 0.15f, 0, 0.05f}, 0.6f);
  track.AddTone(0.18f, 0.4f, NoteFrequency(84), Wave::Bell, {0.003f, 0.15f, 0, 0.05f}, 0.6f);
  return track;
}

// Metal on metal: two high, inharmonic partials that ring briefly.
Track Coin(float pitch) {
  Track track(0.3f);
  track.AddTone(0, 0.3f, 2100 * pitch, Wave::Sine, {0.001f, 0.07f, 0, 0.03f}, 0.8f);
  track.AddTone(0, 0.3f, 3170 * pitch, Wave::Sine, {0.001f, 0.05f, 0, 0.03f}, 0.5f);
  track.AddTone(0.05f, 0.25f, 2630 * pitch, Wave::Sine, {0.001f, 0.06f, 0, 0.03f}, 0.4f);
  return track;
}

}  // namespace

std::vector<NamedSound> MakeEffects() {
  std::vector<NamedSound> sounds;
  for (int i = 0; i < 10; ++i) sounds.push_back(Finish(Numbered("sfx/letter", i, 2), Letter(i)));
  sounds.push_back(Finish("sfx/click_1", Click(1500)));
  sounds.push_back(Finish("sfx/click_2", Click(1300)));
  sounds.push_back(Finish("sfx/word_correct", Correct()));
  sounds.push_back(Finish("sfx/word_wrong", Wrong(), kSustainedPeak));
  sounds.push_back(Finish("sfx/word_repeat", Repeat(), kSustainedPeak));
  sounds.push_back(Finish("sfx/word_extra", ExtraWord()));
  sounds.push_back(Finish("sfx/level_complete", LevelComplete()));
  sounds.push_back(Finish("sfx/hint", Hint(), kSustainedPeak));
  sounds.push_back(Finish("sfx/shuffle", Shuffle()));
  sounds.push_back(Finish("sfx/extra_word_panel", Panel()));
  const std::array<float, 3> coinPitches = {1.0f, 1.06f, 0.94f};
  for (size_t i = 0; i < coinPitches.size(); ++i)
    sounds.push_back(Finish(Numbered("sfx/coin", static_cast<int>(i) + 1, 1), Coin(coinPitches[i])));
  return sounds;
}

}  // namespace sound_maker

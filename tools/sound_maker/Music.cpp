/*
 * Renders two looping pieces to audio from note tables. Each song function fills in a tempo, one
 * chord per bar and a melody, and Render turns that into a Track by layering pad, bass, arpeggio
 * and lead, then fading and levelling the sum. MakeMusic pairs each result with its output name.
 */
#include "Music.h"

#include <array>

namespace sound_maker {
namespace {

struct Note {
  float beat;   // from the start of the piece
  float beats;  // length
  int pitch;    // MIDI note
};

struct Chord {
  int bass;                  // MIDI note of the bass
  std::array<int, 3> tones;  // the triad, in the pad's register
};

struct Song {
  float bpm;
  std::vector<Chord> bars;  // one chord a bar of four beats
  // Beats run on through the whole piece, so bar b (from 0) starts at beat 4 * b. The length comes
  // from bars alone, so notes should end by beat 4 * bars.size(), 32 for eight bars.
  std::vector<Note> melody;
  Wave lead;
  float arpeggioGain;
};

Track Render(const Song& song) {
  const float beat = 60.0f / song.bpm;
  const float bar = 4 * beat;
  const float length = bar * static_cast<float>(song.bars.size());
  Track track(length + 0.05f);
  for (size_t b = 0; b < song.bars.size(); ++b) {
    const Chord& chord = song.bars[b];
    const float start = bar * static_cast<float>(b);
    // The pad holds 0.15 s past its bar, so neighbouring chords overlap instead of leaving a gap.
    for (int tone : chord.tones)
      track.AddTone(start, bar + 0.15f, NoteFrequency(static_cast<float>(tone)), Wave::Triangle,
                    {0.25f, 1.2f, 0.55f, 0.35f}, 0.09f);
    // The bass sounds on the first and third beats of the bar.
    for (float offset : {0.0f, 2.0f})
      track.AddTone(start + offset * beat, 1.9f * beat, NoteFrequency(static_cast<float>(chord.bass)), Wave::Sine,
                    {0.02f, 0.8f, 0.3f, 0.15f}, 0.32f);
    for (int step = 0; step < 8; ++step) {
      // Indexes into the triad, one per half beat. With the octave added below, {57, 60, 64} plays
      // 69, 72, 76, 72, 69, 76, 72, 76.
      static constexpr std::array<size_t, 8> kPattern = {0, 1, 2, 1, 0, 2, 1, 2};
      const int tone = chord.tones[kPattern[static_cast<size_t>(step)]] + 12;
      track.AddTone(start + 0.5f * beat * static_cast<float>(step), 0.9f * beat,
                    NoteFrequency(static_cast<float>(tone)), Wave::Bell, {0.004f, 0.18f, 0, 0.08f}, song.arpeggioGain);
    }
  }
  for (const Note& note : song.melody)
    track.AddTone(note.beat * beat, note.beats * beat * 0.95f, NoteFrequency(static_cast<float>(note.pitch)), song.lead,
                  {0.03f, 0.6f, 0.45f, 0.12f}, 0.3f);
  track.FadeOut(0.04f);
  // Levelling comes last, so the gains above only set the balance between the layers.
  track.Normalize(0.7f);
  return track;
}

// A minor, gently moving: the menus.
Song MenuSong() {
  Song song{84, {}, {}, Wave::Triangle, 0.06f};
  // Triads are inverted to stay within 55 to 65, so the pad moves by small steps. The closing E
  // major pulls back to the opening A minor when the track repeats.
  song.bars = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
               {45, {57, 60, 64}}, {41, {57, 60, 65}}, {50, {57, 62, 65}}, {40, {56, 59, 64}}};
  song.melody = {
      {0, 1, 76},     {1, 1, 81},        {2, 0.5f, 79},  {2.5f, 0.5f, 76},  {3, 1, 72},   // Am
      {4, 1.5f, 77},  {5.5f, 0.5f, 76},  {6, 1, 72},     {7, 1, 69},                      // F
      {8, 1, 67},     {9, 1, 72},        {10, 1, 76},    {11, 1, 79},                     // C
      {12, 3, 74},    {15, 1, 71},                                                        // G
      {16, 1, 76},    {17, 1, 81},       {18, 0.5f, 83}, {18.5f, 0.5f, 81}, {19, 1, 79},  // Am
      {20, 1.5f, 81}, {21.5f, 0.5f, 79}, {22, 1, 77},    {23, 1, 76},                     // F
      {24, 1, 74},    {25, 1, 77},       {26, 1, 81},    {27, 1, 77},                     // Dm
      {28, 2, 76},    {30, 1, 68},       {31, 1, 71},                                     // E
  };
  return song;
}

// D minor, slower and sparser, with bell tones: the board, where the player thinks.
Song GameSong() {
  // At 80 bpm a beat is 0.75 s and a bar 3 s, so the eight bars last 24 s.
  Song song{80, {}, {}, Wave::Bell, 0.05f};
  song.bars = {{50, {57, 62, 65}}, {46, {58, 62, 65}}, {53, {57, 60, 65}}, {48, {55, 60, 64}},
               {50, {57, 62, 65}}, {46, {58, 62, 65}}, {43, {55, 58, 62}}, {45, {57, 61, 64}}};
  song.melody = {
      {0, 1, 69},  {1, 1, 74},  {2, 2, 77},                // Dm
      {4, 1, 74},  {5, 1, 77},  {6, 2, 70},                // Bb
      {8, 1, 72},  {9, 1, 77},  {10, 1, 81}, {11, 1, 79},  // F
      {12, 3, 76}, {15, 1, 72},                            // C
      {16, 1, 74}, {17, 1, 77}, {18, 1, 81}, {19, 1, 86},  // Dm
      {20, 1, 84}, {21, 1, 82}, {22, 2, 77},               // Bb
      {24, 1, 79}, {25, 1, 82}, {26, 1, 74}, {27, 1, 79},  // Gm
      {28, 2, 76}, {30, 1, 73}, {31, 1, 69},               // A
  };
  return song;
}

}  // namespace

std::vector<NamedSound> MakeMusic() {
  std::vector<NamedSound> tracks;
  // Render has already set the peak, so no further levelling is needed here.
  tracks.push_back({"music/menu", Render(MenuSong())});
  tracks.push_back({"music/game", Render(GameSong())});
  return tracks;
}

}  // namespace sound_maker

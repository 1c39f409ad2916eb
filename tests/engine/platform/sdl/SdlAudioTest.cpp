#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "support/SdlTestSupport.h"

namespace engine::sdl {
namespace {

// A mono 16-bit WAV of a square wave.
void WriteWav(const std::filesystem::path& file, float seconds) {
  const uint32_t rate = 22050;
  const auto samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 24 for the format chunk,
  // 8 for the data header, then 2 bytes a sample. For 0.2 s that is 4410 samples, so 36 + 8820 =
  // 8856.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  // In order: chunk size, PCM format, one channel, sample rate, bytes per second, bytes per sample
  // frame, bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(samples * 2);
  // The sign changes every 50 samples, a period of 100, which gives 220.5 Hz at this rate. The
  // cast keeps the two's complement bits of the negative level.
  for (uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 8000 : static_cast<uint16_t>(-8000));
}

// SDL's dummy driver stands for a sound card, so the mixer really runs.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    WriteWav(folder_.Path() / "click.wav", 0.2f);
    WriteWav(folder_.Path() / "music.wav", 5);
  }
  // Overwrites whatever name is set, so a driver chosen inside a test does not carry over to the
  // next one.
  void TearDown() override { SDL_setenv("SDL_AUDIODRIVER", "", 1); }

  testing::TempFolder folder_;
};

TEST_F(SdlAudioTest, EffectsOverlapEachOnItsOwnVoice) {
  SdlAudio audio(folder_.Path());
  ASSERT_FALSE(audio.IsSilent());
  auto music = audio.Play(AudioClip{"music"}, 0.5f, false);
  auto first = audio.Play(AudioClip{"click"}, 1, false);
  auto second = audio.Play(AudioClip{"click"}, 0.25f, false);
  ASSERT_NE(music, 0);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_EQ(audio.PlayingVoices(), 3);

  audio.Stop(first);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_TRUE(audio.IsPlaying(music));
}

TEST_F(SdlAudioTest, AShortEffectEndsAndALoopedOneGoesOn) {
  SdlAudio audio(folder_.Path());
  ASSERT_FALSE(audio.IsSilent());
  auto once = audio.Play(AudioClip{"click"}, 1, false);
  auto looped = audio.Play(AudioClip{"click"}, 1, true);
  // Three times the click's length, which leaves room for buffering before the single play must
  // have ended.
  SDL_Delay(600);
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(looped));
  audio.SetVolume(looped, 0.1f);
  EXPECT_TRUE(audio.IsPlaying(looped));
}

TEST_F(SdlAudioTest, PlaysOggClipsToo) {
  // tests/fixtures/sdl/tone.ogg: 0.3 s of a 440 Hz tone, Ogg Vorbis.
  std::filesystem::copy_file(std::filesystem::path(TAVRO_TEST_FIXTURES) / "sdl" / "tone.ogg",
                             folder_.Path() / "tone.ogg");
  SdlAudio audio(folder_.Path());
  ASSERT_FALSE(audio.IsSilent());
  // Captured only once the device is open, so the empty log speaks for loading and playing the
  // clip alone.
  LogCapture log;
  auto voice = audio.Play(AudioClip{"tone"}, 1, false);
  ASSERT_NE(voice, 0);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_TRUE(log.Lines().empty());
}

// The device opens on a thread of its own; what is played meanwhile starts once it is open, under
// the voice it was given, and can be turned and stopped all along.
TEST_F(SdlAudioTest, ClipsPlayedWhileTheDeviceOpensStartUnderTheirVoice) {
  SdlAudio audio(folder_.Path());
  const auto music = audio.Play(AudioClip{"music"}, 0.5f, true);
  const auto click = audio.Play(AudioClip{"click"}, 1, false);
  ASSERT_NE(music, 0);
  ASSERT_NE(click, 0);
  EXPECT_TRUE(audio.IsPlaying(music));
  audio.SetVolume(music, 0.25f);
  // Stopped before IsSilent is asked, to cover a clip that may still be waiting for the device.
  // The second check of the click below makes sure that it does not start afterwards.
  audio.Stop(click);
  EXPECT_FALSE(audio.IsPlaying(click));
  ASSERT_FALSE(audio.IsSilent());
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_FALSE(audio.IsPlaying(click));
  EXPECT_EQ(audio.PlayingVoices(), 1);
  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
}

// The window opens the device only after its first frame: until asked, nothing of SDL's audio
// runs, and what is played waits as while the device opens.
TEST_F(SdlAudioTest, ADeviceOpenedLaterStartsNothingUntilAsked) {
  SdlAudio audio(folder_.Path(), SdlAudio::Device::OpenLater);
  const auto music = audio.Play(AudioClip{"music"}, 0.5f, true);
  ASSERT_NE(music, 0);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_EQ(audio.PlayingVoices(), 1);
  audio.Settle();
  EXPECT_FALSE(audio.OpeningStarted());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  audio.StartOpening();
  EXPECT_TRUE(audio.OpeningStarted());
  ASSERT_FALSE(audio.IsSilent());
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_EQ(audio.PlayingVoices(), 1);
}

TEST_F(SdlAudioTest, AMissingClipIsLoggedOnceAndGivesNoVoice) {
  SdlAudio audio(folder_.Path());
  LogCapture log;
  EXPECT_EQ(audio.Play(AudioClip{"none"}, 1, false), 0);
  EXPECT_EQ(audio.Play(AudioClip{"none"}, 1, false), 0);
  EXPECT_EQ(audio.Play(AudioClip{"../click"}, 1, false), 0);
  // Two lines for three calls: the repeated "none" is logged once, and "../click" adds its own.
  // click.wav lies inside the folder, so a path leading out of it must give no voice.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("\"none\""));
}

TEST_F(SdlAudioTest, ADamagedClipIsLoggedOnceAndGivesNoVoice) {
  std::filesystem::resize_file(folder_.Path() / "music.wav", 1000);
  std::filesystem::create_directory(folder_.Path() / "folder.wav");
  SdlAudio audio(folder_.Path());
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(audio.Play(AudioClip{"music"}, 1, true), 0);
    EXPECT_EQ(audio.Play(AudioClip{"folder"}, 1, false), 0);
  }
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("music.wav: is cut short"));
  EXPECT_TRUE(log.Contains("folder.wav: is a folder"));
}

// The browser loads sounds after the first frame, in packages: a clip asked for before its file has
// come starts when its package comes, under the voice it was given; one that is in none of them
// waits until the last has come, and is logged then.
TEST_F(SdlAudioTest, AClipAskedForBeforeItsFileHasComeStartsWhenItComes) {
  SdlAudio audio(folder_.Path());
  ASSERT_FALSE(audio.IsSilent());
  audio.AwaitFiles();
  LogCapture log;
  const auto music = audio.Play(AudioClip{"late"}, 0.5f, false);
  const auto never = audio.Play(AudioClip{"never"}, 1, false);
  ASSERT_NE(music, 0);
  ASSERT_NE(never, 0);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_EQ(audio.PlayingVoices(), 0);

  WriteWav(folder_.Path() / "late.wav", 5);
  audio.FilesArrived(true);
  EXPECT_EQ(audio.PlayingVoices(), 1);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.IsPlaying(never));
  EXPECT_TRUE(log.Lines().empty());

  audio.FilesArrived(false);
  EXPECT_FALSE(audio.IsPlaying(never));
  EXPECT_TRUE(log.Contains("\"never\""));
  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
  // Must come before the constructor, since the driver name is read when the device is opened.
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  SdlAudio audio(folder_.Path());
  EXPECT_TRUE(audio.IsSilent());
  EXPECT_EQ(audio.Play(AudioClip{"click"}, 1, false), 0);
  EXPECT_FALSE(audio.IsPlaying(1));
  // The refused Play adds no line of its own; the missing device is reported once for the whole
  // run.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("runs silent"));
}

// Quitting SDL's audio can take up to 100 ms (the ALSA driver's device watcher), so a program that
// is about to end leaves it running; anyone else quits it as before.
TEST_F(SdlAudioTest, TheDriverIsLeftRunningOnlyWhenTheProcessEndsNext) {
  for (const bool leave : {false, true}) {
    {
      SdlAudio audio(folder_.Path());
      ASSERT_FALSE(audio.IsSilent());
      if (leave) audio.LeaveDriverToProcessEnd();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, leave);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace engine::sdl

/*
 * Checks how long sounds count as playing on the headless audio backend, where time moves only by
 * stepping the test engine. A test plays a clip, steps a known number of frames and asks IsPlaying
 * just before and just after the clip's length. The last test also watches the log for unreadable
 * sound files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using namespace engine;

// The game's own sounds: sfx/word_correct lasts 0.9 s.
TEST(HeadlessAudioTest, AClipPlaysForTheLengthOfItsSoundFile) {
  TestEngine test(0.1f);
  HeadlessAudio& audio = test.Backend().Sound();
  const auto voice = audio.Play({"sfx/word_correct"}, 1, false);
  // Eight steps of 0.1 s make 0.8 s, before the end at 0.9 s; two more make 1.0 s. Staying a step
  // away from the end keeps float rounding out of it.
  test.Step(8);
  EXPECT_TRUE(audio.IsPlaying(voice));
  test.Step(2);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST(HeadlessAudioTest, AClipWithoutASoundFileIsOverAtOnceAndALoopUntilStopped) {
  TestEngine test(0.1f);
  HeadlessAudio& audio = test.Backend().Sound();
  EXPECT_FALSE(audio.IsPlaying(audio.Play({"sfx/none"}, 1, false)));
  EXPECT_FALSE(audio.IsPlaying(audio.Play({"../outside"}, 1, false)));
  const auto loop = audio.Play({"sfx/none"}, 1, true);
  test.Step(100);
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.Stop(loop);
  EXPECT_FALSE(audio.IsPlaying(loop));
  // Finished and stopped plays stay in the record, so all three calls are counted.
  EXPECT_EQ(audio.Plays().size(), 3u);
}

TEST(HeadlessAudioTest, ALongRunKeepsOnlyTheRecentPlays) {
  TestEngine test;
  HeadlessAudio& audio = test.Backend().Sound();
  for (int i = 0; i < 10000; ++i) audio.Play({"sfx/click_" + std::to_string(i)}, 1, false);
  EXPECT_EQ(audio.PlayCount(), 10000u);
  // The record may grow to twice kKeptPlays before old entries go, so its size is a range, while
  // PlayCount still counts every call.
  EXPECT_GE(audio.Plays().size(), HeadlessAudio::kKeptPlays);
  EXPECT_LE(audio.Plays().size(), 2 * HeadlessAudio::kKeptPlays);
  EXPECT_EQ(audio.Plays().back().clip, "sfx/click_9999");
  // The oldest go first and without gaps: with n plays kept, the front one is number 10000 - n.
  EXPECT_EQ(audio.Plays().front().clip, "sfx/click_" + std::to_string(10000 - audio.Plays().size()));
}

// The music is Ogg Vorbis: music/menu lasts 22.9 s.
TEST(HeadlessAudioTest, AnOggClipPlaysForItsLengthToo) {
  TestEngine test(0.5f);
  HeadlessAudio& audio = test.Backend().Sound();
  const auto voice = audio.Play({"music/menu"}, 1, false);
  // 45 steps of 0.5 s make 22.5 s, just short of 22.9 s; two more make 23.5 s.
  test.Step(45);
  EXPECT_TRUE(audio.IsPlaying(voice));
  test.Step(2);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST(HeadlessAudioTest, ASoundFileThatCannotBeReadIsNamedOnce) {
  TempFolder assets;
  std::filesystem::create_directories(assets.Path() / "Sounds" / "music");
  std::filesystem::copy_file(Paths::AssetsDir() / "Sounds" / "music" / "menu.ogg",
                             assets.Path() / "Sounds" / "music" / "menu.ogg");
  std::filesystem::resize_file(assets.Path() / "Sounds" / "music" / "menu.ogg", 50000);
  // A folder where the sound file should be: the path exists but cannot be read as a file.
  std::filesystem::create_directories(assets.Path() / "Sounds" / "sfx" / "click_2.wav");
  ScopedAssets scoped(assets.Path());
  TestEngine test;
  HeadlessAudio& audio = test.Backend().Sound();
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    audio.Play({"music/menu"}, 1, true);
    audio.Play({"sfx/click_2"}, 1, false);
    audio.Play({"sfx/none"}, 1, false);
  }
  // Nine plays leave two lines: each unreadable file is reported on its first play only, and a
  // missing file is not reported at all.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("menu.ogg: is cut short"));
  EXPECT_TRUE(log.Contains("click_2.wav: is a folder"));
}

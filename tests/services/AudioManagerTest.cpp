/*
 * Checks the AudioManager through the plays that the headless sound backend records, so no sound
 * device is needed. A test starts a sound or a track, lets simulated time pass where that matters,
 * and compares the recorded clip name, volume and loop flag with the manager's pools and the
 * profile. Volumes are written straight into the database's Profile, the shared state that the
 * play calls read. The manager is first reached inside the tests, so the asset folder in force at
 * that moment decides which template it finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "content/BoardLimits.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "services/AudioManager.h"
#include "support/BoardFixture.h"

using namespace TavroWordGame;
using engine::AudioClip;

namespace {

class AudioManagerTest : public FreshProcessTest {
 protected:
  // Pool choices are random, so the fixed seed makes a run repeatable.
  void SetUp() override {
    engine::Random::Seed(3);
    test.emplace(0.1f);
  }

  AudioManager& Audio() { return *AudioManager::Instance(); }
  ProfileClass& Profile() { return DatabaseManager::Instance()->Profile; }
  const std::vector<engine::HeadlessAudio::PlayRecord>& Plays() { return test->Backend().Sound().Plays(); }
  // Steps of 0.1 s, with 0.5 added so that the cast rounds: Wait(20) gives 200 steps, Wait(6)
  // gives 60.
  void Wait(float seconds) { test->StepTime(0.1f, static_cast<int>(seconds * 10 + 0.5f)); }

  // The order of these members matters: the assets' path must exist before the scope that uses it,
  // and the engine, last here, is destroyed before both.
  BoardAssets gameAssets;
  ScopedAssets assets{gameAssets.Path()};
  std::optional<TestEngine> test;
};

bool InPool(const std::string& clip, const std::vector<AudioClip>& pool) {
  return std::any_of(pool.begin(), pool.end(), [&](const AudioClip& c) { return c.name == clip; });
}

}  // namespace

TEST_F(AudioManagerTest, EveryAuthoredClipIsASoundFile) {
  const AudioManager::SFXClass& sfx = Audio().SFX;
  const std::vector<const std::vector<AudioClip>*> arrays = {
      &Audio().menuMusics, &Audio().gameMusics, &sfx.click,     &sfx.letter,        &sfx.wordWrong,
      &sfx.wordCorrect,    &sfx.wordRepeat,     &sfx.wordExtra, &sfx.levelComplete, &sfx.hint,
      &sfx.shuffle,        &sfx.extraWordPanel, &sfx.getCoin};
  for (const auto* clips : arrays) {
    EXPECT_FALSE(clips->empty());
    for (const AudioClip& clip : *clips) {
      // Clip names carry no extension, so either of the two sound formats satisfies the check.
      const auto base = engine::Paths::AssetsDir() / "Sounds" / clip.name;
      EXPECT_TRUE(std::filesystem::is_regular_file(base.string() + ".wav") ||
                  std::filesystem::is_regular_file(base.string() + ".ogg"))
          << clip.name;
    }
  }
  // The content checker holds every wheel to this many letter tones, one more than its letters.
  EXPECT_EQ(sfx.letter.size(), static_cast<size_t>(BoardLimits{}.letterSounds));
}

TEST_F(AudioManagerTest, EachEffectComesFromItsOwnPool) {
  const AudioManager::SFXClass& sfx = Audio().SFX;
  const std::vector<std::pair<std::function<void()>, const std::vector<AudioClip>*>> cases = {
      {[&] { sfx.PlayClick(); }, &sfx.click},
      {[&] { sfx.PlayWordWrong(); }, &sfx.wordWrong},
      {[&] { sfx.PlayWordCorrect(); }, &sfx.wordCorrect},
      {[&] { sfx.PlayWordRepeat(); }, &sfx.wordRepeat},
      {[&] { sfx.PlayWordExtra(); }, &sfx.wordExtra},
      {[&] { sfx.PlayLevelComplete(); }, &sfx.levelComplete},
      {[&] { sfx.PlayHint(); }, &sfx.hint},
      {[&] { sfx.PlayShuffle(); }, &sfx.shuffle},
      {[&] { sfx.PlayExtraWordPanel(); }, &sfx.extraWordPanel},
      {[&] { sfx.GetCoin(); }, &sfx.getCoin},
  };
  // The count must grow by exactly one per call, which also proves that back() is the play this
  // case caused and not one left by the case before.
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].first();
    ASSERT_EQ(Plays().size(), i + 1);
    EXPECT_TRUE(InPool(Plays().back().clip, *cases[i].second)) << Plays().back().clip;
    EXPECT_FALSE(Plays().back().loop);
  }
}

// A hundred draws must bring up every entry. The set holds names, so the sizes match only if the
// names in the pool differ too.
TEST_F(AudioManagerTest, EveryVariantOfAPoolComesUp) {
  std::set<std::string> heard;
  for (int i = 0; i < 100; ++i) Audio().SFX.GetCoin();
  for (const auto& play : Plays()) heard.insert(play.clip);
  EXPECT_EQ(heard.size(), Audio().SFX.getCoin.size());
}

// Index 1 gives letter_01. The last valid index is size() - 1, so size() itself is the first one
// past the end; it and -1 must add no play to the three recorded.
TEST_F(AudioManagerTest, LetterTonesAreChosenByIndexAndOnesPastTheEndAreSilent) {
  for (int32_t i : {1, 2, 3}) Audio().SFX.PlayLetter(i);
  ASSERT_EQ(Plays().size(), 3u);
  EXPECT_EQ(Plays()[0].clip, "sfx/letter_01");
  EXPECT_EQ(Plays()[2].clip, "sfx/letter_03");
  Audio().SFX.PlayLetter(static_cast<int32_t>(Audio().SFX.letter.size()));
  Audio().SFX.PlayLetter(-1);
  EXPECT_EQ(Plays().size(), 3u);
}

// The profile's volume goes along with each play, while the player's own volume stays at 1. A
// change therefore reaches the next effect without touching the source.
TEST_F(AudioManagerTest, EffectsPlayAtTheEffectVolumeReadWhenTheyPlay) {
  Profile().sfxVolume = 0.5f;
  Audio().SFX.PlayClick();
  Profile().sfxVolume = 0;
  Audio().SFX.PlayClick();
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_FLOAT_EQ(Plays()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(Plays()[1].volume, 0.0f) << "silent, but played";
  EXPECT_FLOAT_EQ(Audio().sfxPlayer->volume, 1.0f);
}

TEST_F(AudioManagerTest, ATrackReplacesTheOneBeforeAtTheMusicVolume) {
  Profile().musicVolume = 0.7f;
  Audio().PlayMusicGame();
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].clip, "music/game");
  EXPECT_FLOAT_EQ(Plays()[0].volume, 0.7f);
  // The tracks are not looped by the player: the manager starts a follower itself when one ends.
  EXPECT_FALSE(Plays()[0].loop);
  EXPECT_TRUE(Audio().musicPlayer->IsPlaying());
  Audio().PlayMusicMenu();
  EXPECT_EQ(Plays().back().clip, "music/menu");
  EXPECT_EQ(Audio().musicPlayer->clip.name, "music/menu");
  EXPECT_TRUE(Audio().musicPlayer->IsPlaying());
}

// The call changes the track that is running, and the profile value is what the next track starts
// with, so the test sets both.
TEST_F(AudioManagerTest, TheMusicVolumeChangesTheRunningTrackAndTheNext) {
  Audio().PlayMusicMenu();
  Profile().musicVolume = 0;
  Audio().MusicVolume(0);
  EXPECT_FLOAT_EQ(Audio().musicPlayer->volume, 0.0f);
  Audio().PlayMusicMenu();
  EXPECT_FLOAT_EQ(Plays().back().volume, 0.0f);
  Audio().SFX.PlayClick();
  EXPECT_FLOAT_EQ(Plays().back().volume, Profile().sfxVolume) << "effects keep their own volume";
}

TEST_F(AudioManagerTest, AFinishedTrackIsFollowedByAnotherOfTheSameSet) {
  Audio().PlayMusicGame();
  Wait(20);
  EXPECT_EQ(Plays().size(), 1u);
  Wait(6);  // the game track lasts about 24 s
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_TRUE(InPool(Plays()[1].clip, Audio().gameMusics));
  EXPECT_TRUE(Audio().musicPlayer->IsPlaying());
}

// Unlike the menu and game calls, this one names a clip and no set, so there is nothing to choose
// a follower from when it ends.
TEST_F(AudioManagerTest, ATrackAskedForByNameIsFollowedByNothing) {
  Audio().PlayMusic({"music/menu"});
  Wait(30);
  EXPECT_EQ(Plays().size(), 1u);
}

// A missing clip is recorded as a play but does not keep the player running. Treating that as a
// finished track would start it again frame after frame; 20 steps must leave the count at one.
TEST_F(AudioManagerTest, ATrackThatNeverPlaysIsNotAskedForAgain) {
  Audio().gameMusics = {{"music/missing"}};
  Audio().PlayMusicGame();
  Wait(2);
  EXPECT_EQ(Plays().size(), 1u);
}

// The empty folder has to be in place before the first Audio() call, since that call creates the
// manager and logs the missing template.
TEST_F(AudioManagerTest, WithoutItsTemplateTheManagerIsSilentAndSaysWhy) {
  TempFolder empty;
  ScopedAssets none{empty.Path()};
  engine::LogCapture log;
  Audio().SFX.PlayClick();
  Audio().PlayMusicMenu();
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(log.Contains("AudioManager starts without its template"));
  EXPECT_TRUE(log.Contains("\"click\" has no clips"));
}

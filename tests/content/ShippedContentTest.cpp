// The content the game ships: the board's rules hold, and the game is built the way it promises
// (enough seasons and levels, wheels growing from three letters to seven, tutorials in place).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/ContentChecker.h"
#include "content/ContentLoader.h"
#include "engine/core/Utf.h"

namespace TavroWordGame {
namespace {

class ShippedContent : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto loaded = ContentLoader::Load(std::filesystem::path(TAVRO_SOURCE_ASSETS) / "content");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().Describe();
    content = new GameContent(std::move(loaded.Value()));
  }
  static void TearDownTestSuite() {
    delete content;
    content = nullptr;
  }
  static GameContent* content;
};

GameContent* ShippedContent::content = nullptr;

TEST_F(ShippedContent, PassesTheChecker) {
  ASSERT_NE(content, nullptr);
  const auto problems = ContentChecker().Check(*content);
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < 20; ++i) text += problems[i].Describe() + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first ones:\n" << text;
}

TEST_F(ShippedContent, HasFortySeasonsAndEightHundredLevels) {
  ASSERT_NE(content, nullptr);
  std::size_t levels = 0;
  for (const auto& season : content->seasons) levels += season.Levels.size();
  EXPECT_GE(content->seasons.size(), 40u);
  EXPECT_GE(levels, 800u);
}

TEST_F(ShippedContent, WheelsGrowFromThreeLettersToSeven) {
  ASSERT_NE(content, nullptr);
  std::size_t previous = 0;
  std::set<std::size_t> sizes;
  for (const auto& season : content->seasons) {
    for (const auto& level : season.Levels) {
      const std::size_t size = level.WheelLetters().size();
      EXPECT_GE(size, previous) << "a wheel shrinks at level " << engine::Utf16ToUtf8(level.name);
      previous = std::max(previous, size);
      sizes.insert(size);
    }
  }
  EXPECT_EQ(sizes, (std::set<std::size_t>{3, 4, 5, 6, 7}));
}

TEST_F(ShippedContent, LevelsHaveThreeOrMoreAnswersOfTwoToSevenLetters) {
  ASSERT_NE(content, nullptr);
  for (std::size_t s = 0; s < content->seasons.size(); ++s) {
    for (std::size_t l = 0; l < content->seasons[s].Levels.size(); ++l) {
      const auto& answers = content->seasons[s].Levels[l].answers;
      EXPECT_GE(answers.size(), 3u) << "season " << s << " level " << l;
      for (const auto& answer : answers) {
        EXPECT_GE(answer.size(), 2u) << "season " << s << " level " << l;
        EXPECT_LE(answer.size(), 7u) << "season " << s << " level " << l;
      }
    }
  }
}

TEST_F(ShippedContent, NoTwoLevelsShareTheirAnswers) {
  ASSERT_NE(content, nullptr);
  std::set<std::vector<std::u16string>> answerSets;
  std::size_t levels = 0;
  for (const auto& season : content->seasons) {
    for (const auto& level : season.Levels) {
      std::vector<std::u16string> answers = level.answers;
      std::sort(answers.begin(), answers.end());
      answerSets.insert(answers);
      ++levels;
    }
  }
  EXPECT_EQ(answerSets.size(), levels);
}

TEST_F(ShippedContent, RewardsNeverFall) {
  ASSERT_NE(content, nullptr);
  int32_t levelReward = 0;
  int32_t seasonReward = 0;
  for (const auto& season : content->seasons) {
    EXPECT_GE(season.rewardCoin, seasonReward);
    seasonReward = season.rewardCoin;
    for (const auto& level : season.Levels) {
      EXPECT_GE(level.rewardCoin, levelReward);
      EXPECT_GT(level.rewardCoin, 0);
      levelReward = level.rewardCoin;
    }
  }
  EXPECT_GT(seasonReward, content->seasons.front().rewardCoin) << "rewards rise over the game";
}

TEST_F(ShippedContent, TutorialsStandOnTheirLevels) {
  ASSERT_NE(content, nullptr);
  const auto& first = content->seasons.at(0).Levels;
  ASSERT_GE(first.size(), 5u);
  EXPECT_EQ(first[0].tutorialType, TutorialType::ShowAnswer);
  EXPECT_EQ(first[1].tutorialType, TutorialType::ShowHint);
  EXPECT_EQ(first[4].tutorialType, TutorialType::ShowExtraWordReward);
  for (int index : {0, 1, 4}) EXPECT_FALSE(first[static_cast<std::size_t>(index)].msgTutorial.empty());
}

TEST_F(ShippedContent, ExtraWordTutorialLevelHasAnExtraWordToFind) {
  ASSERT_NE(content, nullptr);
  const LevelDataClass& level = content->seasons.at(0).Levels.at(4);
  std::u16string wheel = level.WheelLetters();
  std::sort(wheel.begin(), wheel.end());
  bool found = false;
  // Every arrangement of three letters or more of a small wheel.
  do {
    for (std::size_t length = 3; length <= wheel.size() && !found; ++length) {
      const std::u16string word = wheel.substr(0, length);
      const bool answer = std::find(level.answers.begin(), level.answers.end(), word) != level.answers.end();
      found = !answer && content->extraWords.IsExtraWord(word);
    }
  } while (!found && std::next_permutation(wheel.begin(), wheel.end()));
  EXPECT_TRUE(found);
}

TEST_F(ShippedContent, ExtraWordsHoldAHundredThousandForms) {
  ASSERT_NE(content, nullptr);
  EXPECT_GE(content->extraWords.WordCount(), 100000u);
  for (const auto& season : content->seasons) {
    for (const auto& level : season.Levels) {
      for (const auto& answer : level.answers) {
        if (answer.size() >= 3) {
          EXPECT_TRUE(content->extraWords.IsExtraWord(answer)) << engine::Utf16ToUtf8(answer);
        }
      }
    }
  }
}

TEST_F(ShippedContent, SeasonsNameTheirArtwork) {
  ASSERT_NE(content, nullptr);
  for (const auto& season : content->seasons) {
    EXPECT_FALSE(season.name.empty());
    EXPECT_EQ(season.icon.name.rfind("seasons/", 0), 0u) << season.icon.name;
    EXPECT_EQ(season.Assets.deckSpr.name.rfind("seasons/", 0), 0u) << season.Assets.deckSpr.name;
    EXPECT_EQ(season.Assets.answerBGSpr.name.rfind("seasons/", 0), 0u) << season.Assets.answerBGSpr.name;
  }
}

}  // namespace
}  // namespace TavroWordGame

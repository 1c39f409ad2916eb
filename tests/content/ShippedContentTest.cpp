// The content the game ships: the board's rules and the game's own standard hold, and the game is
// built the way it promises (enough seasons and levels, wheels growing from three letters to seven,
// tutorials in place, extra words that people write).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "authoring/ContentWriter.h"
#include "authoring/EditorialChecker.h"
#include "authoring/WordReview.h"
#include "content/ContentChecker.h"
#include "content/ContentLoader.h"
#include "content/ContentStamp.h"
#include "content/StartupContent.h"
#include "engine/core/Utf.h"

namespace TavroWordGame {
namespace {

// The suite loads the content and the word review once and shares them through static pointers,
// because every test only reads them. A test that changed them would change what later tests see.
// A failed load leaves its pointer null, so each test asserts the pointers it uses before
// following them.
class ShippedContent : public testing::Test {
 protected:
  // ASSERT_TRUE returns from this function at the first failure. A failed content load therefore
  // leaves both pointers null, while a failed review load leaves content set and only review null.
  static void SetUpTestSuite() {
    auto loaded = ContentLoader::Load(std::filesystem::path(TAVRO_SOURCE_ASSETS) / "content");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().Describe();
    // The suite owns these raw pointers, and TearDownTestSuite deletes them.
    content = new GameContent(std::move(loaded.Value()));
    auto read = WordReview::Load(TAVRO_WORD_REVIEW);
    ASSERT_TRUE(read.Ok()) << read.Error().Describe();
    review = new WordReview(std::move(read.Value()));
  }
  // Deleting a null pointer does nothing, so this also works after a load that failed halfway.
  // Setting the pointers back to null matters when the suite is run again in one process: a load
  // that then fails must not leave a deleted object behind.
  static void TearDownTestSuite() {
    delete content;
    content = nullptr;
    delete review;
    review = nullptr;
  }
  static GameContent* content;
  static WordReview* review;
};

GameContent* ShippedContent::content = nullptr;
WordReview* ShippedContent::review = nullptr;

// Joins at most 20 descriptions, one per line, so that one broken rule hitting hundreds of levels
// stays readable. Callers print the full count beside it.
std::string FirstProblems(const std::vector<ContentProblem>& problems) {
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < 20; ++i) text += problems[i].Describe() + "\n";
  return text;
}

// The start skips the content rules for content that matches its stamp, so the stamp must be the
// one the tools wrote for this very content (tavro_content_checker --stamp writes it anew).
TEST_F(ShippedContent, ItsStampAndCompiledSeasonsAreTheOnesOfItsSeasonsJson) {
  const std::filesystem::path folder = std::filesystem::path(TAVRO_SOURCE_ASSETS) / "content";
  // Binary mode keeps the bytes as they are on disk; translated line ends would give the stamp
  // another text to compare.
  std::ifstream in(folder / ContentLoader::SeasonsFileName, std::ios::binary);
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(ContentStamp::Read(folder).Matches(ContentLoader::SeasonsFileName, json))
      << "run tavro_content_checker --stamp after changing the content";
  auto opened = StartupContent::Open(folder, true);
  ASSERT_TRUE(opened.Ok()) << opened.Error().Describe();
  EXPECT_TRUE(opened.Value().checked);
  ASSERT_NE(content, nullptr);
  // Both sides are written out as JSON and compared as text, so one comparison covers every field
  // the writer puts out, and a mismatch shows up in the test's output.
  EXPECT_EQ(ContentWriter::SeasonsToJson(opened.Value().content.seasons),
            ContentWriter::SeasonsToJson(content->seasons));
}

TEST_F(ShippedContent, PassesTheChecker) {
  ASSERT_NE(content, nullptr);
  const auto problems = ContentChecker().Check(*content);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first ones:\n" << FirstProblems(problems);
}

TEST_F(ShippedContent, KeepsTheGamesStandard) {
  ASSERT_NE(content, nullptr);
  ASSERT_NE(review, nullptr);
  const auto problems = EditorialChecker().Check(*content, *review);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first ones:\n" << FirstProblems(problems);
}

// The number of seasons is a lower bound, so new seasons may be added, but a season must have
// exactly 20 levels.
TEST_F(ShippedContent, HasFortyTwoSeasonsOfTwentyLevels) {
  ASSERT_NE(content, nullptr);
  EXPECT_GE(content->seasons.size(), 42u);
  for (const auto& season : content->seasons) EXPECT_EQ(season.Levels.size(), 20u) << "the level list has 20 buttons";
}

// The order runs through the whole game: previous is not reset at a new season, so a season's
// first wheel may not be smaller than the last wheel of the season before.
TEST_F(ShippedContent, WheelsGrowFromThreeLettersToSeven) {
  ASSERT_NE(content, nullptr);
  std::size_t previous = 0;
  std::set<std::size_t> sizes;
  for (const auto& season : content->seasons) {
    for (const auto& level : season.Levels) {
      const std::size_t size = level.WheelLetters().size();
      EXPECT_GE(size, previous) << "a wheel shrinks at level " << engine::Utf16ToUtf8(level.name);
      // Keeping the largest size so far, not just the last one, reports every wheel that is too
      // small. With sizes 4, 5, 4, 4 both later fours fail, not only the first.
      previous = std::max(previous, size);
      sizes.insert(size);
    }
  }
  // Equality of the sets asks for two things: no wheel outside three to seven letters, and at
  // least one wheel of each size between.
  EXPECT_EQ(sizes, (std::set<std::size_t>{3, 4, 5, 6, 7}));
}

TEST_F(ShippedContent, LevelsHaveThreeOrMoreAnswersOfTwoToSevenLetters) {
  ASSERT_NE(content, nullptr);
  // Seasons and levels are counted from zero in the messages, as in the content's own lists.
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
      // Sorting makes the order of the answers irrelevant: a level with answers A, B and one with
      // B, A give the same vector, so the set holds 1 entry for 2 levels and the test fails.
      std::sort(answers.begin(), answers.end());
      answerSets.insert(answers);
      ++levels;
    }
  }
  EXPECT_EQ(answerSets.size(), levels);
}

// Equal neighbouring rewards pass; only a drop fails. Like seasonReward, levelReward carries over
// from one season to the next, so the first level of a season pays no less than the last level
// before it.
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
  // After the loop seasonReward is the last season's bonus. It must be strictly above the first
  // one, since the checks in the loop would also accept a flat reward.
  EXPECT_GT(seasonReward, content->seasons.front().rewardCoin) << "rewards rise over the game";
}

TEST_F(ShippedContent, TutorialsStandOnTheirLevels) {
  ASSERT_NE(content, nullptr);
  const auto& first = content->seasons.at(0).Levels;
  // Guards the unchecked indexing below, which reaches up to index 4, the fifth level.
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
  // next_permutation visits every arrangement only when it starts from the sorted one; it returns
  // false once it wraps round to that order, which ends the loop.
  std::sort(wheel.begin(), wheel.end());
  bool found = false;
  // Every arrangement of three letters or more of a small wheel.
  do {
    // Testing the prefixes of each full arrangement covers the shorter words too, since any choice
    // of three letters in any order begins some arrangement. A wheel of 4 letters has at most 24
    // arrangements with 2 prefixes each, so at most 48 lookups.
    for (std::size_t length = 3; length <= wheel.size() && !found; ++length) {
      const std::u16string word = wheel.substr(0, length);
      // IsExtraWord accepts the levels' answers as well, as the last test of the word list below
      // requires, so an answer has to be ruled out here.
      const bool answer = std::find(level.answers.begin(), level.answers.end(), word) != level.answers.end();
      found = !answer && content->extraWords.IsExtraWord(word);
    }
  } while (!found && std::next_permutation(wheel.begin(), wheel.end()));
  EXPECT_TRUE(found);
}

TEST_F(ShippedContent, ExtraWordsAreWordsPeopleWrite) {
  ASSERT_NE(content, nullptr);
  ASSERT_NE(review, nullptr);
  for (const auto& entry : review->Entries()) {
    if (entry.word.size() < 3 || entry.word.size() > 7) continue;
    // The check works both ways: a reviewed word whose reason still leaves it a word must be
    // accepted, and one whose reason rules it out must be refused.
    EXPECT_EQ(content->extraWords.IsExtraWord(entry.word), WordReview::StillAWord(entry.reason))
        << engine::Utf16ToUtf8(entry.word) << " (" << WordReview::ReasonName(entry.reason) << ")";
  }
  // Everyday forms count, also an everyday word with the adjective or indefinite ی; forms no one
  // writes (that ی glued after a vowel letter among them), hamza-less misspellings and blocked
  // stems with a suffix do not.
  for (const char* word : {"بیا", "بگو", "باشه", "مسئول", "رأی", "کسی", "نجار", "تاک", "ایست", "نادر", "غارت", "فهمیدن",
                           "کوهان", "جاودانی"}) {
    EXPECT_TRUE(content->extraWords.IsExtraWord(engine::U16(word))) << word;
  }
  for (const char* word : {"غشت", "غشم", "تمش", "حبم", "جزوهید", "دوختهنم", "مسوول", "مسوولیت", "رای", "مومن", "توام",
                           "کسم", "کیرم", "کیویی", "بازدهیی"}) {
    EXPECT_FALSE(content->extraWords.IsExtraWord(engine::U16(word))) << word;
  }
  for (const auto& season : content->seasons) {
    for (const auto& level : season.Levels) {
      for (const auto& answer : level.answers) {
        // Levels may have answers of two letters, but the extra words are only tested from three
        // letters up, as with the review entries above.
        if (answer.size() >= 3) {
          EXPECT_TRUE(content->extraWords.IsExtraWord(answer)) << engine::Utf16ToUtf8(answer);
        }
      }
    }
  }
}

// Labels draw what they are given: a display form holds shaped letters only, no invisible
// character a label would show as a gap (the fill the lam-alef ligature leaves, a ZWNJ).
TEST_F(ShippedContent, DisplayTextsHoldNoInvisibleCharacters) {
  ASSERT_NE(content, nullptr);
  const auto check = [](const std::u16string& text) {
    for (char16_t c : text) {
      EXPECT_TRUE(c != u'\uFEFF' && c != u'\u200C' && c != u'\u200D') << engine::Utf16ToUtf8(text);
    }
  };
  // The two names compared below are stored in drawing order, left to right, so a word's last
  // letter comes first: the first name begins with its closing noon and ends with its opening reh.
  for (const auto& season : content->seasons) {
    check(season.name);
    for (const auto& level : season.Levels) check(level.msgTutorial);
  }
  // رنگین‌کمان: the ZWNJ leaves noon in its final form and keheh in its initial one, no space.
  EXPECT_EQ(content->seasons.at(4).name, u"\uFEE5\uFE8E\uFEE4\uFB90\uFEE6\uFBFF\uFB95\uFEE7\uFEAD");
  // دشت لاله: lam-alef as one ligature and nothing after it.
  EXPECT_EQ(content->seasons.at(14).name, u"\uFEEA\uFEDF\uFEFB \uFE96\uFEB7\uFEA9");
}

TEST_F(ShippedContent, TheExtraWordTutorialSaysHowManyExtraWordsEarnTheReward) {
  ASSERT_NE(content, nullptr);
  std::ifstream in(std::filesystem::path(TAVRO_SOURCE_ASSETS) / "Managers" / "DatabaseManager.json");
  // With exceptions turned off, a missing or malformed file gives a discarded value, which the
  // next line turns into a plain test failure.
  const nlohmann::json database = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(database.is_discarded());
  // Stays 0 if no component holds SeasonsData, and the assertion after the loop then stops the
  // test.
  int32_t count = 0;
  for (const auto& component : database.at("components")) {
    if (component.contains("SeasonsData")) count = component["SeasonsData"]["ExtraWordReward"]["Steps"][0]["count"];
  }
  ASSERT_GT(count, 0);
  std::u16string digits;
  // Persian digits follow one another from U+06F0, so adding the digit's value gives its
  // character: a count of 10 becomes U+06F1 U+06F0. Numbers read left to right in Persian too, so
  // the digits keep their order.
  for (char c : std::to_string(count)) digits.push_back(static_cast<char16_t>(u'\u06F0' + (c - '0')));
  const std::u16string& message = content->seasons.at(0).Levels.at(4).msgTutorial;
  EXPECT_NE(message.find(digits), std::u16string::npos) << engine::Utf16ToUtf8(message);
}

TEST_F(ShippedContent, SeasonsNameTheirArtwork) {
  ASSERT_NE(content, nullptr);
  for (const auto& season : content->seasons) {
    EXPECT_FALSE(season.name.empty());
    // rfind with position 0 can match only at the very start, so this is a test for the prefix; an
    // empty name fails it.
    EXPECT_EQ(season.icon.name.rfind("seasons/", 0), 0u) << season.icon.name;
    EXPECT_EQ(season.Assets.deckSpr.name.rfind("seasons/", 0), 0u) << season.Assets.deckSpr.name;
    EXPECT_EQ(season.Assets.answerBGSpr.name.rfind("seasons/", 0), 0u) << season.Assets.answerBGSpr.name;
  }
}

}  // namespace
}  // namespace TavroWordGame

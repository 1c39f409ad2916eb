/*
 * Runs small fixture folders, single JSON texts and the shipped seasons file through the content
 * loader and checks what comes out. Good input has to yield the expected records, with defaults
 * where fields are left out and packs in file-name order. Bad input has to yield an error that
 * gives the file, the entry and the reason, and most of those tests also look for it in the log,
 * so the log capture is opened before the call. The last tests send records through ContentWriter
 * and back, which ties the written format to the one that is read. The tests share only the
 * fixture path, so each can run alone.
 */
#include "content/ContentLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "authoring/ContentWriter.h"
#include "engine/base/Log.h"
#include "support/TempFolder.h"

namespace TavroWordGame {
namespace {

// Holds one subfolder per situation. A test names the subfolder it needs, or one that does not
// exist when absence is the point.
const std::filesystem::path kFixtures = std::filesystem::path(TAVRO_TEST_FIXTURES) / "content";

TEST(ContentLoader, ReadsEveryFieldOfSeasonsAndLevels) {
  const auto content = ContentLoader::Load(kFixtures / "small");
  // Value() is used only after this check. ASSERT ends the test on failure and prints the
  // described error.
  ASSERT_TRUE(content.Ok()) << content.Error().Describe();
  const auto& seasons = content.Value().seasons;
  ASSERT_EQ(seasons.size(), 2u);

  const SeasonGameClass& first = seasons[0];
  // The fixture stores this name as already shaped letters in display order. The loader has to
  // hand the text over unchanged, neither reordered nor turned into plain letters; the same goes
  // for msgTutorial below.
  EXPECT_EQ(first.name, u"ﺭﺎﻬﺑ");
  EXPECT_EQ(first.icon.name, "seasons/01_icon");
  EXPECT_EQ(first.rewardCoin, 120);
  EXPECT_EQ(first.Assets.deckSpr.name, "seasons/01_deck");
  EXPECT_EQ(first.Assets.answerBGSpr.name, "seasons/01_answer_bg");
  ASSERT_EQ(first.Levels.size(), 2u);
  const LevelDataClass& level = first.Levels[0];
  EXPECT_EQ(level.name, u"۱");
  EXPECT_EQ(level.rewardCoin, 10);
  EXPECT_EQ(level.answers, (std::vector<std::u16string>{u"آب", u"باد", u"آباد"}));
  EXPECT_EQ(level.duplicateWords, u"ا");
  EXPECT_EQ(level.tutorialType, TutorialType::ShowAnswer);
  EXPECT_EQ(level.msgTutorial, u"ﻥﮏﺑ ﻞﺻﻭ");
  // The expected letters follow from the answers: آب gives آ and ب, باد adds ا and د, and آباد
  // adds nothing new. The ا of duplicateWords then comes at the end, which makes آبادا.
  EXPECT_EQ(level.WheelLetters(), u"آبادا");
}

TEST(ContentLoader, MissingFieldsKeepTheRecordDefaults) {
  const auto content = ContentLoader::Load(kFixtures / "small");
  ASSERT_TRUE(content.Ok()) << content.Error().Describe();
  const SeasonGameClass& second = content.Value().seasons[1];
  // The two rewards have different defaults: 100 for a season and 0 for a level. Changing either
  // default changes what a file that omits the field means.
  EXPECT_EQ(second.rewardCoin, 100);
  EXPECT_TRUE(second.icon.IsEmpty());
  EXPECT_TRUE(second.Assets.deckSpr.IsEmpty());
  const LevelDataClass& level = second.Levels[0];
  EXPECT_EQ(level.name, u"");
  EXPECT_EQ(level.rewardCoin, 0);
  EXPECT_EQ(level.duplicateWords, u"");
  EXPECT_EQ(level.tutorialType, TutorialType::Nothing);
  EXPECT_EQ(level.msgTutorial, u"");
}

TEST(ContentLoader, ReadsPacksInFileNameOrderAsPlainLines) {
  const auto content = ContentLoader::Load(kFixtures / "small");
  ASSERT_TRUE(content.Ok()) << content.Error().Describe();
  // The names run parallel to PackWords() below: index 0 is 01-first.txt in both. The number at
  // the start of a file name therefore decides the pack order.
  EXPECT_EQ(content.Value().packFiles, (std::vector<std::string>{"01-first.txt", "02-last.txt"}));
  const auto& packs = content.Value().extraWords.PackWords();
  ASSERT_EQ(packs.size(), 2u);
  // The byte-order mark, the carriage returns and the blank line are not words.
  EXPECT_EQ(packs[0].words, (WordList{u"کتاب", u"دریا", u"باران"}));
  EXPECT_EQ(packs[1].words, (WordList{u"کوهستان", u"یکی"}));
  // The last word of the last pack, so the lookup has to cover more than the first file.
  EXPECT_TRUE(content.Value().extraWords.IsExtraWord(u"یکی"));
}

TEST(ContentLoader, MalformedPackNamesFileAndLine) {
  engine::LogCapture log;
  const auto content = ContentLoader::Load(kFixtures / "bad_pack");
  // One bad pack fails the whole load; the content is not returned with that pack left out.
  ASSERT_FALSE(content.Ok());
  EXPECT_EQ(content.Error().file, (kFixtures / "bad_pack" / "extra_words" / "01.txt").string());
  // Lines are counted from 1, as an editor shows them.
  EXPECT_EQ(content.Error().entry, "line 3");
  EXPECT_TRUE(log.Contains("01.txt: line 3: is not valid UTF-8 text")) << log.Lines().size();
}

TEST(ContentLoader, MissingFolderIsAnErrorNotACrash) {
  engine::LogCapture log;
  const auto content = ContentLoader::Load(kFixtures / "no_such_folder");
  ASSERT_FALSE(content.Ok());
  // Only the folder name is looked for, so the test does not depend on which path below it the
  // loader reports.
  EXPECT_NE(content.Error().file.find("no_such_folder"), std::string::npos);
  EXPECT_EQ(content.Error().message, "does not exist");
  EXPECT_TRUE(log.Contains("no_such_folder"));
}

TEST(ContentLoader, AFolderInPlaceOfTheSeasonsFileIsNamedNotReadAsAFile) {
  TempFolder folder;
  // Something with the right name exists here, so a test for mere existence would let it through.
  // There is no extra_words folder either, yet the error has to be about seasons.json, which means
  // the seasons are checked first.
  std::filesystem::create_directories(folder.Path() / "seasons.json");
  engine::LogCapture log;
  const auto content = ContentLoader::Load(folder.Path());
  ASSERT_FALSE(content.Ok());
  EXPECT_EQ(content.Error().message, "is a folder, not a file");
  EXPECT_TRUE(log.Contains((folder.Path() / "seasons.json").string() + ": is a folder, not a file"))
      << (log.Lines().empty() ? "" : log.Lines()[0]);
}

TEST(ContentLoader, MissingPackFolderIsAnError) {
  engine::LogCapture log;
  // Calls the pack loader directly, so no seasons file is involved. The parent folder exists and
  // only the last part of the path is absent.
  const auto words = ContentLoader::LoadExtraWords(kFixtures / "small" / "nothing_here");
  ASSERT_FALSE(words.Ok());
  EXPECT_EQ(words.Error().message, "is not a folder of extra-word packs");
}

struct BadSeasonsCase {
  const char* name;
  std::string json;
  // The path to the offending value, with indexes from 0: Seasons[0].Levels[1].rewardCoin is the
  // second level of the first season. It is empty when the root itself is wrong, and it is
  // compared in full.
  std::string entry;
  std::string message;  // a fragment of it
};

class BadSeasons : public testing::TestWithParam<BadSeasonsCase> {};

TEST_P(BadSeasons, NameTheFileAndTheEntryInTheLog) {
  engine::LogCapture log;
  // The second argument is only the name used in errors; the text is passed in and no fixture.json
  // has to exist.
  const auto seasons = ContentLoader::ParseSeasons(GetParam().json, "fixture.json");
  ASSERT_FALSE(seasons.Ok());
  const ContentError& error = seasons.Error();
  EXPECT_EQ(error.file, "fixture.json");
  EXPECT_EQ(error.entry, GetParam().entry);
  // Matched as a fragment, so the wording around it may change without touching the cases.
  EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
  // The log has to hold the same description the caller gets, so the two cannot drift apart.
  EXPECT_TRUE(log.Contains(error.Describe()));
}

// Relies on adjacent string literals being joined at compile time, so the argument must itself be
// a literal. The text {"name": "1"} becomes the only level of a season named s; two objects
// separated by a comma make two levels.
#define LEVEL_IN_SEASON(level) R"({"Seasons": [{"name": "s", "Levels": [)" level "]}]}"

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSeasons,
    testing::Values(
        BadSeasonsCase{"NotJson", R"({"Seasons": [)", "Seasons[0]", "is not valid JSON"},
        BadSeasonsCase{"BrokenAfterAnEntry", "{\"Seasons\": [{\"name\": \"s\", \"Levels\": []},\n  {\"name\" \"t\"}]}",
                       "Seasons[1].name", "parse error at line 2, column 13"},
        BadSeasonsCase{"InvalidUtf8", "{\"Seasons\": [{\"name\": \"\xD8\", \"Levels\": []}]}", "Seasons[0].name",
                       "is not valid JSON"},
        BadSeasonsCase{"NumberTooLargeForADouble", R"({"Seasons": [{"name": "s", "rewardCoin": 1e999, "Levels": []}]})",
                       "Seasons[0].rewardCoin", "number overflow parsing '1e999' (at line 1, column 46)"},
        BadSeasonsCase{"NumberTooLargeInALevel",
                       LEVEL_IN_SEASON(R"({"answers": ["ab"]}, {"answers": ["ab"], "rewardCoin": -1e400})"),
                       "Seasons[0].Levels[1].rewardCoin", "number overflow"},
        BadSeasonsCase{"RootIsArray", "[]", "", "must be an object"},
        BadSeasonsCase{"NoSeasonsField", "{}", "Seasons", "is missing"},
        BadSeasonsCase{"SeasonsNotArray", R"({"Seasons": {}})", "Seasons", "must be an array"},
        BadSeasonsCase{"SeasonNotObject", R"({"Seasons": [3]})", "Seasons[0]", "must be an object"},
        BadSeasonsCase{"SeasonWithoutName", R"({"Seasons": [{"Levels": []}]})", "Seasons[0].name", "is missing"},
        BadSeasonsCase{"SeasonWithoutLevels", R"({"Seasons": [{"name": "s"}]})", "Seasons[0].Levels", "is missing"},
        BadSeasonsCase{"UnknownSeasonField", R"({"Seasons": [{"name": "s", "Levels": [], "colour": 1}]})",
                       "Seasons[0].colour", "unknown field"},
        BadSeasonsCase{"UnsafeSprite", R"({"Seasons": [{"name": "s", "icon": "../../etc/x", "Levels": []}]})",
                       "Seasons[0].icon", "relative asset name"},
        BadSeasonsCase{"AbsoluteSprite",
                       R"({"Seasons": [{"name": "s", "Assets": {"deckSpr": "/tmp/x"}, "Levels": []}]})",
                       "Seasons[0].Assets.deckSpr", "relative asset name"},
        BadSeasonsCase{"UnknownAssetsField", R"({"Seasons": [{"name": "s", "Assets": {"deck": "a"}, "Levels": []}]})",
                       "Seasons[0].Assets.deck", "unknown field"},
        BadSeasonsCase{"LevelWithoutAnswers", LEVEL_IN_SEASON(R"({"name": "1"})"), "Seasons[0].Levels[0].answers",
                       "is missing"},
        BadSeasonsCase{"AnswersNotArray", LEVEL_IN_SEASON(R"({"answers": "ab"})"), "Seasons[0].Levels[0].answers",
                       "must be an array"},
        BadSeasonsCase{"AnswerNotString", LEVEL_IN_SEASON(R"({"answers": ["ab", 2]})"),
                       "Seasons[0].Levels[0].answers[1]", "must be a string"},
        BadSeasonsCase{"RewardNotWhole", LEVEL_IN_SEASON(R"({"answers": ["ab"], "rewardCoin": 2.5})"),
                       "Seasons[0].Levels[0].rewardCoin", "whole number"},
        BadSeasonsCase{"RewardTooBig", LEVEL_IN_SEASON(R"({"answers": ["ab"], "rewardCoin": 3000000000})"),
                       "Seasons[0].Levels[0].rewardCoin", "out of range"},
        BadSeasonsCase{"RewardBeyondASignedInteger",
                       LEVEL_IN_SEASON(R"({"answers": ["ab"], "rewardCoin": 18446744073709551615})"),
                       "Seasons[0].Levels[0].rewardCoin", "out of range"},
        BadSeasonsCase{"TutorialKindUnknown", LEVEL_IN_SEASON(R"({"answers": ["ab"], "tutorialType": 4})"),
                       "Seasons[0].Levels[0].tutorialType", "not a tutorial kind"},
        BadSeasonsCase{"MessageNotString", LEVEL_IN_SEASON(R"({"answers": ["ab"], "msgTutorial": null})"),
                       "Seasons[0].Levels[0].msgTutorial", "must be a string"},
        BadSeasonsCase{"UnknownLevelField", LEVEL_IN_SEASON(R"({"answers": ["ab"]}, {"answer": ["ab"]})"),
                       "Seasons[0].Levels[1].answer", "unknown field"}),
    [](const testing::TestParamInfo<BadSeasonsCase>& testCase) { return std::string(testCase.param.name); });

#undef LEVEL_IN_SEASON

TEST(ContentLoader, WrittenSeasonsReadBackTheSame) {
  const auto loaded = ContentLoader::Load(kFixtures / "small");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().Describe();
  const auto& seasons = loaded.Value().seasons;
  // Goes through text in memory, with "written" as the name for errors. What the fixture left out
  // has to come back equal to its default, whether or not the writer puts it in the text.
  const auto again = ContentLoader::ParseSeasons(ContentWriter::SeasonsToJson(seasons), "written");
  ASSERT_TRUE(again.Ok()) << again.Error().Describe();
  // Equal sizes are asserted before indexing, here and again for the levels, so a lost entry ends
  // the test instead of reading past the end.
  ASSERT_EQ(again.Value().size(), seasons.size());
  for (std::size_t s = 0; s < seasons.size(); ++s) {
    const auto& a = seasons[s];
    const auto& b = again.Value()[s];
    // Fields are compared one by one, so a field added to these records needs its own line here or
    // its loss in writing goes unnoticed.
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.icon, b.icon);
    EXPECT_EQ(a.rewardCoin, b.rewardCoin);
    EXPECT_EQ(a.Assets.deckSpr, b.Assets.deckSpr);
    EXPECT_EQ(a.Assets.answerBGSpr, b.Assets.answerBGSpr);
    ASSERT_EQ(a.Levels.size(), b.Levels.size());
    for (std::size_t l = 0; l < a.Levels.size(); ++l) {
      EXPECT_EQ(a.Levels[l].name, b.Levels[l].name);
      EXPECT_EQ(a.Levels[l].rewardCoin, b.Levels[l].rewardCoin);
      EXPECT_EQ(a.Levels[l].answers, b.Levels[l].answers);
      EXPECT_EQ(a.Levels[l].duplicateWords, b.Levels[l].duplicateWords);
      EXPECT_EQ(a.Levels[l].tutorialType, b.Levels[l].tutorialType);
      EXPECT_EQ(a.Levels[l].msgTutorial, b.Levels[l].msgTutorial);
    }
  }
}

// The content tools write seasons.json with ContentWriter: what the game reads is what they wrote.
TEST(ContentLoader, ShippedSeasonsWriteBackByteForByte) {
  const std::filesystem::path file =
      std::filesystem::path(TAVRO_SOURCE_ASSETS) / "content" / ContentLoader::SeasonsFileName;
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. A file that cannot be opened gives an empty string, which then fails to parse.
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto seasons = ContentLoader::ParseSeasons(shipped, file.string());
  ASSERT_TRUE(seasons.Ok()) << seasons.Error().Describe();
  const std::string written = ContentWriter::SeasonsToJson(seasons.Value());
  // The form with both end iterators stops at the end of the shorter text. If the written text is
  // just the shipped one cut short, the position reported is the written length.
  const auto differ = std::mismatch(written.begin(), written.end(), shipped.begin(), shipped.end());
  EXPECT_TRUE(written == shipped) << "first difference at byte " << (differ.first - written.begin()) << " of "
                                  << shipped.size();
}

TEST(ContentLoader, WrittenPackReadsBackTheSame) {
  // The outer braces build the pack and the inner ones its word list.
  const ExtraWordDatabase::PackWordClass pack{{u"کتاب", u"کوهستان", u"یکی"}};
  const auto again = ContentLoader::ParsePack(ContentWriter::PackToText(pack), "written");
  ASSERT_TRUE(again.Ok()) << again.Error().Describe();
  EXPECT_EQ(again.Value().words, pack.words);
}

}  // namespace
}  // namespace TavroWordGame

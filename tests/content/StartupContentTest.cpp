/*
 * Checks how the game's content is opened at start, from the compiled seasons and the stamp down
 * to the parsed JSON they stand for. The first tests take the compiled form and the stamp alone:
 * what is written must read back whole, and damaged or foreign input must be refused. The
 * StampedFolder tests then open a prepared copy of the small fixture, as it is or after an edit or
 * a removal. They look at two results, the seasons returned and whether they count as checked.
 * Seasons are compared through their JSON text.
 */
#include "content/StartupContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "authoring/ContentWriter.h"
#include "content/CompiledSeasons.h"
#include "content/ContentLoader.h"
#include "content/ContentStamp.h"
#include "engine/base/Log.h"
#include "support/TempFolder.h"

namespace TavroWordGame {
namespace {

namespace fs = std::filesystem;
const fs::path kShipped = fs::path(TAVRO_SOURCE_ASSETS) / "content";
const fs::path kSmall = fs::path(TAVRO_TEST_FIXTURES) / "content" / "small";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every field of every record, as the content writer puts them.
std::string AllFields(const std::vector<SeasonGameClass>& seasons) { return ContentWriter::SeasonsToJson(seasons); }

// A failed parse records a failure and returns an empty list, so a caller that needs seasons has
// to check for that itself.
std::vector<SeasonGameClass> ParsedSeasons(const fs::path& folder) {
  auto parsed = ContentLoader::LoadSeasons(folder / ContentLoader::SeasonsFileName);
  EXPECT_TRUE(parsed.Ok()) << parsed.Error().Describe();
  return parsed.Ok() ? parsed.Value() : std::vector<SeasonGameClass>{};
}

// A copy of the small fixture, compiled and stamped as the content tools leave it.
class StampedFolder : public testing::Test {
 protected:
  // Stamping comes after copying because it works on the files in the folder. Each test gets its
  // own fixture object and so its own copy, which it may edit or delete without touching the
  // shared fixture.
  void SetUp() override {
    fs::copy(kSmall, folder_.Path(), fs::copy_options::recursive);
    std::string error;
    ASSERT_TRUE(ContentStamp::StampCheckedContent(folder_.Path(), error)) << error;
  }
  fs::path SeasonsFile() const { return folder_.Path() / ContentLoader::SeasonsFileName; }

  TempFolder folder_;
};

TEST(CompiledSeasons, HoldsEveryFieldOfTheSeasonsItWasCompiledFrom) {
  for (const fs::path& folder : {kSmall, kShipped}) {
    const std::vector<SeasonGameClass> parsed = ParsedSeasons(folder);
    ASSERT_FALSE(parsed.empty()) << folder;
    // Read must be given the same source number as Compile; the next test shows that 43 in place
    // of 42 is refused.
    const std::vector<uint8_t> bytes = CompiledSeasons::Compile(parsed, 42);
    std::string why;
    const auto read = CompiledSeasons::Read(bytes, 42, why);
    ASSERT_TRUE(read.has_value()) << folder << ": " << why;
    EXPECT_EQ(AllFields(*read), AllFields(parsed)) << folder;
  }
}

TEST(CompiledSeasons, RefusesBytesThatAreNotWhollyItsOwnWithAReason) {
  const std::vector<uint8_t> good = CompiledSeasons::Compile(ParsedSeasons(kSmall), 42);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint64_t source;
    const char* reasonHas;
  };
  std::vector<Case> cases = {
      {"empty", {}, 42, "not a compiled seasons file"},
      {"another source", good, 43, "another seasons.json"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 5), 42, "damaged"},
      {"one byte changed", good, 42, "damaged"},
      {"another version", good, 42, "format version 2"},
  };
  // Changing one bit keeps the length the same, so this case differs from the one cut short. These
  // indexes follow the order of the list above; a case inserted before them would shift the edits
  // to the wrong entries.
  cases[3].bytes[good.size() / 2] ^= 0x40;
  // The altered version must be named as the reason, not reported as damage, although a byte has
  // changed here too.
  cases[4].bytes[4] = 2;
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(CompiledSeasons::Read(c.bytes, c.source, why).has_value()) << c.what;
    EXPECT_NE(why.find(c.reasonHas), std::string::npos) << c.what << ": " << why;
  }
  // Every shorter run of records, past the checksum that would refuse it first: never a crash.
  const std::span<const uint8_t> records = std::span(good).subspan(CompiledSeasons::HeaderSize);
  std::string whole;
  // The complete records must read well first; otherwise the refusals below would prove nothing
  // about the cut.
  ASSERT_TRUE(CompiledSeasons::ReadRecords(records, whole).has_value()) << whole;
  // Steps of 7 try the lengths 0, 7, 14 and so on, always short of the whole.
  for (std::size_t size = 0; size < records.size(); size += 7) {
    std::string why;
    EXPECT_FALSE(CompiledSeasons::ReadRecords(records.first(size), why).has_value()) << size;
  }
}

TEST(ContentStamp, ReadsBackWhatItWritesAndRefusesOtherText) {
  ContentStamp stamp;
  stamp.Set("seasons.json", 0x0123456789abcdef);
  stamp.Set("other.txt", 7);
  EXPECT_EQ(ContentStamp::Parse(stamp.Text()), stamp);
  for (const char* bad : {"seasons.json\n", "seasons.json xyz\n", " 12\n", "seasons.json 1 2x\n"})
    EXPECT_FALSE(ContentStamp::Parse(bad).has_value()) << bad;
  // Compares two truth values, so it holds whatever the checksum of the empty text is: Matches may
  // say yes only if that checksum equals the stored 7.
  EXPECT_TRUE(stamp.Matches("other.txt", "") == (ContentStamp::Checksum("other.txt", "") == 7));
  EXPECT_FALSE(stamp.Matches("missing.json", ""));
}

TEST_F(StampedFolder, ContentAsTheToolsCheckedItIsReadCompiledAndCountsAsChecked) {
  engine::LogCapture log;
  auto opened = StartupContent::Open(folder_.Path(), true);
  ASSERT_TRUE(opened.Ok()) << opened.Error().Describe();
  EXPECT_TRUE(opened.Value().checked);
  EXPECT_EQ(AllFields(opened.Value().content.seasons), AllFields(ParsedSeasons(kSmall)));
  // Only agreement with the plainly loaded content is asked for, whether or not the word counts.
  EXPECT_TRUE(opened.Value().content.extraWords.IsExtraWord(u"باد") ==
              ContentLoader::Load(kSmall).Value().extraWords.IsExtraWord(u"باد"));
  // The message is evaluated only when the check fails, and then there is a first line to show.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  // Content the player pointed the game at is never taken as checked.
  EXPECT_FALSE(StartupContent::Open(folder_.Path(), false).Value().checked);
}

TEST_F(StampedFolder, EditedSeasonsAreReadFromTheJsonAndCountAsUnchecked) {
  std::string json = ReadText(SeasonsFile());
  // The first 120 in the file is the first season's coin reward, as the check for 130 below relies
  // on.
  const std::size_t coins = json.find("120");
  ASSERT_NE(coins, std::string::npos);
  json.replace(coins, 3, "130");
  // The temporary stream closes at the end of this statement, so the edit is on disk before the
  // content is opened.
  std::ofstream(SeasonsFile(), std::ios::binary | std::ios::trunc) << json;

  engine::LogCapture log;
  auto opened = StartupContent::Open(folder_.Path(), true);
  ASSERT_TRUE(opened.Ok()) << opened.Error().Describe();
  EXPECT_FALSE(opened.Value().checked);
  EXPECT_EQ(opened.Value().content.seasons.front().rewardCoin, 130);
  EXPECT_TRUE(log.Contains("compiled from another seasons.json"));
}

TEST_F(StampedFolder, WithoutItsCompiledFormOrStampTheContentIsParsedAndUnchecked) {
  // The removals add up, so the order counts: the first round lacks only the compiled seasons, the
  // second lacks the stamp as well.
  for (const std::string_view file : {CompiledSeasons::FileName, ContentStamp::FileName}) {
    fs::remove(folder_.Path() / file);
    auto opened = StartupContent::Open(folder_.Path(), true);
    ASSERT_TRUE(opened.Ok()) << opened.Error().Describe();
    // Without the compiled form the content still counts as checked, since the stamp still matches
    // the JSON; once the stamp is gone too, it does not.
    EXPECT_EQ(opened.Value().checked, file == CompiledSeasons::FileName) << file;
    EXPECT_EQ(AllFields(opened.Value().content.seasons), AllFields(ParsedSeasons(kSmall)));
  }
}

}  // namespace
}  // namespace TavroWordGame

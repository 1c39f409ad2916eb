/*
 * Records design events and reads back both the list in memory and the JSON lines file in the data
 * folder. The tests cover the form of a record, appending after a reset, a change of data folder,
 * a record left incomplete, and files that cannot be created or written. In the failing cases they
 * also count or search the log lines, since a lasting problem is to be reported once and not for
 * each event.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "support/FreshProcessTest.h"

using namespace engine;

namespace {

class AnalyticsTest : public FreshProcessTest {
 protected:
  // A missing file gives an empty list. A line that is not whole JSON makes parse throw, which
  // fails the test.
  static std::vector<nlohmann::json> FileLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

}  // namespace

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDataFolderAndKeptInMemory) {
  Analytics::Initialize();
  EXPECT_TRUE(Analytics::IsInitialized());
  Analytics::RecordDesignEvent("ClickedOn:Map:OpenSeason_3");
  Analytics::RecordDesignEvent("ClickedOn:Game:Hint");

  ASSERT_EQ(Analytics::Events().size(), 2u);
  EXPECT_EQ(Analytics::Events()[0].name, "ClickedOn:Map:OpenSeason_3");
  EXPECT_EQ(Analytics::Events()[1].name, "ClickedOn:Game:Hint");
  EXPECT_EQ(Analytics::FilePath(), Folder() / "data" / "analytics.jsonl");
  const auto lines = FileLines(Analytics::FilePath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "ClickedOn:Map:OpenSeason_3");
  const std::string time = lines[1]["time"];
  // 10 characters of date, the T, 12 of time with milliseconds and the Z make 24.
  EXPECT_EQ(time.size(), 24u) << time;  // 2024-01-31T12:00:00.000Z
  EXPECT_EQ(time.back(), 'Z');
  EXPECT_EQ(time, Analytics::Events()[1].time);
}

TEST_F(AnalyticsTest, EventsAreAppendedAcrossRunsAndFollowTheDataFolder) {
  Analytics::RecordDesignEvent("first");
  // The file outlives the reset, so the next event becomes its second line.
  Analytics::Reset();  // as a new run
  Analytics::RecordDesignEvent("second");
  EXPECT_EQ(FileLines(Analytics::FilePath()).size(), 2u);

  Paths::SetDataDir(Folder() / "elsewhere");
  Analytics::RecordDesignEvent("third");
  EXPECT_EQ(FileLines(Folder() / "elsewhere" / "analytics.jsonl").size(), 1u);
}

TEST_F(AnalyticsTest, ARecordCutOffByAnEarlierRunIsNotJoinedByTheNextOne) {
  Paths::EnsureDir(Analytics::FilePath().parent_path());
  // The last record has no newline. Appending straight after it would join the two and leave two
  // lines, not three.
  std::ofstream(Analytics::FilePath(), std::ios::binary) << "{\"name\":\"whole\"}\n{\"name\":\"cut of";
  Analytics::RecordDesignEvent("next");
  std::ifstream in(Analytics::FilePath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "{\"name\":\"cut of");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "next");
}

TEST_F(AnalyticsTest, AFolderThatCannotHoldTheFileKeepsTheEventsForTheRun) {
  // A regular file stands where a parent folder is needed, so the folder below it cannot be
  // created, whatever the user's permissions.
  std::ofstream(Folder() / "file") << "not a folder";
  Paths::SetDataDir(Folder() / "file" / "below");
  LogCapture log;
  Analytics::Initialize();
  Analytics::RecordDesignEvent("kept");
  Analytics::RecordDesignEvent("kept too");
  EXPECT_EQ(Analytics::Events().size(), 2u);
  int warnings = 0;
  // The comparison adds 1 for each matching line; two events that could not be written must give
  // one warning.
  for (const auto& line : log.Lines()) warnings += line.find("the events wait") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// A write that fails (a full disk, /dev/full here) loses nothing: the events wait and go into the
// file, in order, as soon as it takes writes again.
TEST_F(AnalyticsTest, AfterAFailedWriteTheWaitingEventsAreWrittenOnceTheFileCanBe) {
  std::filesystem::create_directories(Analytics::FilePath().parent_path());
  // The device opens normally but fails writes with "no space left", so the failure comes at the
  // write and not at the opening.
  std::filesystem::create_symlink("/dev/full", Analytics::FilePath());
  LogCapture log;
  Analytics::Initialize();
  Analytics::RecordDesignEvent("ClickedOn:Game:Hint");
  Analytics::RecordDesignEvent("ClickedOn:Game:Shop");
  EXPECT_EQ(log.Lines().size(), 1u) << "logged once";
  EXPECT_TRUE(log.Contains("cannot write"));

  // This removes the link, not the device; the next event can then create a regular file and write
  // the two waiting ones ahead of itself.
  std::filesystem::remove(Analytics::FilePath());  // room again
  Analytics::RecordDesignEvent("ClickedOn:Shop:Item_coins_500");
  const auto lines = FileLines(Analytics::FilePath());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "ClickedOn:Game:Hint");
  EXPECT_EQ(lines[1]["name"], "ClickedOn:Game:Shop");
  EXPECT_EQ(lines[2]["name"], "ClickedOn:Shop:Item_coins_500");
  EXPECT_TRUE(log.Contains("written again"));
}

/*
 * Runs the built game as a separate process and checks its autoplay from outside, by exit status,
 * standard output and the event log it leaves in its data folder. Expected lines take their answer
 * counts from the season content in the source assets, while the coin totals are fixed numbers.
 * The runs of the first test share one temporary data folder and their order matters, since the
 * second must continue where the first stopped.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "support/TempFolder.h"

namespace {

using TavroWordGame::ContentLoader;

// What the autoplay prints for a level of the first season: its answers come from the shipped content.
std::string LevelLine(std::size_t level, int coins) {
  const auto seasons = ContentLoader::LoadSeasons(std::filesystem::path(TAVRO_SOURCE_ASSETS) / "content" /
                                                  ContentLoader::SeasonsFileName);
  // Content that fails to load counts as 0 answers, so the comparison of lines reports it.
  const std::size_t answers = seasons.Ok() ? seasons.Value().at(0).Levels.at(level).answers.size() : 0;
  return "season 0, level " + std::to_string(level) + ": " + std::to_string(answers) + " answers, " +
         std::to_string(coins) + " coins";
}

// Runs the real binary headless; returns its exit status and what it printed on its standard output.
int RunTavro(const std::string& arguments, std::string& output) {
  const std::string command = std::string(TAVRO_BINARY) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  output.clear();
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  // A process ended by a signal gives -1, like a failed popen, so neither passes for an expected 0
  // or 2.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AutoPlayBinary, PlaysLevelsAndKeepsTheProgressInTheDataFolder) {
  TempFolder folder;
  const std::string data = " --data-dir " + (folder.Path() / "data").string();
  std::string output;
  ASSERT_EQ(RunTavro("--headless --autoplay 2" + data, output), 0) << output;
  EXPECT_EQ(Lines(output), (std::vector<std::string>{LevelLine(0, 210), LevelLine(1, 195)}))
      << "the second level's tutorial buys a hint of 25 coins";

  ASSERT_EQ(RunTavro("--headless --autoplay 1" + data, output), 0) << output;
  // Level 2 with 205 coins shows that stored progress was read: 195 kept plus 10, not level 0
  // again.
  EXPECT_EQ(Lines(output), std::vector<std::string>{LevelLine(2, 205)});

  // Each run starts on the main menu and goes through the map to the level list.
  std::ifstream events(folder.Path() / "data" / "analytics.jsonl");
  // Only the matched prefix is kept, so OpenLevel_0 and OpenLevel_1 compare alike.
  std::vector<std::string> clicks;
  for (std::string line; std::getline(events, line);)
    for (const char* event : {"ClickedOn:MainMenu:Play", "ClickedOn:Map:OpenSeason_0", "ClickedOn:SelectLevel:"})
      if (line.find(event) != std::string::npos) clicks.push_back(event);
  // Four clicks from the first run, whose second level is picked without another Play, then three
  // from the second run, appended to the same log.
  EXPECT_EQ(clicks,
            (std::vector<std::string>{"ClickedOn:MainMenu:Play", "ClickedOn:Map:OpenSeason_0",
                                      "ClickedOn:SelectLevel:", "ClickedOn:SelectLevel:", "ClickedOn:MainMenu:Play",
                                      "ClickedOn:Map:OpenSeason_0", "ClickedOn:SelectLevel:"}));
}

TEST(AutoPlayBinary, NeedsTheHeadlessBackendAndALevelCount) {
  std::string output;
  EXPECT_EQ(RunTavro("--autoplay 2", output), 2);
  EXPECT_EQ(RunTavro("--headless --autoplay 0", output), 2);
  EXPECT_EQ(RunTavro("--headless --autoplay many", output), 2);
}

}  // namespace

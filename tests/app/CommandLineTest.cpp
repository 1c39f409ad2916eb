/*
 * Tests the game's command line at two levels: the parser called directly in this process, and the
 * built binary run through a shell. A helper starts the binary, gathers what it prints and returns
 * its exit status, and the tests check both. Runs that play frames keep their player data in a
 * temporary folder. The asset failures are staged one at a time in a copy of the shipped assets,
 * so the source assets stay as they are.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "support/TempFolder.h"

namespace {
// Runs the real binary; returns its exit status and what it printed.
int RunTavro(const std::string& arguments, std::string* output = nullptr) {
  // The shell sends standard error into standard output, so a message is found whichever stream
  // the game used.
  const std::string command = std::string(TAVRO_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  // The output is read to its end first, so the game cannot block on a full pipe while pclose
  // waits for it.
  const int status = pclose(pipe);
  if (output) *output = text;
  // An abort never passes for status 1: it shows up as -1, or as 128 plus the signal number (134
  // for SIGABRT) when the shell reports it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(CommandLine, ParsesOptionsAndRejectsBadOnes) {
  struct Case {
    std::vector<std::string> arguments;
    bool ok;
  };
  const Case cases[] = {
      {{"--headless", "--frames", "10"}, true},
      {{"--frames=10", "--data-dir", "/tmp/x"}, true},
      {{"--window", "300x400"}, true},
      {{"--frames"}, false},
      {{"--frames", "-3"}, false},
      {{"--frames", "ten"}, false},
      {{"--headless=yes"}, false},
      {{"--window", "300"}, false},
      {{"--fly"}, false},
      {{"--renderer", "software"}, true},
      {{"--renderer=accelerated"}, true},
      {{"--renderer", "opengl"}, false},
  };
  for (const auto& c : cases) {
    // A new string for each case, so a message from an earlier case cannot count against this one.
    std::string error;
    CommandLine::Parse(c.arguments, error);
    EXPECT_EQ(error.empty(), c.ok) << c.arguments[0] << ": " << error;
  }
  std::string error;
  const CommandLine parsed = CommandLine::Parse({"--headless", "--frames", "10", "--window", "300x400"}, error);
  EXPECT_TRUE(parsed.headless);
  EXPECT_EQ(parsed.frames, 10u);
  EXPECT_EQ(parsed.windowWidth, 300);
  // No renderer was given in these arguments, so this is the default.
  EXPECT_EQ(parsed.renderer, "auto");
  EXPECT_EQ(CommandLine::Parse({"--renderer", "software"}, error).renderer, "software");
}

TEST(CommandLine, TheBinaryRunsHeadlessFramesAndExplainsItsOptions) {
  const TempFolder folder;
  const std::string dataDir = (folder.Path() / "data").string();
  EXPECT_EQ(RunTavro("--headless --frames 120 --data-dir " + dataDir), 0);
  std::string marked;
  EXPECT_EQ(RunTavro("--headless --frames 3 --mark-first-frame --data-dir " + dataDir, &marked), 0);
  const size_t at = marked.find("first frame\n");
  EXPECT_NE(at, std::string::npos) << marked;
  // Searching from at + 1 skips the mark already found, so any hit is a second one.
  EXPECT_EQ(marked.find("first frame", at + 1), std::string::npos) << "one mark, after the first frame only";

  std::string help;
  EXPECT_EQ(RunTavro("--help", &help), 0);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--screenshot"})
    EXPECT_NE(help.find(option), std::string::npos) << option;

  std::string error;
  EXPECT_EQ(RunTavro("--no-such-option", &error), 2);
  EXPECT_NE(error.find("--no-such-option"), std::string::npos);
}

// The shipped assets with seasons.json changed by edit; the game must end with a message naming the
// file and the entry, and a failing status, never an abort.
TEST(CommandLine, BadAssetsEndTheGameWithAMessageAndAFailingStatus) {
  struct Case {
    const char* name;
    std::string (*edit)(std::string);
    const char* message;
  };
  const Case cases[] = {
      {"a number too large for a double",
       [](std::string text) { return text.replace(text.find("\"rewardCoin\": 100"), 17, "\"rewardCoin\": 1e999"); },
       "Seasons[0].rewardCoin: is not valid JSON"},
      {"a season without levels",
       [](std::string text) {
         // Adding 11, the length of the searched text, puts levels just after the opening bracket.
         // The end match is 8 characters long, so the replacement swallows the closing bracket too
         // and leaves an empty list. Only the first season changes, hence Seasons[0] in the
         // message.
         const size_t levels = text.find("\"Levels\": [") + 11;
         const size_t end = text.find("\n      ]", levels);
         return text.replace(levels, end + 8 - levels, "]");
       },
       "Seasons[0]: the season has no level"},
      {"a reward that is not a number",
       [](std::string text) { return text.replace(text.find("\"rewardCoin\": 100"), 17, "\"rewardCoin\": \"many\""); },
       "Seasons[0].rewardCoin: must be a whole number"},
  };
  const TempFolder folder;
  const std::filesystem::path assets = folder.Path() / "assets";
  std::filesystem::copy(TAVRO_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
  const std::filesystem::path seasonsFile = assets / "content" / "seasons.json";
  std::stringstream shipped;
  // Read once before any edit: each case changes the shipped text, not the result of the case
  // before.
  shipped << std::ifstream(seasonsFile).rdbuf();
  const std::string data = " --headless --frames 10 --data-dir " + (folder.Path() / "data").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the game starts.
    std::ofstream(seasonsFile, std::ios::binary | std::ios::trunc) << c.edit(shipped.str());
    std::string output;
    EXPECT_EQ(RunTavro("--assets " + assets.string() + data, &output), 1) << output;
    EXPECT_NE(output.find(seasonsFile.string() + ": " + c.message), std::string::npos) << output;
    EXPECT_NE(output.find("there is no level to play"), std::string::npos) << output;
  }
  std::string output;
  EXPECT_EQ(RunTavro("--assets " + (folder.Path() / "missing").string() + data, &output), 1) << output;
  EXPECT_NE(output.find("the assets folder " + (folder.Path() / "missing").string() + " does not exist"),
            std::string::npos)
      << output;
  // Puts the shipped seasons back, so the removed page is the only fault left.
  std::ofstream(seasonsFile, std::ios::binary | std::ios::trunc) << shipped.str();
  std::filesystem::remove(assets / "Pages" / "Map.json");
  EXPECT_EQ(RunTavro("--assets " + assets.string() + data, &output), 1) << output;
  EXPECT_NE(output.find("tavro: the page of Pages/Map cannot be made"), std::string::npos) << output;
}

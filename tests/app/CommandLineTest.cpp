#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"

namespace {
// Runs the real binary; returns its exit status and what it printed.
int RunTavro(const std::string& arguments, std::string* output = nullptr) {
  const std::string command = std::string(TAVRO_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  const int status = pclose(pipe);
  if (output) *output = text;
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
  };
  for (const auto& c : cases) {
    std::string error;
    CommandLine::Parse(c.arguments, error);
    EXPECT_EQ(error.empty(), c.ok) << c.arguments[0] << ": " << error;
  }
  std::string error;
  const CommandLine parsed = CommandLine::Parse({"--headless", "--frames", "10", "--window", "300x400"}, error);
  EXPECT_TRUE(parsed.headless);
  EXPECT_EQ(parsed.frames, 10u);
  EXPECT_EQ(parsed.windowWidth, 300);
}

TEST(CommandLine, TheBinaryRunsHeadlessFramesAndExplainsItsOptions) {
  const std::string dataDir = testing::TempDir() + "tavro-cli-data";
  EXPECT_EQ(RunTavro("--headless --frames 120 --data-dir " + dataDir), 0);

  std::string help;
  EXPECT_EQ(RunTavro("--help", &help), 0);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--screenshot"})
    EXPECT_NE(help.find(option), std::string::npos) << option;

  std::string error;
  EXPECT_EQ(RunTavro("--no-such-option", &error), 2);
  EXPECT_NE(error.find("--no-such-option"), std::string::npos);
}

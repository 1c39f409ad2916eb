#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a script asked for on the command line.
struct CommandLine {
  bool headless = false;
  bool help = false;
  std::optional<uint64_t> frames;
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  std::optional<std::string> screenshot;
  std::optional<std::string> configServer;
  std::optional<uint32_t> seed;
  std::optional<int32_t> autoplay;  // levels to play through the interface (headless only)
  int windowWidth = 540;
  int windowHeight = 960;
  std::string renderer = "auto";  // the window's renderer: auto, software or accelerated
  bool markFirstFrame = false;    // "first frame" on stdout once the first frame is drawn

  // Empty error: parsed. Otherwise the message to print before exiting with status 2.
  static CommandLine Parse(const std::vector<std::string>& arguments, std::string& error);
  static std::string Usage();
};

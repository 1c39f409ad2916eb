/*
 * Parses the arguments after the program name and runs the game; a parse error wins over --help
 * and exits with 2 before anything starts.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const CommandLine options = CommandLine::Parse(arguments, error);
  if (!error.empty()) {
    std::fprintf(stderr, "tavro: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  return GameApp::Run(options);
}

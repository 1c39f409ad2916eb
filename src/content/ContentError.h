#pragma once
#include <string>

namespace TavroWordGame {

// Why authored content could not be read: the file, the entry inside it and what is wrong.
struct ContentError {
  std::string file;
  std::string entry;  // e.g. "Seasons[3].Levels[7].answers[1]" or "line 12"; empty for the whole file
  std::string message;

  std::string Describe() const;
};

}  // namespace TavroWordGame

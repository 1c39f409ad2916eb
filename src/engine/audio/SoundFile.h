#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a sound file's headers: the playing time of a RIFF/WAVE or Ogg Vorbis file, or what keeps
// it from playing whole (a folder in its place, another kind of file, a file cut short), in words
// that follow the file's name in a log line.
class SoundFile {
 public:
  // Seconds; nothing, with problem set, when the file cannot be played whole.
  static std::optional<double> Duration(const std::filesystem::path& file, std::string& problem);
};

}  // namespace engine

/*
 * Checks that SoundFile::Duration gives a length above 0 for whole WAV and Ogg Vorbis files and
 * otherwise no value, with the reason in its second argument. The test reads two real sounds into
 * memory, writes whole or damaged versions into a temporary folder and compares the reasons.
 */
#include "engine/audio/SoundFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/Paths.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Reads in binary mode to keep the bytes as they are. A file that cannot be opened gives an empty
// string, which the test rules out before it cuts anything.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  // The stream is a temporary, closed at the end of the statement, so the bytes are on file before
  // Duration opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// The game's own sounds, whole and damaged the ways a copy or a disk damages them.
TEST(SoundFile, ReadsTheLengthOfAWholeSoundAndNamesWhatIsWrongWithADamagedOne) {
  TempFolder folder;
  const std::string wav = Bytes(Paths::AssetsDir() / "Sounds" / "sfx" / "click_2.wav");
  const std::string ogg = Bytes(Paths::AssetsDir() / "Sounds" / "music" / "menu.ogg");
  ASSERT_FALSE(wav.empty());
  ASSERT_FALSE(ogg.empty());
  // The cuts fall in different places: 3/5 of the WAV ends among its samples, 30 bytes inside its
  // header. The format case changes byte 20, where the format code stands when the fmt chunk comes
  // first. "OggS" opens an Ogg page, so cutting at the last one leaves whole pages but none that
  // ends the stream.
  const struct {
    const char* what;
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;  // "" for a sound that plays whole
  } cases[] = {
      {"a whole WAV", "whole.wav", [&](const auto& f) { Write(f, wav); }, ""},
      {"a whole Ogg Vorbis", "whole.ogg", [&](const auto& f) { Write(f, ogg); }, ""},
      {"a WAV cut short", "cut.wav", [&](const auto& f) { Write(f, wav.substr(0, wav.size() * 3 / 5)); },
       "is cut short"},
      {"a WAV cut inside its header", "header.wav", [&](const auto& f) { Write(f, wav.substr(0, 30)); },
       "is cut short"},
      {"a WAV whose header has a byte changed", "flipped.wav", [&](const auto& f) { Write(f, "X" + wav.substr(1)); },
       "is not a WAV sound"},
      {"a WAV whose sound format is changed", "format.wav",
       [&](const auto& f) { Write(f, wav.substr(0, 20) + "\x07" + wav.substr(21)); }, "sound format"},
      {"an empty WAV", "empty.wav", [&](const auto& f) { Write(f, ""); }, "is empty"},
      {"an Ogg Vorbis cut short", "cut.ogg", [&](const auto& f) { Write(f, ogg.substr(0, ogg.size() / 2)); },
       "is cut short"},
      {"an Ogg Vorbis cut at the start of its last page", "page.ogg",
       [&](const auto& f) { Write(f, ogg.substr(0, ogg.rfind("OggS"))); }, "does not end the stream"},
      {"a folder in a sound's place", "folder.wav", [](const auto& f) { std::filesystem::create_directory(f); },
       "is a folder"},
      {"a loop of links in a sound's place", "loop.ogg",
       [](const auto& f) {
         // The two links point at each other, so following them never reaches a file.
         std::filesystem::create_symlink(f.filename(), f.parent_path() / "other.ogg");
         std::filesystem::create_symlink("other.ogg", f);
       },
       "cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = folder.Path() / c.name;
    c.make(file);
    std::string problem;
    const auto seconds = SoundFile::Duration(file, problem);
    if (*c.problem == '\0') {
      ASSERT_TRUE(seconds.has_value()) << problem;
      EXPECT_GT(*seconds, 0);
    } else {
      EXPECT_FALSE(seconds.has_value());
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

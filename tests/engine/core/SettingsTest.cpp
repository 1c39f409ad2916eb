/*
 * Puts different things where settings.json belongs and checks the value read and the line logged.
 * One table drives it: each row makes its own thing at the same path, then asks for one setting
 * with a default.
 */
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"

using namespace engine;

class SettingsFile : public FreshProcessTest {};

TEST_F(SettingsFile, SomethingElseInItsPlaceIsNamedAndTheDefaultsServe) {
  ScopedAssets assets(Folder());
  const std::filesystem::path file = Folder() / "settings.json";
  // In the loop case the link's target is relative to its own folder, so settings.json points at
  // itself and opening it fails.
  const struct {
    const char* what;
    void (*make)(const std::filesystem::path&);
    const char* logged;  // "" for no line
    const char* value = "none";
  } cases[] = {
      {"no file", [](const std::filesystem::path&) {}, ""},
      {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
       "settings.json: is a folder, not a file; using defaults"},
      {"a loop of links", [](const std::filesystem::path& f) { std::filesystem::create_symlink("settings.json", f); },
       "settings.json: cannot be opened: Too many levels of symbolic links; using defaults"},
      {"a file", [](const std::filesystem::path& f) { std::ofstream(f) << R"({"adGameId": "7"})"; }, "", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(file);
    c.make(file);
    // Comes once the row's file is in place and before Get, so values from the previous row cannot
    // answer.
    Settings::Reset();
    LogCapture log;
    EXPECT_EQ(Settings::Get("adGameId", "none"), c.value);
    if (*c.logged == '\0') {
      EXPECT_TRUE(log.Lines().empty());
    } else {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0];
    }
  }
}

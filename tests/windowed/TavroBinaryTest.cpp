/*
 * Starts the built game as a separate process and judges it from outside, by its exit status, its
 * stderr text, its running time and the PNG it leaves. RunTavro prepares the argument and
 * environment lists, spawns the program, waits for it to end and returns an Outcome. The tests
 * keep their files in the fixture's temporary folder, and the one that opens a window is skipped
 * when XvfbDisplay gives no display.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/ScreenCapture.h"
#include "support/SdlTestSupport.h"
#include "support/XvfbDisplay.h"

extern char** environ;

namespace {

// The status stays -1 when the spawn fails or a signal ends the process; a real exit code is 0 to
// 255, so the two cannot be confused.
struct Outcome {
  int status = -1;
  std::string errors;
  double seconds = 0;
};

// Runs the built game with the given arguments; environment variables named in `drop` are removed.
// In a sanitizer build the leak check skips D-Bus, which SDL opens and cannot fully close again.
Outcome RunTavro(const std::vector<std::string>& arguments, const std::vector<std::string>& drop,
                 const std::filesystem::path& errorsFile) {
  const auto suppressions = errorsFile.parent_path() / "leaks.supp";
  std::ofstream(suppressions) << "leak:libdbus-1.so\n";
  std::vector<std::string> words{TAVRO_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change between here and the spawn.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::vector<std::string> kept;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    // "DISPLAY=:1" gives the name "DISPLAY". Names are compared whole, so dropping DISPLAY alone
    // would keep WAYLAND_DISPLAY.
    const std::string name = entry.substr(0, entry.find('='));
    if (std::find(drop.begin(), drop.end(), name) == drop.end()) kept.push_back(entry);
  }
  kept.push_back("SDL_AUDIODRIVER=dummy");
  kept.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string() + ":print_suppressions=0");
  std::vector<char*> envp;
  for (auto& entry : kept) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncated at each run, because the loop over window sizes reuses one err.txt and must not read
  // the previous run's messages.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  Outcome outcome;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    // The child has ended before its error file is read below, so the text is complete.
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ifstream in(errorsFile);
  std::stringstream text;
  text << in.rdbuf();
  outcome.errors = text.str();
  return outcome;
}

class TavroBinaryTest : public ::testing::Test {
 protected:
  engine::sdl::testing::TempFolder folder_;
  std::vector<std::string> Common() const { return {"--data-dir", (folder_.Path() / "data").string()}; }
};

TEST_F(TavroBinaryTest, WithoutADisplayItStopsAtOnceAndNamesHeadless) {
  // All three variables go, so that neither a display nor a video driver set in the tester's shell
  // reaches the game.
  Outcome outcome = RunTavro(Common(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, folder_.Path() / "err.txt");
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_NE(outcome.errors.find("--headless"), std::string::npos) << outcome.errors;
  EXPECT_NE(outcome.errors.find("no display"), std::string::npos) << outcome.errors;
  EXPECT_LT(outcome.seconds, 5);
}

TEST_F(TavroBinaryTest, RunsFramesInAWindowAndWritesTheLastOneAsPng) {
  XvfbDisplay display;
  if (!display.Display()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
  struct SizeCase {
    const char* window;
    int width, height;
  };
  // One tall window and one square one, so a screenshot of a fixed shape would fail at least one
  // case.
  for (const SizeCase& size : {SizeCase{"540x960", 540, 960}, SizeCase{"700x700", 700, 700}}) {
    const auto shot = folder_.Path() / (std::string(size.window) + ".png");
    auto arguments = Common();
    arguments.insert(arguments.end(), {"--frames", "5", "--window", size.window, "--screenshot", shot.string()});
    Outcome outcome = RunTavro(arguments, {}, folder_.Path() / "err.txt");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    auto image = engine::sdl::ScreenCapture::LoadPng(shot);
    ASSERT_TRUE(image.has_value()) << outcome.errors;
    EXPECT_EQ(image->width, size.width);
    EXPECT_EQ(image->height, size.height);
  }
}

}  // namespace

/*
 * Checks which targets SystemOpener accepts and how it hands them to an outside program. The run
 * tests replace that program with small shell scripts through SetProgram, call Open, and then read
 * either the file the script wrote or the captured log. The program runs beside the test, so its
 * results are awaited by polling with a time limit.
 */
#include "engine/platform/sdl/SystemOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "support/SdlTestSupport.h"

namespace engine::sdl {
namespace {

// A target needs an accepted scheme, in either letter case, with something after it and no space
// anywhere. Text that starts with a dash is refused, as a command-line program would read it as an
// option.
TEST(SystemOpenerTest, AcceptsOnlyPlainWebAndStoreAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"https://cafebazaar.ir/app/ir.tavro", true},
      {"bazaar://details?id=ir.tavro", true},
      {"HTTP://example.com", true},
      {"mailto:team@example.com", true},
      {"", false},
      {"cafebazaar.ir/app/ir.tavro", false},
      {"Play Tavro! https://cafebazaar.ir/app/ir.tavro", false},
      {"https://example.com/a b", false},
      {"-h", false},
      {"--manual", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:", false},
  };
  for (const auto& [target, openable] : cases) EXPECT_EQ(SystemOpener::IsOpenableUrl(target), openable) << target;
}

// A stand-in opener that records each argument it receives on a line of its own.
class SystemOpenerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = folder_.Path() / "arguments.txt";
    const auto script = folder_.Path() / "opener.sh";
    // The script writes to a .tmp file and renames it when done, so the record appears complete or
    // not at all. The stream is a temporary and closes at the end of this statement, before the
    // script is run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record_.string()
                          << ".tmp'\nmv '" << record_.string() << ".tmp' '" << record_.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    SystemOpener::SetProgram(script);
  }
  // The chosen program is static state that outlives the fixture, so it is reset after each test.
  void TearDown() override { SystemOpener::SetProgram({}); }

  // Waits at most 200 x 25 ms = 5 s for the record. If it never appears, the stream fails to open
  // and the result is an empty string.
  std::string WaitForRecord() const {
    for (int i = 0; i < 200 && !std::filesystem::exists(record_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(record_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testing::TempFolder folder_;
  std::filesystem::path record_;
};

TEST_F(SystemOpenerRunTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  // A shell would cut this at the semicolon, run touch and replace $(id). The record must hold the
  // text unchanged on one line, and the file touch would make must not exist.
  const std::string url = "https://example.com/a;touch${IFS}" + (folder_.Path() / "pwned").string() + "&x=$(id)";
  ASSERT_TRUE(SystemOpener::Open(url));
  EXPECT_EQ(WaitForRecord(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "pwned"));
}

TEST_F(SystemOpenerRunTest, OpensAnExistingFileByItsPath) {
  // The space in the name would give two lines in the record if the path were split into two
  // arguments.
  const auto picture = folder_.Path() / "shared img.png";
  std::ofstream(picture) << "png";
  ASSERT_TRUE(SystemOpener::Open(picture.string()));
  EXPECT_EQ(WaitForRecord(), picture.string() + "\n");
}

TEST_F(SystemOpenerRunTest, OpensAnExistingFolderByItsPath) {
  ASSERT_TRUE(SystemOpener::Open(folder_.Path().string()));
  EXPECT_EQ(WaitForRecord(), folder_.Path().string() + "\n");
}

TEST_F(SystemOpenerRunTest, RefusesTextThatIsNeitherAnAddressNorAFile) {
  LogCapture log;
  EXPECT_FALSE(SystemOpener::Open("Play Tavro!"));
  EXPECT_FALSE(SystemOpener::Open("--help"));
  EXPECT_FALSE(SystemOpener::Open((folder_.Path() / "missing.png").string()));
  EXPECT_EQ(log.Lines().size(), 3u);
  // Gives an opener started by mistake time to write its record before its absence is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(SystemOpenerRunTest, AMissingOpenerProgramIsReported) {
  SystemOpener::SetProgram(folder_.Path() / "no-such-opener");
  LogCapture log;
  // A program that cannot be started makes Open itself return false, with the system's reason in
  // the log at once.
  EXPECT_FALSE(SystemOpener::Open("https://example.com"));
  EXPECT_TRUE(log.Contains("cannot open \"https://example.com\": " + (folder_.Path() / "no-such-opener").string() +
                           " cannot be started: No such file or directory"));
}

// An opener that starts but cannot open its target (xdg-open without a browser): its status is
// logged with the target once it has ended; one that succeeds is reaped without a word.
TEST_F(SystemOpenerRunTest, AnOpenerThatEndsWithoutOpeningIsReportedWithItsReason) {
  struct Case {
    int status;
    const char* reason;
  };
  for (const Case c : {Case{3, "no program to open it is installed"}, Case{4, "the program that should open it failed"},
                       Case{0, nullptr}}) {
    SCOPED_TRACE(c.status);
    const auto script = folder_.Path() / "failing.sh";
    std::ofstream(script) << "#!/bin/sh\nexit " << c.status << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    SystemOpener::SetProgram(script);
    LogCapture log;
    // True means that the program was started; its exit status becomes known later, through
    // ReportFinished.
    ASSERT_TRUE(SystemOpener::Open("https://example.com/x"));
    // The opener's end is awaited by polling, as the frames do (a short while when no word comes).
    const int polls = c.reason ? 400 : 40;
    // Up to 400 x 5 ms = 2 s for a failing opener, ending at the first log line. Status 0 logs
    // nothing, so all 40 polls run, about 200 ms.
    for (int i = 0; i < polls && log.Lines().empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      SystemOpener::ReportFinished();
    }
    if (c.reason) {
      EXPECT_TRUE(log.Contains(std::string("\"https://example.com/x\" was not opened: ") + c.reason));
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

}  // namespace
}  // namespace engine::sdl

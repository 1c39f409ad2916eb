/*
 * Checks which texts may be handed to the system's opener program and what that program then
 * receives. The first test asks only the address filter. The others replace the opener with a
 * shell script that writes its arguments to a file, call Open, and wait for that file, because the
 * program runs on its own schedule. The chosen program is static state, so it is set before each
 * of these tests and cleared afterwards.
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

TEST(SystemOpenerTest, AcceptsOnlyPlainWebAndStoreAddresses) {
  // The scheme is matched without regard to case, a space anywhere refuses the text, and a scheme
  // with nothing behind it ("https:") is not enough. Texts starting with a dash must fail because
  // a program would take them for options.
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
    // The script fills a .tmp file and then renames it, so once the record exists it is complete
    // and a waiting test cannot read half of it.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record_.string()
                          << ".tmp'\nmv '" << record_.string() << ".tmp' '" << record_.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    SystemOpener::SetProgram(script);
  }
  void TearDown() override { SystemOpener::SetProgram({}); }

  std::string WaitForRecord() const {
    // Waits at most 200 * 25 ms = 5 seconds. If the record never appears the stream fails to open
    // and the result is empty, which fails the caller's comparison.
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
  // A shell would end the command at the semicolon, turn ${IFS} into a space and create the file
  // "pwned"; the text must arrive unchanged instead.
  const std::string url = "https://example.com/a;touch${IFS}" + (folder_.Path() / "pwned").string() + "&x=$(id)";
  ASSERT_TRUE(SystemOpener::Open(url));
  EXPECT_EQ(WaitForRecord(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "pwned"));
}

TEST_F(SystemOpenerRunTest, OpensAnExistingFileByItsPath) {
  // The space in the name shows that the path stays one argument: split in two, it would be
  // recorded on two lines.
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
  // An opener started by mistake would need a moment to write its record, so checking at once
  // would prove little.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(SystemOpenerRunTest, AMissingOpenerProgramIsReported) {
  SystemOpener::SetProgram(folder_.Path() / "no-such-opener");
  LogCapture log;
  EXPECT_FALSE(SystemOpener::Open("https://example.com"));
  EXPECT_TRUE(log.Contains("no-such-opener"));
}

}  // namespace
}  // namespace engine::sdl

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/GameOpenElsewhere.h"
#include "engine/core/Utf.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

// The real game, started headless as its own process, with its standard output and error on pipes.
class GameProcess {
 public:
  explicit GameProcess(const std::vector<std::string>& arguments) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      std::vector<char*> argv{const_cast<char*>(TAVRO_BINARY)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(TAVRO_BINARY, argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~GameProcess() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Reads its standard output until a line, or its end.
  bool WaitForLine(const std::string& wanted) {
    std::string line;
    char c = 0;
    while (read(out_, &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (line == wanted) return true;
      line.clear();
    }
    return false;
  }
  // Its exit status once it ended, with everything it wrote on standard error.
  int Wait() {
    if (status_ >= 0) return status_;
    char buffer[4096];
    for (ssize_t n; (n = read(err_, buffer, sizeof buffer)) > 0;) errors_.append(buffer, static_cast<size_t>(n));
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }
  void Kill() const { kill(pid_, SIGKILL); }
  void Pause() const { kill(pid_, SIGSTOP); }
  const std::string& Errors() const { return errors_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  int status_ = -1;
  std::string errors_;
};

// Every file of a folder with its bytes.
std::map<fs::path, std::string> Contents(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Two real games on one data folder: the second tells the player the game already runs and exits
// without writing a byte; once the first is gone (killed, so its lock was never given back by the
// game itself), the next start plays.
TEST(OneGamePerDataFolder, ASecondGameOnTheSameFolderTellsThePlayerAndWritesNothing) {
  TempFolder folder;
  const std::string data = (folder.Path() / "data").string();
  GameProcess first({"--headless", "--frames", "100000000", "--mark-first-frame", "--data-dir", data});
  ASSERT_TRUE(first.WaitForLine("first frame"));
  first.Pause();  // so that only the second one could change the folder from here on
  const auto before = Contents(data);
  ASSERT_TRUE(before.contains(fs::path(data) / "prefs.db")) << "the first game has its store open";

  GameProcess second({"--headless", "--frames", "1", "--data-dir", data});
  EXPECT_NE(second.Wait(), 0);
  EXPECT_NE(second.Errors().find(engine::Utf16ToUtf8(kGameOpenElsewhere)), std::string::npos) << second.Errors();
  EXPECT_EQ(Contents(data), before) << "the second game wrote into the folder";

  GameProcess elsewhere({"--headless", "--frames", "1", "--data-dir", (folder.Path() / "other").string()});
  EXPECT_EQ(elsewhere.Wait(), 0) << "another folder is free: " << elsewhere.Errors();

  first.Kill();
  first.Wait();
  GameProcess third({"--headless", "--frames", "1", "--data-dir", data});
  EXPECT_EQ(third.Wait(), 0) << third.Errors();
  EXPECT_EQ(third.Errors().find(engine::Utf16ToUtf8(kGameOpenElsewhere)), std::string::npos);
}

}  // namespace

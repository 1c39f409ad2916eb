#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

#include "engine/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Reads one reported value; false at the end of the pipe.
bool ReadReport(int fd, std::int32_t& value) {
  auto* bytes = reinterpret_cast<char*>(&value);
  std::size_t got = 0;
  while (got < sizeof value) {
    const ssize_t n = read(fd, bytes + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// The child counts coins up from what the store holds and reports every write that returned.
[[noreturn]] void WriteCoinsUntilKilled(const std::filesystem::path& path, int reportFd) {
  const auto store = PreferenceStore::Open(path);
  if (store->IsInMemory()) _exit(2);
  for (std::int32_t coins = store->GetInt("coins") + 1;; ++coins) {
    if (!store->SetInt("coins", coins)) _exit(3);
    if (write(reportFd, &coins, sizeof coins) != sizeof coins) _exit(4);
  }
}

TEST(PreferenceStoreCrashTest, EveryWriteThatReturnedSurvivesAKill) {
  TempFolder folder;
  const auto path = folder.Path() / "prefs.db";
  std::mt19937 random(20240307);
  std::int32_t lastReported = 0;

  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(fds[0]);
      WriteCoinsUntilKilled(path, fds[1]);
    }
    close(fds[1]);

    // Kill at a random moment: after a random number of reports and a random short pause.
    const int reportsBeforeKill = std::uniform_int_distribution<int>(10, 3000)(random);
    for (int i = 0; i < reportsBeforeKill; ++i) ASSERT_TRUE(ReadReport(fds[0], lastReported));
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 2000)(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    std::int32_t value = 0;
    while (ReadReport(fds[0], value)) lastReported = value;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own: " << status;

    const auto store = PreferenceStore::Open(path);
    ASSERT_FALSE(store->IsInMemory());
    const std::int32_t found = store->GetInt("coins", -1);
    // The last reported write, or the one in flight when the kill came.
    EXPECT_GE(found, lastReported);
    EXPECT_LE(found, lastReported + 1);
    lastReported = found;
  }
}

}  // namespace
}  // namespace engine

#include "engine/prefs/DataFolderOwner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

namespace engine {
namespace {

// Another process owns a folder while this one asks, then ends; this one is refused there until
// then, and may ask again, under any spelling of the folder, once it owns it.
TEST(DataFolderOwnerTest, AFolderHasOneOwningProcessAtATime) {
  TempFolder mine, other;
  int owned[2], finish[2];
  ASSERT_EQ(pipe(owned), 0);
  ASSERT_EQ(pipe(finish), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const char answer = DataFolderOwner::TryOwn(mine.Path()) ? 'y' : 'n';
    char go = 0;
    _exit(write(owned[1], &answer, 1) == 1 && read(finish[0], &go, 1) == 1 ? 0 : 1);
  }
  char answer = 0;
  ASSERT_EQ(read(owned[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  EXPECT_FALSE(DataFolderOwner::TryOwn(mine.Path())) << "owned by the other process";
  EXPECT_TRUE(DataFolderOwner::TryOwn(other.Path())) << "another folder is free";
  ASSERT_EQ(write(finish[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(DataFolderOwner::TryOwn(mine.Path())) << "free once its owner ended";
  EXPECT_TRUE(DataFolderOwner::TryOwn(mine.Path())) << "the owner may ask again";
  EXPECT_TRUE(DataFolderOwner::TryOwn(mine.Path() / "." / "")) << "under another spelling of the folder";
  for (const int fd : {owned[0], owned[1], finish[0], finish[1]}) close(fd);
}

}  // namespace
}  // namespace engine

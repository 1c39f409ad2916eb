#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime/Engine.h"
#include "support/FreshProcess.h"

// The fixture of every test that touches what the process keeps between tests (see FreshProcess):
// each test starts as in a new process and leaves nothing behind, so no test depends on which ran
// before it. It is put back before the test's own members are made and after they are gone.
class FreshProcessTest : public ::testing::Test {
 protected:
  FreshProcessTest() { EXPECT_FALSE(engine::Engine::IsRunning()) << "an engine outlived the test before"; }

  // A folder of this test's own (the data and cache folders are below it), removed after the test.
  const std::filesystem::path& Folder() const { return process_.Folder(); }
  void RestartProcess() { process_.Restart(); }

 private:
  FreshProcess process_;
};

namespace fresh_process_test {
// Saves the registrations of the process's start before the first test changes any.
class AtStart : public ::testing::Environment {
 public:
  void SetUp() override { FreshProcess::AtStart(); }
};
inline ::testing::Environment* const kAtStart = ::testing::AddGlobalTestEnvironment(new AtStart);
}  // namespace fresh_process_test

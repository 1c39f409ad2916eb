#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

// Stops a player action after each of its statements in turn, as a kill or a power cut would, and
// reads what the store holds afterwards. The action runs in a child process over the store file
// (reopened there, so no SQLite connection crosses the fork) while the caller's game objects, forked
// with it, already hold the state the file holds. The caller's own store must be closed.
class FaultSweep {
 public:
  using Values = engine::PreferenceStore::Values;

  struct Result {
    Values before;
    Values after;                   // what the action leaves when it runs to its end
    std::vector<Values> stoppedAt;  // [k - 1]: what a restart reads after a stop after statement k
  };

  // damage, when given, befalls the files after each stop (and after the whole action), before the
  // restart reads them: a store emptied or replaced there is recovered from its last good copy.
  static Result Run(const std::filesystem::path& prefsFile, const std::function<void()>& action,
                    const std::function<void(const std::filesystem::path&)>& damage = {}) {
    Result result;
    const Files saved = Save(prefsFile);
    result.before = Read(prefsFile);
    for (int stopAfter = 1;; ++stopAfter) {
      Restore(prefsFile, saved);
      const int status = RunChild(prefsFile, action, stopAfter);
      EXPECT_TRUE(status == kStopped || status == kFinished) << "the action's process ended with " << status;
      if (damage) damage(prefsFile);
      const Values state = Read(prefsFile);
      if (status != kStopped) {
        result.after = state;
        break;
      }
      result.stoppedAt.push_back(state);
      if (stopAfter > 500) {
        ADD_FAILURE() << "the action never ends";
        break;
      }
    }
    Restore(prefsFile, saved);
    return result;
  }

  // Every stop leaves the whole state before or the whole state after, never a mix, and once a stop
  // leaves the after state every later one does.
  static void ExpectWholeStates(const Result& result) {
    ASSERT_NE(result.before, result.after) << "the action changed nothing in the store";
    bool committed = false;
    for (std::size_t k = 0; k < result.stoppedAt.size(); ++k) {
      const Values& state = result.stoppedAt[k];
      const bool isBefore = state == result.before;
      const bool isAfter = state == result.after;
      EXPECT_TRUE(isBefore || isAfter) << "a stop after statement " << k + 1 << " leaves a state between:\n"
                                       << Describe(state) << "before:\n"
                                       << Describe(result.before) << "after:\n"
                                       << Describe(result.after);
      if (committed) {
        EXPECT_TRUE(isAfter) << "statement " << k + 1 << " went back to the earlier state";
      }
      committed = committed || isAfter;
    }
  }

  static std::string Describe(const Values& values) {
    std::string text;
    for (const auto& [key, value] : values) {
      text += "  " + key + " = ";
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
              text += "\"" + v.substr(0, 40) + "\"";
            else
              text += std::to_string(v);
          },
          value);
      text += "\n";
    }
    return text;
  }

 private:
  static constexpr int kStopped = 10;
  static constexpr int kFinished = 11;
  using Files = std::map<std::filesystem::path, std::string>;

  static int RunChild(const std::filesystem::path& prefsFile, const std::function<void()>& action, int stopAfter) {
    const pid_t child = fork();
    if (child == 0) {
      engine::PlayerPrefs::Open(prefsFile);
      // The store's worker writes too, so the count is shared between threads.
      std::atomic<int> statements = 0;
      engine::PreferenceStore::SetStatementHook([&] {
        if (++statements == stopAfter) _exit(kStopped);
      });
      action();
      // A game goes on after the action: what it handed the store's worker gets done.
      engine::PlayerPrefs::Store().FinishKeeping();
      _exit(kFinished);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  static Values Read(const std::filesystem::path& prefsFile) {
    return engine::PreferenceStore::Open(prefsFile)->AllValues();
  }

  // The store file and its companions (log, index, last good copy) as bytes.
  static Files Save(const std::filesystem::path& prefsFile) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(prefsFile.parent_path())) {
      if (!entry.path().filename().string().starts_with(prefsFile.filename().string())) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  }

  // Whatever stands under the store's names now (a folder, files moved aside) goes first.
  static void Restore(const std::filesystem::path& prefsFile, const Files& files) {
    for (const auto& entry : std::filesystem::directory_iterator(prefsFile.parent_path()))
      if (entry.path().filename().string().starts_with(prefsFile.filename().string()))
        std::filesystem::remove_all(entry.path());
    for (const auto& [path, bytes] : files) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
};

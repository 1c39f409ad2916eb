/*
 * Checks that work handed to a StoreKeeper has run by the time Finish returns or the keeper is
 * destroyed, that a newer request replaces a waiting one, and that the strings the work returns
 * are collected once.
 */
#include "engine/prefs/StoreKeeper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>

namespace engine {
namespace {

TEST(StoreKeeperTest, WhatWasAskedForRunsBeforeFinishOrTheEndReturn) {
  std::atomic<int> runs = 0;
  {
    StoreKeeper keeper;
    keeper.Request([&] {
      ++runs;
      return std::string();
    });
    keeper.Finish();
    EXPECT_EQ(runs, 1);
    // No Finish follows, so the count of 2 below rests on the destructor waiting for this work.
    keeper.Request([&] {
      ++runs;
      return std::string("cannot flush: disk full");
    });
  }
  EXPECT_EQ(runs, 2) << "the exit waits for the work asked for";
}

TEST(StoreKeeperTest, ARequestWhileOneWaitsReplacesItAndProblemsAreKeptForTheLog) {
  StoreKeeper keeper;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> runs = 0;
  keeper.Request([&] {
    released.wait();  // holds the worker, so that the next two requests meet while waiting
    ++runs;
    return std::string("first");
  });
  for (const char* problem : {"second", "third"})
    keeper.Request([&, problem] {
      ++runs;
      return std::string(problem);
    });
  release.set_value();
  keeper.Finish();
  const std::string problems = keeper.TakeProblems();
  // One run if the worker had not yet taken the first request when the others came, two if it had.
  EXPECT_LE(runs, 2);
  EXPECT_NE(problems.find("third"), std::string::npos) << problems;
  EXPECT_EQ(problems.find("second"), std::string::npos) << problems;
  EXPECT_TRUE(keeper.TakeProblems().empty());
}

}  // namespace
}  // namespace engine

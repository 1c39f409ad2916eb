#include "engine/prefs/StoreKeeper.h"

#include <system_error>
#include <utility>

namespace engine {

StoreKeeper::StoreKeeper() {
  try {
    worker_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // Where no thread can be started (a browser page has none), every job runs when asked for.
  }
}

StoreKeeper::~StoreKeeper() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void StoreKeeper::Request(Job job) {
  if (!worker_.joinable()) {
    std::string problem = job();
    const std::lock_guard lock(mutex_);
    Note(problem);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
  }
  changed_.notify_all();
}

void StoreKeeper::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

std::string StoreKeeper::TakeProblems() {
  const std::lock_guard lock(mutex_);
  return std::exchange(problems_, {});
}

void StoreKeeper::Note(const std::string& problem) {
  if (!problem.empty()) problems_ += (problems_.empty() ? "" : "\n") + problem;
}

void StoreKeeper::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // What was asked for runs before the worker stops: the exit waits for it.
    changed_.wait(lock, [this] { return waiting_ || stopping_; });
    if (!waiting_) return;
    Job job = std::exchange(waiting_, nullptr);
    running_ = true;
    lock.unlock();
    std::string problem = job();
    lock.lock();
    running_ = false;
    Note(problem);
    changed_.notify_all();
  }
}

}  // namespace engine

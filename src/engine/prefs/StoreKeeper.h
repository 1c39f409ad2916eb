#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// A worker for the store's slow upkeep (moving the write-ahead log into the file, refreshing the
// last good copy), so that the syncs it needs never hold up a frame. A job touches only files and a
// connection of its own; it returns what went wrong, in words for the log, or nothing. A request
// made while one waits is the same request; Finish and the destructor wait for the work asked for.
class StoreKeeper {
 public:
  using Job = std::function<std::string()>;

  StoreKeeper();
  ~StoreKeeper();
  StoreKeeper(const StoreKeeper&) = delete;
  StoreKeeper& operator=(const StoreKeeper&) = delete;

  // Runs the job soon on the worker; one still waiting to start is replaced by it.
  void Request(Job job);
  // Waits until every job asked for has run.
  void Finish();
  // The problems of the jobs that ran since the last call, one a line; empty when none.
  std::string TakeProblems();

 private:
  void Work();
  // Called with the mutex held.
  void Note(const std::string& problem);

  std::mutex mutex_;
  std::condition_variable changed_;
  Job waiting_;
  bool running_ = false;
  bool stopping_ = false;
  std::string problems_;
  std::thread worker_;
};

}  // namespace engine

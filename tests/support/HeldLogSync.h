#pragma once
#include <functional>
#include <future>
#include <utility>

#include "engine/prefs/PreferenceStore.h"

// Holds the store's worker just before it syncs the log, until Release: a disk that takes as long
// as the test wants, without a clock. finish waits for the worker (the store's FinishKeeping), so
// that the hook is never replaced while the worker may read it.
class HeldLogSync {
 public:
  explicit HeldLogSync(std::function<void()> finish) : finish_(std::move(finish)) {
    finish_();
    engine::PreferenceStore::SetLogSyncHook([held = release_.get_future().share()] { held.wait(); });
  }
  ~HeldLogSync() {
    Release();
    finish_();
    engine::PreferenceStore::SetLogSyncHook(nullptr);
  }
  HeldLogSync(const HeldLogSync&) = delete;
  HeldLogSync& operator=(const HeldLogSync&) = delete;

  void Release() {
    if (released_) return;
    released_ = true;
    release_.set_value();
  }

 private:
  std::function<void()> finish_;
  std::promise<void> release_;
  bool released_ = false;
};

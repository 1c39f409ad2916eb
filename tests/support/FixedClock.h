#pragma once
#include <chrono>

#include "engine/base/Provider.h"
#include "engine/services/TrustedClock.h"

// While it lives, the process's tamper-resistant clock runs on clocks the test moves by hand (the
// device's and the monotonic one); it remembers its latest time in the preference store, as the
// game's does. No test of the daily reward then depends on the time of day.
class FixedClock {
 public:
  using SystemClock = engine::TrustedClock::SystemClock;
  using SteadyClock = engine::TrustedClock::SteadyClock;

  FixedClock() : previous_(current_) {
    current_ = this;
    engine::Provider<engine::TrustedClock>::Register([] { return &current_->clock; });
  }
  // The clock before this one comes back (a test's second run over its fixture's clock).
  ~FixedClock() {
    current_ = previous_;
    if (!current_) engine::Provider<engine::TrustedClock>::Register(nullptr);
  }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  // 2024-03-07 10:00:00 UTC.
  SystemClock::time_point device{std::chrono::sys_days(std::chrono::year(2024) / 3 / 7) + std::chrono::hours(10)};
  SteadyClock::time_point monotonic{std::chrono::hours(1000)};
  engine::TrustedClock clock{Sources()};

 private:
  engine::TrustedClock::Sources Sources() {
    engine::TrustedClock::Sources sources = engine::TrustedClock::SystemSources();
    sources.deviceNow = [this] { return device; };
    sources.monotonicNow = [this] { return monotonic; };
    return sources;
  }

  FixedClock* previous_;
  static inline FixedClock* current_ = nullptr;
};

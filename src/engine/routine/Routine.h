#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct RoutineState;

// A frame routine: a C++20 coroutine that suspends with `co_await NextFrame{}`, `EndOfFrame{}`,
// `WaitSeconds{s}` (scaled time), `WaitRealtime{s}`, `WaitUntil{predicate}`, or by awaiting another
// Routine, which then runs as a nested step of this one. A Routine does nothing until it is started on
// a component (Component::StartRoutine) or on the scheduler; the first step runs inside that call.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineState* state = nullptr;
    Handle parent;  // the routine awaiting this one, if it runs nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle finished) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame to its new owner.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested: the awaiting routine goes on when it finishes.
  bool await_ready() const noexcept { return !handle_; }
  std::coroutine_handle<> await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  uint64_t frame = 0;  // earliest frame in which the wait may end
  double until = 0;    // clock reading at which a timed wait ends
  std::function<bool()> predicate;
};

// Awaitables. Each sets the wait of the routine that awaits it.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes on the first frame (after this one) in which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Stops a running routine early. Empty handles and finished routines are ignored.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace engine

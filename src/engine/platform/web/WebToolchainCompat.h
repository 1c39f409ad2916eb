/*
 * Supplies coroutine support types, make_unique_for_overwrite and floating-point to_chars, each
 * group under its own feature-test macro. They are declared in std because the compiler looks the
 * coroutine names up there. coroutine_traits gives a coroutine its promise type, a
 * coroutine_handle reaches its frame, and an awaiter decides whether it stops. Both to_chars
 * overloads share one template that tries growing precision and then picks a notation.
 */
#pragma once
// The C++17 and C++20 pieces that the browser build's standard library (Debian's emscripten: libc++ 13 with
// clang 14) lacks, written over the compiler's own built-ins. The web build includes this header
// first in every file; the desktop build never sees it. Each piece steps aside once the library
// has its own.
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <version>

#if !defined(__cpp_lib_coroutine)
#define TAVRO_WEB_COROUTINE_COMPAT 1
namespace std {

// Empty on purpose: a return type without a promise_type leaves coroutine_traits without one too,
// which can be tested for instead of being a hard error.
template <class Result, class = void>
struct __tavro_coroutine_promise {};
template <class Result>
struct __tavro_coroutine_promise<Result, void_t<typename Result::promise_type>> {
  using promise_type = typename Result::promise_type;
};
template <class Result, class... Arguments>
struct coroutine_traits : __tavro_coroutine_promise<Result> {};

template <class Promise = void>
struct coroutine_handle;

// A bare frame address without ownership: copies share one frame, and none of them destroys it on
// going out of scope.
template <>
struct coroutine_handle<void> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  coroutine_handle& operator=(nullptr_t) noexcept {
    frame_ = nullptr;
    return *this;
  }
  constexpr void* address() const noexcept { return frame_; }
  static constexpr coroutine_handle from_address(void* frame) noexcept {
    coroutine_handle handle;
    handle.frame_ = frame;
    return handle;
  }
  constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
  bool done() const { return __builtin_coro_done(frame_); }
  void operator()() const { resume(); }
  void resume() const { __builtin_coro_resume(frame_); }
  // Frees the frame but leaves frame_ set, so this handle and its copies still test true and must
  // not be used again.
  void destroy() const { __builtin_coro_destroy(frame_); }

 protected:
  void* frame_ = nullptr;
};

// Adds no data to the base, so passing it as a coroutine_handle<> loses only the promise's type.
template <class Promise>
struct coroutine_handle : coroutine_handle<> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  static constexpr coroutine_handle from_address(void* frame) noexcept {
    coroutine_handle handle;
    handle.frame_ = frame;
    return handle;
  }
  // The last argument gives the direction: true goes from promise to frame, false from frame to
  // promise. Both need the same alignment, as the distance between the two depends on it.
  static coroutine_handle from_promise(Promise& promise) noexcept {
    return from_address(__builtin_coro_promise(std::addressof(promise), alignof(Promise), true));
  }
  Promise& promise() const { return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false)); }
};

constexpr bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept { return a.address() == b.address(); }
// less gives a total order even for pointers to unrelated frames, which a plain < does not
// promise.
constexpr bool operator<(coroutine_handle<> a, coroutine_handle<> b) noexcept {
  return less<void*>()(a.address(), b.address());
}

template <class Promise>
struct hash<coroutine_handle<Promise>> {
  size_t operator()(const coroutine_handle<Promise>& handle) const noexcept { return hash<void*>()(handle.address()); }
};

struct noop_coroutine_promise {};
// These members hide the base's, so calls cost nothing here; through a coroutine_handle<> the
// built-ins run on the real no-op frame instead.
template <>
struct coroutine_handle<noop_coroutine_promise> : coroutine_handle<> {
  constexpr explicit operator bool() const noexcept { return true; }
  constexpr bool done() const noexcept { return false; }
  constexpr void operator()() const noexcept {}
  constexpr void resume() const noexcept {}
  constexpr void destroy() const noexcept {}

 private:
  friend coroutine_handle noop_coroutine() noexcept;
  coroutine_handle() noexcept { frame_ = __builtin_coro_noop(); }
};
using noop_coroutine_handle = coroutine_handle<noop_coroutine_promise>;
inline noop_coroutine_handle noop_coroutine() noexcept { return noop_coroutine_handle(); }

struct suspend_always {
  constexpr bool await_ready() const noexcept { return false; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};
// Being ready at once, it goes straight to await_resume and await_suspend is not called.
struct suspend_never {
  constexpr bool await_ready() const noexcept { return true; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
// new without parentheses leaves elements such as char uninitialised, so they must be written
// before they are read.
template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t count) {
  return unique_ptr<T>(new remove_extent_t<T>[count]);
}
template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() { return unique_ptr<T>(new T); }
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
namespace std {
// The shortest text that reads back as the same value, fixed or scientific, whichever is shorter
// (fixed on a tie), as the standard's to_chars without a format gives it.
template <class Real>
to_chars_result __tavro_to_chars_shortest(char* first, char* last, Real value) {
  char scientific[64];
  int digits = 1;
  // Compared as Real, not as double: 0.1f already matches at one digit, "1e-01".
  for (; digits < 17; ++digits) {
    snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    if (static_cast<Real>(strtod(scientific, nullptr)) == value) break;
  }
  char text[400];
  strcpy(text, scientific);
  if (const char* mark = strchr(scientific, 'e')) {
    // Decimals needed for the same digits: 0.1f has one digit and exponent -1, giving 0 + 1 = 1
    // and "0.1"; 1500 has two digits and exponent 3, giving none and "1500". Infinity and NaN have
    // no 'e' and skip this.
    const int exponent = atoi(mark + 1);
    char fixed[400];
    snprintf(fixed, sizeof fixed, "%.*f", digits - 1 > exponent ? digits - 1 - exponent : 0,
             static_cast<double>(value));
    if (strlen(fixed) <= strlen(scientific)) strcpy(text, fixed);
  }
  const size_t length = strlen(text);
  // No terminating zero is written or counted, and a range that is too small is left untouched.
  if (length > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
  memcpy(first, text, length);
  return {first + length, errc()};
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return __tavro_to_chars_shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return __tavro_to_chars_shortest(first, last, value);
}
}  // namespace std
#endif

#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"

// Shared by the fuzz targets: the log's lines are dropped (a reader logs every bad input), and a
// broken promise of a reader stops the run with its reason, which libFuzzer keeps as a crash.
namespace fuzz {

inline void QuietLog() {
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

inline void Expect(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

/*
 * Each draw first reseeds the engine's generator with whole seconds, RangeM from game time and
 * RangeH from the system clock, so equal bounds within one second give equal results.
 */
#include "toolkit/RandomHelper.h"

#include <chrono>

#include "engine/core/Time.h"

namespace ZintarEngine {

int32_t RandomHelper::RangeM(int32_t min, int32_t max) {
  engine::Random::Seed(static_cast<uint32_t>(static_cast<int64_t>(engine::Time::GameTime())));
  return engine::Random::Range(min, max);
}

int32_t RandomHelper::RangeH(int32_t min, int32_t max) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  engine::Random::Seed(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
  return engine::Random::Range(min, max);
}

}  // namespace ZintarEngine

/*
 * Enlarges the buffer with a single resize, which also zeroes the added bytes.
 */
#include "engine/serialization/MemoryBuffer.h"

#include <algorithm>

namespace engine {

void MemoryBuffer::Grow(std::size_t needed) {
  backing_.resize(std::max({needed, kInitialCapacity, backing_.size() * 2}));
}

}  // namespace engine

#include "engine/serialization/MemoryBuffer.h"

#include <algorithm>
#include <cstring>

namespace engine {

void MemoryBuffer::Reserve(std::size_t needed) {
  if (needed <= backing_.size()) return;
  backing_.resize(std::max({needed, kInitialCapacity, backing_.size() * 2}));
}

void MemoryBuffer::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  Reserve(length_ + bytes.size());
  std::memcpy(backing_.data() + length_, bytes.data(), bytes.size());
  length_ += bytes.size();
}

void MemoryBuffer::WriteByte(std::uint8_t byte) {
  Reserve(length_ + 1);
  backing_[length_++] = byte;
}

}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace engine {

// A growable byte buffer that grows the way the platform's memory stream does: to 256 bytes at the
// first write, then to twice its capacity (or to what a write needs, when that is more). The bytes
// past the written length are zero, and Backing() exposes the whole capacity, because stored object
// values were written with that padding.
class MemoryBuffer {
 public:
  static constexpr std::size_t kInitialCapacity = 256;

  void Write(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    Reserve(length_ + bytes.size());
    std::memcpy(backing_.data() + length_, bytes.data(), bytes.size());
    length_ += bytes.size();
  }
  void WriteByte(std::uint8_t byte) {
    Reserve(length_ + 1);
    backing_[length_++] = byte;
  }

  std::size_t Length() const { return length_; }
  std::size_t Capacity() const { return backing_.size(); }
  std::span<const std::uint8_t> Written() const { return {backing_.data(), length_}; }
  std::span<const std::uint8_t> Backing() const { return backing_; }

 private:
  void Reserve(std::size_t needed) {
    if (needed > backing_.size()) Grow(needed);
  }
  void Grow(std::size_t needed);

  std::vector<std::uint8_t> backing_;
  std::size_t length_ = 0;
};

}  // namespace engine

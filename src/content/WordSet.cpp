#include "content/WordSet.h"

#include <array>
#include <functional>
#include <utility>

namespace TavroWordGame {
namespace {

uint32_t HashOf(std::u16string_view word) { return static_cast<uint32_t>(std::hash<std::u16string_view>{}(word)); }

uint64_t Slot(uint32_t hash, std::size_t index) {
  return (static_cast<uint64_t>(hash) << 32) | static_cast<uint64_t>(index + 1);
}
uint32_t SlotHash(uint64_t slot) { return static_cast<uint32_t>(slot >> 32); }
std::size_t SlotIndex(uint64_t slot) { return static_cast<uint32_t>(slot) - 1; }

}  // namespace

void WordSet::Clear() {
  slots.clear();
  words.clear();
  mask = 0;
  distinct = 0;
}

void WordSet::Assign(std::vector<std::u16string_view> all) {
  Clear();
  words = std::move(all);
  std::size_t capacity = 16;
  while (capacity < words.size() * 2) capacity *= 2;  // at most half full: short probe runs
  slots.assign(capacity, 0);
  mask = capacity - 1;

  // The table is larger than the caches: hash each word a few words ahead of its insertion and
  // ask for its slot then, so the insertion finds it at hand.
  constexpr std::size_t kAhead = 16;
  std::array<uint32_t, kAhead> hashes{};
  const auto prepare = [&](std::size_t i) {
    if (i >= words.size()) return;
    hashes[i % kAhead] = HashOf(words[i]);
    __builtin_prefetch(&slots[hashes[i % kAhead] & mask]);
  };
  for (std::size_t i = 0; i < kAhead; ++i) prepare(i);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const uint32_t hash = hashes[i % kAhead];
    prepare(i + kAhead);
    std::size_t at = hash & mask;
    bool present = false;
    for (; slots[at] != 0; at = (at + 1) & mask) {
      if (SlotHash(slots[at]) == hash && words[SlotIndex(slots[at])] == words[i]) {
        present = true;
        break;
      }
    }
    if (present) continue;
    slots[at] = Slot(hash, i);
    ++distinct;
  }
}

bool WordSet::Contains(std::u16string_view word) const {
  if (slots.empty()) return false;
  const uint32_t hash = HashOf(word);
  for (std::size_t at = hash & mask; slots[at] != 0; at = (at + 1) & mask) {
    if (SlotHash(slots[at]) == hash && words[SlotIndex(slots[at])] == word) return true;
  }
  return false;
}

}  // namespace TavroWordGame

#pragma once
// Counts every heap allocation of the program that includes it (once, in its one source file), so
// a benchmark can say how many allocations a step made.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The replaced operators below allocate with malloc and free with free; GCC sees a new expression's
// pointer reach free() once it inlines them and warns, wrongly here, for the rest of the program.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace counting {
inline std::atomic<uint64_t> allocations{0};
inline uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }
}  // namespace counting

void* operator new(std::size_t size) {
  counting::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  counting::allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

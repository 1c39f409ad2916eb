#pragma once

namespace engine {

// How a lower layer reaches something that a higher one implements without including it: the lower
// layer names the interface, the higher one registers how to find the implementation (once, at static
// initialisation, or at start-up where the program chooses one of several), and the lower one asks
// each time it needs it. Nothing is cached, so an implementation that is made on first use, or comes
// and goes with the scene, is found as it is then.
template <class Interface>
class Provider {
 public:
  using Finder = Interface* (*)();

  static void Register(Finder finder) { finder_ = finder; }
  // Null when nothing is registered or the finder finds nothing now.
  static Interface* Find() { return finder_ ? finder_() : nullptr; }

 private:
  static inline Finder finder_ = nullptr;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Every Provider's registration, so that a test can put back those the process started with and
// forget those made since.
class ProviderRegistrations {
 public:
  class Saved {
    friend class ProviderRegistrations;
    std::vector<void (*)()> finders_;
  };

  static Saved Save() {
    Saved saved;
    for (const Slot& slot : Slots()) saved.finders_.push_back(slot.get());
    return saved;
  }
  // A Provider first registered after the save is left with nothing registered.
  static void Restore(const Saved& saved) {
    for (std::size_t i = 0; i < Slots().size(); ++i)
      Slots()[i].set(i < saved.finders_.size() ? saved.finders_[i] : nullptr);
  }

 private:
  template <class Interface>
  friend class Provider;

  // A finder of any Provider's type, as one function-pointer type (converted back before use).
  struct Slot {
    void (*(*get)())();
    void (*set)(void (*)());
  };
  // Made on first use: Providers register from static initialisers of other files.
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
  }
};

// How a lower layer reaches something that a higher one implements without including it: the lower
// layer names the interface, the higher one registers how to find the implementation (once, at static
// initialisation, or at start-up where the program chooses one of several), and the lower one asks
// each time it needs it. Nothing is cached, so an implementation that is made on first use, or comes
// and goes with the scene, is found as it is then.
template <class Interface>
class Provider {
 public:
  using Finder = Interface* (*)();

  static void Register(Finder finder) {
    static const bool tracked = (ProviderRegistrations::Slots().push_back({&Get, &Set}), true);
    static_cast<void>(tracked);
    finder_ = finder;
  }
  // Null when nothing is registered or the finder finds nothing now.
  static Interface* Find() { return finder_ ? finder_() : nullptr; }

 private:
  static void (*Get())() { return reinterpret_cast<void (*)()>(finder_); }
  static void Set(void (*finder)()) { finder_ = reinterpret_cast<Finder>(finder); }

  static inline Finder finder_ = nullptr;
};

}  // namespace engine

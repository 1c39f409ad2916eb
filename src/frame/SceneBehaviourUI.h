#pragma once
#include "frame/PageBehaviour.h"
#include "frame/PagesEnum.h"

namespace TavroWordGame {

// Base of the full pages (T is the page class itself). A page class declares its template path
// after "Pages/" as `static constexpr const char* PageAddress`; one without it must already be in
// the scene when first used. Overrides of the virtual operations call the base first.
template <class T>
class SceneBehaviourUI : public PageBehaviour {
 public:
  static T* Instance() { return PageInstance<T>(instance); }
  // The place that PageChanger knows this page as.
  virtual PagesEnum Page() const { return PagesEnum::None; }

 protected:
  void Awake() override {
    PageBehaviour::Awake();
    instance = static_cast<T*>(this);
  }

 private:
  static inline engine::WeakRef<T> instance;
};

}  // namespace TavroWordGame

#pragma once
#include "frame/PageBehaviour.h"

namespace TavroWordGame {

// Base of the pop-ups and the secondary pages that PageChanger never switches to (T is the page
// class itself); as SceneBehaviourUI, without a place of its own.
template <class T>
class SceneBehaviourMinimalUI : public PageBehaviour {
 public:
  static T* Instance() { return PageInstance<T>(instance); }

 protected:
  void Awake() override {
    PageBehaviour::Awake();
    instance = static_cast<T*>(this);
  }
  void ShowEndAnimation() override { ClearChangeStateRoutine(); }
  void HideEndAnimation() override { ClearChangeStateRoutine(); }

 private:
  static inline engine::WeakRef<T> instance;
};

}  // namespace TavroWordGame

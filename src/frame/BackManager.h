#pragma once
#include <functional>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"

namespace TavroWordGame {

// The back stack: whoever opens something that the back key should close pushes the callback that
// closes it; the back key and the pages' back buttons run the newest one. The key is read after the
// pages' own per-frame checks, so a press that empties the stack is not also seen as one on an empty
// stack in the same frame.
class BackManager : public engine::Component {
 public:
  static BackManager* Instance();

  // When false, the back key is ignored; back buttons still work.
  bool AllowBack = true;

  bool HaveAction() const { return !actions.empty(); }
  int ActionCount() const { return static_cast<int>(actions.size()); }
  // An empty callback is an entry too: one back press removes it and runs nothing.
  void AddAction(std::function<void()> action) { actions.push_back(std::move(action)); }
  void RemoveAllActions() { actions.clear(); }
  void RemoveLastAction();
  // Runs the newest entry, then removes whichever entry is newest once it has returned.
  void ApplyBack();

  int UpdateOrder() const override { return kRunsAfterPages; }

 protected:
  void Update() override;

 private:
  static constexpr int kRunsAfterPages = 1000;
  std::vector<std::function<void()>> actions;
  static inline engine::WeakRef<BackManager> instance;
};

}  // namespace TavroWordGame

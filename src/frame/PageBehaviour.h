#pragma once
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateInstance.h"
#include "engine/routine/Routine.h"
#include "frame/CanvasManager.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace TavroWordGame {

// A page that cannot be made: no object in the scene and no template to build it from.
class PageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What every page shares: one show or hide routine at a time, each playing "Show" or "Hide" on the
// page's animator and waiting animationDuration seconds of real time. The page's own object stays
// active so that its routines run; the animator's object (the page's content) is switched on when
// shown and off once hidden. Pages derive from SceneBehaviourUI<T> or SceneBehaviourMinimalUI<T>.
class PageBehaviour : public engine::Component {
 public:
  static constexpr const char* PagesAddress = "Pages/";

  void Author(engine::Fields& f) override;

  virtual CanvasManager::RootsEnum RootType() const { return CanvasManager::RootsEnum::Pages; }
  // Both do nothing when the page already is (or is becoming) shown, or hidden.
  virtual void Show();
  virtual void Hide();
  // True from Show() until Hide().
  bool show() const { return show_; }
  // Reading Instance() is what creates a page; this lets a caller say so.
  void CreateInstance() {}
  // Wired to the page's back buttons: one step of the back stack.
  void ApplyBack();

  // Hides every page and pop-up that is shown, but those kept. For a flow that leaves a screen
  // for good and empties the back stack: the undo steps that would have closed them are gone, and
  // a page left shown could never be opened again.
  static void HideAllBut(std::initializer_list<const PageBehaviour*> kept);

 protected:
  void Awake() override;
  // Called once, after the page is made from its template and placed on its canvas root.
  virtual void Init() {}
  virtual void ShowEndAnimation() {}
  virtual void HideEndAnimation() {}
  void ClearChangeStateRoutine() { changeStateRoutine = {}; }

  engine::Transform* rectTr = nullptr;
  engine::Animator* animator = nullptr;

 private:
  template <class T>
  friend T* PageInstance(engine::WeakRef<T>& instance);

  void InitInstance();
  engine::Routine ShowRoutine();
  engine::Routine HideRoutine();
  // The animator, or null after reporting once that the template has none.
  engine::Animator* ContentAnimator();

  bool ShowAnimationOverlay = true;
  engine::RoutineHandle changeStateRoutine;
  float animationDuration = 0.65f;
  bool show_ = false;
  bool missingAnimatorReported_ = false;
};

// A page's template path after "Pages/": T::PageAddress, or "" for a page with no template.
template <class T>
std::string GetPathByType() {
  if constexpr (requires { T::PageAddress; })
    return std::string(T::PageAddress);
  else
    return {};
}

// The page's one instance: the live one, else an active one in the scene (used as it is), else a new
// one from its template, placed on its canvas root. Throws PageError when none can be had.
template <class T>
T* PageInstance(engine::WeakRef<T>& instance) {
  if (T* live = instance.Get()) return live;
  if (T* found = engine::Scene::Current().FindComponent<T>()) {
    instance = found;
    return found;
  }
  const std::string path = GetPathByType<T>();
  if (path.empty())
    throw PageError(std::string("the page ") + typeid(T).name() + " has no template and is not in the scene");
  const std::string address = PageBehaviour::PagesAddress + path;
  T* page = engine::InstantiateWithComponent<T>(address, typeid(T).name());
  if (!page) throw PageError("the page of " + address + " cannot be made");
  instance = page;
  page->InitInstance();
  return page;
}

}  // namespace TavroWordGame

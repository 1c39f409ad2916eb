#include "frame/PageBehaviour.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "frame/BackManager.h"
#include "frame/UIHelper.h"

using namespace engine;

namespace TavroWordGame {

void PageBehaviour::Author(Fields& f) {
  f("ShowAnimationOverlay", ShowAnimationOverlay)("animationDuration", animationDuration)("animator", animator);
}

namespace {

// Every page made so far; pages are never destroyed, but the list does not count on it.
std::vector<WeakRef<PageBehaviour>>& Pages() {
  static std::vector<WeakRef<PageBehaviour>> pages;
  return pages;
}

}  // namespace

void PageBehaviour::Awake() {
  Component::Awake();
  auto& pages = Pages();
  std::erase_if(pages, [](const WeakRef<PageBehaviour>& page) { return !page; });
  pages.emplace_back(this);
}

void PageBehaviour::HideAllBut(std::initializer_list<const PageBehaviour*> kept) {
  // A copy: a page's Hide may make another page.
  const std::vector<WeakRef<PageBehaviour>> pages = Pages();
  for (const WeakRef<PageBehaviour>& ref : pages) {
    PageBehaviour* page = ref.Get();
    if (page && page->show() && std::find(kept.begin(), kept.end(), page) == kept.end()) page->Hide();
  }
}

void PageBehaviour::InitInstance() {
  CanvasManager* canvas = CanvasManager::Instance();
  Transform* root = canvas ? canvas->GetRoot(RootType()) : nullptr;
  rectTr = &GetTransform();
  if (root) {
    GameObject().SetParent(&root->Owner(), false);
    rectTr->SetAnchorMin(root->AnchorMin());
    rectTr->SetAnchorMax(root->AnchorMax());
    rectTr->SetAnchoredPosition(root->AnchoredPosition());
    rectTr->SetSizeDelta(root->SizeDelta());
    // A flat z scale would leave the page's matrix without an inverse, and pointer hits need one.
    rectTr->SetLocalScale({1, 1, 1});
    rectTr->SetLocalPosition({0, 0, 0});
  } else {
    Log::Warning("the canvas has no root for the page " + GameObject().Name() + "; it stays where it was made");
  }
  Init();
}

void PageBehaviour::Show() {
  if (show_) return;
  show_ = true;
  if (ShowAnimationOverlay)
    GetTransform().SetAsLastSibling();
  else
    GetTransform().SetAsFirstSibling();
  changeStateRoutine.Stop();
  changeStateRoutine = StartRoutine(ShowRoutine());
}

void PageBehaviour::Hide() {
  if (!show_) return;
  show_ = false;
  changeStateRoutine.Stop();
  changeStateRoutine = StartRoutine(HideRoutine());
}

void PageBehaviour::ApplyBack() { BackManager::Instance()->ApplyBack(); }

Animator* PageBehaviour::ContentAnimator() {
  if (!animator && !missingAnimatorReported_) {
    missingAnimatorReported_ = true;
    Log::Error("the page " + GameObject().PathName() + " has no animator: its content is never shown or hidden");
  }
  return animator;
}

Routine PageBehaviour::ShowRoutine() {
  if (Animator* content = ContentAnimator()) {
    content->GameObject().SetActive(true);
    content->Play(UIHelper::ShowStateAnimation);
  }
  co_await WaitRealtime{animationDuration};
  ShowEndAnimation();
}

Routine PageBehaviour::HideRoutine() {
  Animator* content = ContentAnimator();
  if (content) content->Play(UIHelper::HideStateAnimation);
  co_await WaitRealtime{animationDuration};
  // The page's own object must stay active for its routines; only content below it is switched off.
  if (content && &content->GameObject() != &GameObject()) content->GameObject().SetActive(false);
  HideEndAnimation();
}

}  // namespace TavroWordGame

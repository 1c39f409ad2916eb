#include "screens/PooledScrollRect.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/StackLayout.h"

using namespace engine;

TAVRO_COMPONENT(PooledScrollRect);

namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void PooledScrollRect::Start() {
  ScrollView::Start();
  StopMovement();
  if (content) {
    contentRectTransform = content;
    layout = content->Owner().GetComponent<StackLayout>();
    UpdateLayout();  // the content's authored length may not be its children's
  }
}

void PooledScrollRect::Refresh(int32_t count) {
  while (!virtualItems.empty()) Remove(ChildPosition::Last);
  maxIndex = count;
}

void PooledScrollRect::SetContentAnchoredPos(Vector2 position) {
  if (isDragging) OnEndDrag(lastBeginDragEventData);
  if (content) content->SetAnchoredPosition(position);
}

void PooledScrollRect::OnBeginDrag(const PointerEventData& data) {
  lastBeginDragEventData = data;
  isDragging = true;
  ScrollView::OnBeginDrag(data);
}

void PooledScrollRect::OnEndDrag(const PointerEventData& data) {
  isDragging = false;
  ScrollView::OnEndDrag(data);
}

bool PooledScrollRect::Ready() const {
  if (!CreateItemCallback || !content || !contentRectTransform || !layout) return false;
  return !HaveItemCallback || HaveItemCallback();
}

void PooledScrollRect::LateUpdate() {
  // The edges are filled before the scroll view applies its limits as well as after, so that it
  // never pulls back content that only had not been filled yet.
  UpdateItems();
  ScrollView::LateUpdate();
  UpdateItems();
}

void PooledScrollRect::UpdateItems() {
  if (contentRectTransform && !layout && !missingLayoutReported) {
    missingLayoutReported = true;
    Log::Error("the pooled list \"" + GameObject().PathName() +
               "\" has no StackLayout on its content; it shows nothing");
  }
  if (!Ready()) return;
  const bool wasDragging = isDragging;
  const Vector2 velocity = Velocity();
  FillEdges();
  if (wasDragging && !isDragging) {
    lastBeginDragEventData.position = Input::PointerPosition();
    UpdateLayout();
    OnBeginDrag(lastBeginDragEventData);
    // The drag goes on: a flick that moves rows at the top on every frame keeps its speed.
    SetVelocity(velocity);
  }
}

void PooledScrollRect::OnContentScrolled() {
  if (Ready()) FillEdges();
}

void PooledScrollRect::FillEdges() {
  if (emptyItemFrame == Time::FrameCount()) return;
  while (CanAdd(ChildPosition::Last) && Add(ChildPosition::Last)) {}
  while (CanAdd(ChildPosition::First) && Add(ChildPosition::First)) {}
  while (CanRemove(ChildPosition::First)) Remove(ChildPosition::First);
  while (CanRemove(ChildPosition::Last)) Remove(ChildPosition::Last);
}

int32_t PooledScrollRect::NextIndex(ChildPosition position) const {
  if (virtualItems.empty()) return 0;
  return position == ChildPosition::Last ? virtualItems.back().index + 1 : virtualItems.front().index - 1;
}

bool PooledScrollRect::CanAdd(ChildPosition position) const {
  const int32_t next = NextIndex(position);
  if (position == ChildPosition::Last) {
    if (maxIndex != -1 && next >= maxIndex) return false;
    // The far end of the content stands inside the viewport: a gap to fill.
    return Along(contentRectTransform->OffsetMin(), Axis()) > 0;
  }
  if (next < 0) return false;
  // The start of the content stands inside the viewport.
  return Along(contentRectTransform->OffsetMax(), Axis()) < 0;
}

bool PooledScrollRect::CanRemove(ChildPosition position) const {
  if (virtualItems.size() <= 1) return false;
  const int axis = Axis();
  const float normalized = Along(NormalizedPosition(), axis);
  if (position == ChildPosition::Last) {
    if (normalized >= 1) return false;
    // The content reaches past the viewport by more than its last item.
    const Transform& last = virtualItems.back().item->GetTransform();
    const Transform& beforeLast = virtualItems[virtualItems.size() - 2].item->GetTransform();
    return Along(contentRectTransform->OffsetMin(), axis) <
           Along(last.OffsetMin(), axis) - Along(beforeLast.OffsetMin(), axis);
  }
  // Past the end (pulled beyond it) the top stays; at the end itself, as when the bottom is filled
  // exactly, rows that left at the top still go.
  if (normalized < 0) return false;
  const Transform& second = virtualItems[1].item->GetTransform();
  return Along(second.OffsetMax(), axis) > -Along(contentRectTransform->OffsetMax(), axis);
}

bool PooledScrollRect::Add(ChildPosition position) {
  const int32_t index = NextIndex(position);
  SceneObject* pooled = nullptr;
  if (!pool.empty()) {
    pooled = pool.back();
    pool.pop_back();
  }
  SceneObject* object = CreateItemCallback(index, pooled);
  if (!object) {
    maxIndex = index;
    if (pooled) {
      pool.push_back(pooled);
      pooled->SetActive(false);
    }
    return false;
  }
  if (pooled && object != pooled) {
    // The owner made a new item; the one it was offered stays for later.
    pool.push_back(pooled);
    pooled->SetActive(false);
  }
  // Where the item that starts the list now stands, to keep it there once the new one is before it.
  const Transform* oldFirst = virtualItems.empty() ? nullptr : &virtualItems.front().item->GetTransform();
  const float oldFirstBefore = oldFirst ? Along(oldFirst->OffsetMax(), Axis()) : 0;

  object->SetActive(true);
  object->SetParent(&contentRectTransform->Owner(), false);
  Transform& tr = object->GetTransform();
  tr.SetLocalScale({1, 1, 1});
  if (position == ChildPosition::Last)
    tr.SetAsLastSibling();
  else
    tr.SetAsFirstSibling();
  tr.SetLocalPosition({0, 0, 0});
  UpdateLayout();

  if (position == ChildPosition::Last) {
    virtualItems.push_back({object, index});
  } else {
    if (oldFirst) MoveAlongAxis(oldFirstBefore - Along(oldFirst->OffsetMax(), Axis()));
    virtualItems.push_front({object, index});
  }
  if (Along(tr.Size(), Axis()) <= 0) {
    // An item with no length never fills a gap: adding more of them would not end.
    emptyItemFrame = Time::FrameCount();
    if (!emptyItemReported) {
      emptyItemReported = true;
      Log::Error("the pooled list \"" + GameObject().PathName() + "\" got an item of no length at index " +
                 std::to_string(index) + "; it stops filling there for this frame");
    }
    return false;
  }
  return true;
}

void PooledScrollRect::Remove(ChildPosition position) {
  const bool atFirst = position == ChildPosition::First;
  SceneObject* object = atFirst ? virtualItems.front().item : virtualItems.back().item;
  // The item that starts the list once the first one is gone, to keep it where it is.
  const Transform* second = atFirst && virtualItems.size() > 1 ? &virtualItems[1].item->GetTransform() : nullptr;
  const float secondBefore = second ? Along(second->OffsetMax(), Axis()) : 0;

  object->SetActive(false);
  if (atFirst)
    virtualItems.pop_front();
  else
    virtualItems.pop_back();
  pool.push_back(object);
  UpdateLayout();
  if (second) MoveAlongAxis(secondBefore - Along(second->OffsetMax(), Axis()));
}

void PooledScrollRect::UpdateLayout() {
  if (layout) layout->Rebuild();
}

void PooledScrollRect::MoveAlongAxis(float delta) {
  Vector2 position = contentRectTransform->AnchoredPosition();
  if (Axis() == 0)
    position.x += delta;
  else
    position.y += delta;
  SetContentAnchoredPos(position);
}

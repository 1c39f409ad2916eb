#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

void CollectHits(SceneObject& object, Vector2 point, SceneObject*& topmost) {
  if (!object.ActiveInHierarchy()) return;
  if (const auto* group = object.GetComponent<CanvasGroup>();
      group && group->IsActiveAndEnabled() && !group->blocksRaycasts)
    return;
  // The point in this object's space, worked out at most once and only when something asks.
  bool inside = false, known = false;
  const auto contains = [&] {
    if (!known) inside = object.GetTransform().ContainsWorldPoint(point), known = true;
    return inside;
  };
  if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled() && !contains()) return;
  if (topmost != &object) {
    bool hit = false;
    object.ForEachComponent<Graphic>([&](const Graphic& graphic) {
      hit = hit || (graphic.raycastTarget && graphic.IsActiveAndEnabled() && contains());
    });
    if (hit) topmost = &object;  // later in tree order is drawn on top
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectHits(*object.Child(i), point, topmost);
}

// Handlers are found through the component kind masks: a dynamic_cast only on a component that
// is known to be one.
template <class Handler>
Handler* FindOn(SceneObject* object) {
  Handler* found = nullptr;
  object->ForEachComponent<Handler>([&](Handler& handler) {
    if (!found && dynamic_cast<Component&>(handler).IsActiveAndEnabled()) found = &handler;
  });
  return found;
}

// The first object from target upward that handles the event.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* target) {
  for (SceneObject* o = target; o; o = o->Parent())
    if (FindOn<Handler>(o)) return o;
  return nullptr;
}

// An exception from a handler (a click listener, say) ends that handler's step, not the game.
template <class Handler, class Call>
void Send(SceneObject* object, Call call) {
  if (!object || !object->ActiveInHierarchy()) return;
  const uint64_t bit = KindBit<Handler>();
  if (bit != ComponentKind::kNone && !object->HasComponentKind(bit)) return;
  // A handler may add components: the list is walked by index and read again each step.
  for (size_t i = 0; i < object->Components().size(); ++i) {
    Component* component = object->Components()[i].get();
    auto* handler = dynamic_cast<Handler*>(component);
    if (!handler || !component->IsActiveAndEnabled()) continue;
    try {
      call(*handler);
    } catch (const std::exception& error) {
      Log::Error("a pointer event on " + object->PathName() + " failed: " + error.what());
    }
  }
}

}  // namespace

SceneObject* EventSystem::Raycast(Scene& scene, Vector2 point) {
  SceneObject* topmost = nullptr;
  for (size_t i = 0; i < scene.RootCount(); ++i) CollectHits(*scene.Root(i), point, topmost);
  return topmost;
}

SceneObject* EventSystem::Hovered() const { return hovered_.empty() ? nullptr : hovered_.front().Get(); }

void EventSystem::UpdateHover(SceneObject* target, const PointerEventData& data) {
  // Nothing to tell when the pointer is over the same object as before (its ancestors cannot have
  // changed without a change of the scene, which the caller checks first).
  if (!hovered_.empty() && hovered_.front().Get() == target && target) {
    bool same = true;
    size_t depth = 0;
    for (SceneObject* o = target; o && same; o = o->Parent(), ++depth)
      same = depth < hovered_.size() && hovered_[depth].Get() == o;
    if (same && depth == hovered_.size()) return;
  }
  if (!target && hovered_.empty()) return;
  now_.clear();
  for (SceneObject* o = target; o; o = o->Parent()) now_.push_back(o);
  before_.clear();
  for (const auto& ref : hovered_)
    if (SceneObject* o = ref.Get()) before_.push_back(o);

  for (SceneObject* o : before_)
    if (std::find(now_.begin(), now_.end(), o) == now_.end())
      Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  hovered_.clear();
  for (SceneObject* o : now_) hovered_.emplace_back(o);
  // Outermost first, as the pointer crosses into the parent before the child.
  for (auto it = now_.rbegin(); it != now_.rend(); ++it)
    if (std::find(before_.begin(), before_.end(), *it) == before_.end())
      Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

SceneObject* EventSystem::TargetUnder(Scene& scene, const InputFrame& input) {
  if (!input.pointerPresent) {
    raycastValid_ = false;
    return nullptr;
  }
  // The same pointer over an unchanged scene hits the same object: no need to look again.
  const bool still = raycastValid_ && input.pointerPosition == raycastPosition_ &&
                     Scene::Revision() == raycastRevision_ && !input.pointerPressed && !input.pointerReleased;
  if (!still) {
    raycastHit_ = Raycast(scene, input.pointerPosition);
    raycastPosition_ = input.pointerPosition;
    raycastRevision_ = Scene::Revision();
    raycastValid_ = true;
    ++raycasts_;
  }
  return raycastHit_.Get();
}

void EventSystem::Process(Scene& scene, const InputFrame& input) {
  PointerEventData data;
  data.position = input.pointerPosition;
  data.delta = input.pointerPosition - lastPosition_;
  data.pressPosition = pressPosition_;
  lastPosition_ = input.pointerPosition;

  SceneObject* target = TargetUnder(scene, input);
  data.target = target;

  if (input.pointerPressed) {
    // A press and the moves after it can reach one frame together: the press lands where it was
    // made, which is where the frame's pointer path begins.
    const Vector2 pressAt = input.pointerPath.Empty() ? input.pointerPosition : input.pointerPath[0];
    SceneObject* pressed = pressAt == input.pointerPosition ? target : Raycast(scene, pressAt);
    PointerEventData press = data;
    press.position = pressAt;
    press.target = pressed;
    pressPosition_ = press.pressPosition = data.pressPosition = pressAt;
    dragging_ = false;
    // The enter that comes with a touch lands before its press.
    UpdateHover(pressed, press);
    pressTarget_ = FindHandlerObject<IPointerDownHandler>(pressed);
    clickTarget_ = FindHandlerObject<IPointerClickHandler>(pressed);
    dragTarget_ = FindHandlerObject<IDragHandler>(pressed);
    Send<IPointerDownHandler>(pressTarget_.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(press); });
    if (pressed != target) UpdateHover(target, data);
  } else {
    UpdateHover(target, data);
  }

  if (input.pointerHeld && dragTarget_) {
    if (!dragging_ && Vector2::Distance(input.pointerPosition, pressPosition_) > kDragThreshold) {
      dragging_ = true;
      clickTarget_ = {};
      Send<IBeginDragHandler>(dragTarget_.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (dragging_) Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }

  if (input.wheelDelta.x != 0 || input.wheelDelta.y != 0) {
    data.scrollDelta = input.wheelDelta;
    Send<IScrollHandler>(FindHandlerObject<IScrollHandler>(target), [&](IScrollHandler& h) { h.OnScroll(data); });
  }

  if (input.pointerReleased) {
    Send<IPointerUpHandler>(pressTarget_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (SceneObject* clicked = clickTarget_.Get();
        clicked && clicked == FindHandlerObject<IPointerClickHandler>(target))
      Send<IPointerClickHandler>(clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (dragging_) Send<IEndDragHandler>(dragTarget_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    pressTarget_ = clickTarget_ = dragTarget_ = {};
    dragging_ = false;
    if (!input.pointerPresent) UpdateHover(nullptr, data);
  }
}

}  // namespace engine

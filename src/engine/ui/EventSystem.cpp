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
  if (const auto* mask = object.GetComponent<RectMask>();
      mask && mask->IsActiveAndEnabled() && !object.GetTransform().ContainsWorldPoint(point))
    return;
  for (const Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->raycastTarget && graphic->IsActiveAndEnabled() && object.GetTransform().ContainsWorldPoint(point)) {
      topmost = &object;  // later in tree order is drawn on top
      break;
    }
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectHits(*object.Child(i), point, topmost);
}

template <class Handler>
Handler* FindOn(SceneObject* object) {
  for (const auto& component : object->Components())
    if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && component->IsActiveAndEnabled())
      return handler;
  return nullptr;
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
  std::vector<SceneObject*> now;
  for (SceneObject* o = target; o; o = o->Parent()) now.push_back(o);
  std::vector<SceneObject*> before;
  for (const auto& ref : hovered_)
    if (SceneObject* o = ref.Get()) before.push_back(o);

  for (SceneObject* o : before)
    if (std::find(now.begin(), now.end(), o) == now.end())
      Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  hovered_.clear();
  for (SceneObject* o : now) hovered_.emplace_back(o);
  // Outermost first, as the pointer crosses into the parent before the child.
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (std::find(before.begin(), before.end(), *it) == before.end())
      Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Process(Scene& scene, const InputFrame& input) {
  PointerEventData data;
  data.position = input.pointerPosition;
  data.delta = input.pointerPosition - lastPosition_;
  data.pressPosition = pressPosition_;
  lastPosition_ = input.pointerPosition;

  SceneObject* target = input.pointerPresent ? Raycast(scene, input.pointerPosition) : nullptr;
  data.target = target;

  if (input.pointerPressed) {
    pressPosition_ = data.pressPosition = input.pointerPosition;
    dragging_ = false;
    // The enter that comes with a touch lands before its press.
    UpdateHover(target, data);
    pressTarget_ = FindHandlerObject<IPointerDownHandler>(target);
    clickTarget_ = FindHandlerObject<IPointerClickHandler>(target);
    dragTarget_ = FindHandlerObject<IDragHandler>(target);
    Send<IPointerDownHandler>(pressTarget_.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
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

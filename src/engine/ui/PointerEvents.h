/*
 * Turns pointer handler calls into events that other code can listen to. Each override hands its
 * data straight to the matching event and stores nothing.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Lets code listen to the pointer events of an object without a component of its own.
class PointerEvents : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
 public:
  // Down, up and click stop at this object even when nobody listens, because the class implements
  // their handlers; drags have no handler here and go on to an ancestor.
  Event<const PointerEventData&> pointerEnter, pointerExit, pointerDown, pointerUp, pointerClick;

  void OnPointerEnter(const PointerEventData& data) override { pointerEnter.Invoke(data); }
  void OnPointerExit(const PointerEventData& data) override { pointerExit.Invoke(data); }
  void OnPointerDown(const PointerEventData& data) override { pointerDown.Invoke(data); }
  void OnPointerUp(const PointerEventData& data) override { pointerUp.Invoke(data); }
  void OnPointerClick(const PointerEventData& data) override { pointerClick.Invoke(data); }
};

}  // namespace engine

/*
 * Walks the children in order with a running length, pins each stacked child at that distance from
 * the top or right edge, and finally resizes the rectangle to the total.
 */
#include "engine/ui/StackLayout.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/StackGap.h"

namespace engine {

TAVRO_COMPONENT(StackLayout);

void StackLayout::Author(Fields& f) { f("vertical", vertical)("spacing", spacing)("padding", padding); }

void StackLayout::Rebuild() {
  Transform& self = GetTransform();
  float length = padding;
  bool first = true;
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    Transform& child = *self.Child(i);
    if (!child.Owner().ActiveSelf()) continue;
    // A backdrop: its length follows the rectangle's, so it cannot stand in the stack.
    const bool stretched =
        vertical ? child.AnchorMin().y != child.AnchorMax().y : child.AnchorMin().x != child.AnchorMax().x;
    if (stretched) continue;
    // Added only between stacked children, so hidden and stretched ones leave no empty slot.
    if (!first) length += spacing;
    first = false;
    const StackGap* gap = child.Owner().GetComponent<StackGap>();
    if (gap) length += gap->before;
    // Anchored and pivoted on the start edge, the child stands `length` in from it.
    if (vertical) {
      child.SetAnchorMin({child.AnchorMin().x, 1});
      child.SetAnchorMax({child.AnchorMax().x, 1});
      child.SetPivot({child.Pivot().x, 1});
      // With padding 10, spacing 5 and children 40 high, the first stands at -10, the second at
      // -55, and the total is 105.
      child.SetAnchoredPosition({child.AnchoredPosition().x, -length});
      length += child.Size().y;
    } else {
      child.SetAnchorMin({1, child.AnchorMin().y});
      child.SetAnchorMax({1, child.AnchorMax().y});
      child.SetPivot({1, child.Pivot().y});
      child.SetAnchoredPosition({-length, child.AnchoredPosition().y});
      length += child.Size().x;
    }
    if (gap) length += gap->after;
  }
  length += padding;
  const Vector2 size = self.Size();
  const Vector2 delta = self.SizeDelta();
  // The size delta is relative to the anchors, so it changes by the difference between wanted and
  // current size: at size 300 and delta -20, a length of 105 gives -215.
  if (vertical)
    self.SetSizeDelta({delta.x, delta.y + length - size.y});
  else
    self.SetSizeDelta({delta.x + length - size.x, delta.y});
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class SceneObject;
class StackLayout;
class Transform;
}  // namespace engine

// A scroll view for long lists that keeps only the items near the visible part alive. It asks its
// owner for the item of an index when an edge of the list needs one, releases items that have
// scrolled out into a pool of inactive objects and hands them back for reuse; it never destroys an
// item. Adding or removing at the start moves the content by that item's length, so the items on
// screen stay where they are, and a drag in progress goes on through the jump. The content is
// stretched over the viewport and stacks its items with a StackLayout: a column from the top, or a
// row from the right.
class PooledScrollRect : public engine::ScrollView {
 public:
  enum class ChildPosition { First = 0, Last = 1 };

  // Returns the object that shows index, normally pooledObject (which may be null) filled in, or
  // null when there is no item at index: the end of the data.
  using CreateItemCallbackDelegate =
      std::function<engine::SceneObject*(int32_t index, engine::SceneObject* pooledObject)>;
  // Whether the list has data at all.
  using HaveItem = std::function<bool()>;

  struct VirtualListItem {
    engine::SceneObject* item = nullptr;
    int32_t index = 0;
  };

  CreateItemCallbackDelegate CreateItemCallback;
  HaveItem HaveItemCallback;

  // Releases every live item into the pool (the last first) and sets the end of the data to count;
  // the list fills again from index 0 on the next frames.
  void Refresh(int32_t count);
  // Ends a drag in progress first, so that it can begin again from the new place.
  void SetContentAnchoredPos(engine::Vector2 position);

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

  const std::deque<VirtualListItem>& VirtualItems() const { return virtualItems; }
  size_t PoolSize() const { return pool.size(); }
  // One past the last index of the data, or -1 while its end has not been found.
  int32_t MaxIndex() const { return maxIndex; }
  bool IsDragging() const { return isDragging; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnContentScrolled() override;

 private:
  bool Ready() const;
  // One pass over both ends, and a drag that the pass ended begun again where the pointer is.
  void UpdateItems();
  // Adds and removes items at both ends until the edges are filled and nothing far out is left.
  void FillEdges();
  int Axis() const { return horizontal && !vertical ? 0 : 1; }
  int32_t NextIndex(ChildPosition position) const;
  bool CanAdd(ChildPosition position) const;
  bool CanRemove(ChildPosition position) const;
  // False when nothing was added (the end of the data, or an item with no length).
  bool Add(ChildPosition position);
  void Remove(ChildPosition position);
  void UpdateLayout();
  // Moves the content along the list's axis by delta.
  void MoveAlongAxis(float delta);

  bool isDragging = false;
  engine::PointerEventData lastBeginDragEventData;
  engine::Transform* contentRectTransform = nullptr;
  engine::StackLayout* layout = nullptr;
  std::vector<engine::SceneObject*> pool;
  std::deque<VirtualListItem> virtualItems;
  int32_t maxIndex = -1;
  bool missingLayoutReported = false;
  bool emptyItemReported = false;
  // The frame in which an item of no length came: nothing more is added in it.
  uint64_t emptyItemFrame = UINT64_MAX;
};

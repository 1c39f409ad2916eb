#pragma once
// What a frame shows, read from the draw list that the headless backend recorded: each drawn
// thing's canvas rectangle, the part of it that its clips let through, and its place in the order.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/graphics/DrawList.h"

namespace engine::testing {

class DrawnFrame {
 public:
  struct Item {
    size_t order = 0;  // later items are drawn over earlier ones
    DrawList::Kind kind = DrawList::Kind::Image;
    const SceneObject* source = nullptr;
    DrawList::Rect bounds;   // what it covers, in canvas space (a text: its rectangle)
    DrawList::Rect visible;  // the part its clips let through: empty when they hide it all
    std::string sprite;
    std::u16string text;
    Color color;
    bool Shown() const { return !visible.Empty(); }
  };

  explicit DrawnFrame(const DrawList& list) {
    std::vector<DrawList::Rect> clips{{{-INFINITY, -INFINITY}, {INFINITY, INFINITY}}};
    for (const DrawList::Request& request : list.Requests()) {
      if (request.kind == DrawList::Kind::BeginClip) {
        clips.push_back(clips.back().Intersect(request.clip));
        continue;
      }
      if (request.kind == DrawList::Kind::EndClip) {
        if (clips.size() > 1) clips.pop_back();
        continue;
      }
      Item item;
      item.order = items_.size();
      item.kind = request.kind;
      item.source = request.source;
      item.bounds = BoundsOf(list, request);
      item.visible = item.bounds.Intersect(clips.back());
      item.sprite = list.SpriteOf(request);
      item.text = list.TextOf(request);
      item.color = request.color;
      items_.push_back(std::move(item));
    }
  }

  const std::vector<Item>& Items() const { return items_; }

  // What the object and its subtree draw, in order. The objects must still be alive.
  std::vector<const Item*> Of(const SceneObject& object) const {
    std::vector<const Item*> found;
    for (const Item& item : items_)
      for (const SceneObject* o = item.source; o; o = o->Parent())
        if (o == &object) {
          found.push_back(&item);
          break;
        }
    return found;
  }

  // The thing on top at a canvas point (the last drawn whose visible part holds it); null for none.
  const Item* TopAt(Vector2 point) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if (it->Shown() && it->visible.Contains(point)) return &*it;
    return nullptr;
  }

  // Whether what is on top at the point belongs to the object or its subtree.
  bool OnTopAt(const SceneObject& object, Vector2 point) const {
    const Item* top = TopAt(point);
    for (const SceneObject* o = top ? top->source : nullptr; o; o = o->Parent())
      if (o == &object) return true;
    return false;
  }

 private:
  static DrawList::Rect BoundsOf(const DrawList& list, const DrawList::Request& request) {
    switch (request.kind) {
      case DrawList::Kind::Image:
        return DrawList::Bounds(request.world, request.image.rectMin, request.image.rectMax);
      case DrawList::Kind::Text:
        return DrawList::Bounds(request.world, request.text.rectMin, request.text.rectMax);
      default:
        break;
    }
    // A polyline: its points, widened by half its thickness.
    DrawList::Rect bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    const float half = request.thickness / 2;
    for (Vector2 p : list.PointsOf(request)) {
      const DrawList::Rect around = DrawList::Bounds(request.world, {p.x - half, p.y - half}, {p.x + half, p.y + half});
      bounds.min = {std::min(bounds.min.x, around.min.x), std::min(bounds.min.y, around.min.y)};
      bounds.max = {std::max(bounds.max.x, around.max.x), std::max(bounds.max.y, around.max.y)};
    }
    return bounds;
  }

  std::vector<Item> items_;
};

}  // namespace engine::testing

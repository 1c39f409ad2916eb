/*
 * Records drawing calls as a flat vector of requests, while their variable-length parts (sprite
 * names, texts, points) lie end to end in three shared stores. A request holds only an offset and
 * a count, and its kind tells which store they refer to. Views handed out go stale once the list
 * is added to or cleared.
 */
#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint32_t Size(size_t size) { return static_cast<uint32_t>(size); }

}  // namespace

// Rectangles that do not meet come out inverted: x 0..10 with x 20..30 gives min 20 and max 10,
// which Empty() reports as empty.
DrawList::Rect DrawList::Rect::Intersect(const Rect& other) const {
  return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
          {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

void DrawList::Clear() {
  requests_.clear();
  names_.clear();
  texts_.clear();
  points_.clear();
}

// The reference points into requests_, so it holds only until the next Add.
DrawList::Request& DrawList::Add(Kind kind, const SceneObject* source) {
  Request& request = requests_.emplace_back();
  request.kind = kind;
  request.source = source;
  return request;
}

DrawList::Request& DrawList::AddPlaced(Kind kind, const SceneObject* source, const Matrix4x4& world, Color color) {
  Request& request = Add(kind, source);
  request.world = world;
  request.color = color;
  return request;
}

template <class Store, class Items>
void DrawList::Keep(Request& request, Store& store, const Items& items) {
  // The offset is taken before the insert moves the store's end: with 5 characters stored, a name
  // of 4 gets first 5 and count 4.
  request.first = Size(store.size());
  request.count = Size(items.size());
  store.insert(store.end(), items.begin(), items.end());
}

void DrawList::AddImage(const SceneObject* source, const Matrix4x4& world, const ImageShape& shape,
                        std::string_view sprite, Color color) {
  Request& request = AddPlaced(Kind::Image, source, world, color);
  request.image = shape;
  Keep(request, names_, sprite);
}

void DrawList::AddText(const SceneObject* source, const Matrix4x4& world, const TextShape& shape,
                       std::u16string_view text, Color color) {
  Request& request = AddPlaced(Kind::Text, source, world, color);
  request.text = shape;
  Keep(request, texts_, text);
}

void DrawList::AddPolyline(const SceneObject* source, const Matrix4x4& world, std::span<const Vector2> points,
                           float thickness, Color color) {
  Request& request = AddPlaced(Kind::Polyline, source, world, color);
  request.thickness = thickness;
  Keep(request, points_, points);
}

void DrawList::BeginClip(const SceneObject* source, Rect canvasRect) { Add(Kind::BeginClip, source).clip = canvasRect; }

void DrawList::EndClip() { Add(Kind::EndClip, nullptr); }

std::string_view DrawList::SpriteOf(const Request& request) const {
  // Another kind's offset belongs to another store, so it must not be used on this one.
  if (request.kind != Kind::Image) return {};
  return std::string_view(names_).substr(request.first, request.count);
}

std::u16string_view DrawList::TextOf(const Request& request) const {
  if (request.kind != Kind::Text) return {};
  return std::u16string_view(texts_).substr(request.first, request.count);
}

std::span<const Vector2> DrawList::PointsOf(const Request& request) const {
  if (request.kind != Kind::Polyline) return {};
  return std::span<const Vector2>(points_).subspan(request.first, request.count);
}

DrawList::Rect DrawList::Bounds(const Matrix4x4& world, Vector2 localMin, Vector2 localMax) {
  // Starts inside out, so the first corner sets both ends. All four corners count, since a
  // rotation can make any of them the extreme: the square 0..1 turned 45 degrees spans x
  // -0.71..0.71, y 0..1.41.
  Rect bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (Vector2 corner : {localMin, Vector2{localMin.x, localMax.y}, localMax, Vector2{localMax.x, localMin.y}}) {
    const Vector3 p = world.MultiplyPoint({corner.x, corner.y, 0});
    bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
    bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
  }
  return bounds;
}

}  // namespace engine

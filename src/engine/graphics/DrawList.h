#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine {

class SceneObject;

// One frame's drawing as neutral requests, in the order they are painted: images, texts and
// polylines placed by their world matrices in canvas space (y up), and clips that hold until their
// end. The UI components fill it, a window backend paints it, the headless one can record it.
// Names, texts and points are kept in the list itself, so a list stays whole after its frame and,
// once warm, a frame's list allocates nothing.
class DrawList {
 public:
  enum class Kind : uint8_t { Image, Text, Polyline, BeginClip, EndClip };

  // An axis-aligned rectangle of canvas space.
  struct Rect {
    Vector2 min, max;
    bool Empty() const { return !(max.x > min.x && max.y > min.y); }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
  };

  // How an image covers its rectangle (local space): stretched, nine-sliced or partly filled.
  struct ImageShape {
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    Vector2 rectMin, rectMax, pivot{0.5f, 0.5f};
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int32_t fillOrigin =
        0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Slice borders in sprite pixels: left, bottom, right, top.
    float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
    bool operator==(const ImageShape&) const = default;
  };

  // How a text is laid out in its rectangle (local space).
  struct TextShape {
    enum class Alignment {
      UpperLeft = 0,
      UpperCenter,
      UpperRight,
      MiddleLeft,
      MiddleCenter,
      MiddleRight,
      LowerLeft,
      LowerCenter,
      LowerRight
    };
    Vector2 rectMin, rectMax;
    float fontSize = 48;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    bool bold = false;
    bool operator==(const TextShape&) const = default;
  };

  struct Request {
    Kind kind = Kind::Image;
    // The object that asked: tests and messages name it by this; painters never follow it.
    const SceneObject* source = nullptr;
    Matrix4x4 world;
    Color color;
    ImageShape image;
    TextShape text;
    float thickness = 0;            // of a polyline
    Rect clip;                      // of a clip's beginning, in canvas space
    uint32_t first = 0, count = 0;  // the request's sprite name, text or points in the list's own store
    bool operator==(const Request&) const = default;
  };

  void Clear();
  // Two lists are equal when they ask for the same drawing, request by request (exactly, and from
  // the same objects): equal lists paint the same pixels.
  bool operator==(const DrawList&) const = default;
  // An empty sprite name draws a plain colour.
  void AddImage(const SceneObject* source, const Matrix4x4& world, const ImageShape& shape, std::string_view sprite,
                Color color);
  void AddText(const SceneObject* source, const Matrix4x4& world, const TextShape& shape, std::u16string_view text,
               Color color);
  // Points in local space.
  void AddPolyline(const SceneObject* source, const Matrix4x4& world, std::span<const Vector2> points, float thickness,
                   Color color);
  // What follows, up to the matching EndClip, shows only inside this rectangle (and the clips around it).
  void BeginClip(const SceneObject* source, Rect canvasRect);
  void EndClip();

  const std::vector<Request>& Requests() const { return requests_; }
  std::string_view SpriteOf(const Request& request) const;
  std::u16string_view TextOf(const Request& request) const;
  std::span<const Vector2> PointsOf(const Request& request) const;

  // The canvas rectangle that a local rectangle covers under a world matrix.
  static Rect Bounds(const Matrix4x4& world, Vector2 localMin, Vector2 localMax);

 private:
  Request& Add(Kind kind, const SceneObject* source);
  Request& AddPlaced(Kind kind, const SceneObject* source, const Matrix4x4& world, Color color);
  // Appends the request's sprite name, text or points to their store and points the request at them.
  template <class Store, class Items>
  static void Keep(Request& request, Store& store, const Items& items);

  std::vector<Request> requests_;
  std::string names_;
  std::u16string texts_;
  std::vector<Vector2> points_;
};

}  // namespace engine

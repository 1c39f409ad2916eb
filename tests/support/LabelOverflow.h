#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/TextRasterizer.h"
#include "engine/ui/TextLabel.h"

// A label that does not wrap is drawn on one line whatever its width: measured with the game's own
// fonts at its size, a text wider than its rectangle runs over the rectangle's edges.

struct Overflow {
  std::string where;
  int32_t textWidth;
  float rectWidth;
};

// "Panel/Share/Text", from below the canvas.
inline std::string PathOf(const engine::SceneObject& object) {
  std::vector<const std::string*> names;
  for (const engine::SceneObject* o = &object; o && o->Parent(); o = o->Parent()) names.push_back(&o->Name());
  std::string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) path.append(path.empty() ? "" : "/").append(**name);
  return path;
}

inline void CollectOverflows(const engine::SceneObject& object, engine::sdl::TextRasterizer& text,
                             std::vector<Overflow>& found) {
  object.ForEachComponent<engine::TextLabel>([&](const engine::TextLabel& label) {
    if (label.wrap || label.text.empty() || !(label.fontSize >= 1)) return;
    engine::sdl::TextStyle style;
    style.pixelSize = static_cast<int32_t>(std::lround(label.fontSize));
    style.bold = label.bold;
    const int32_t width = text.Rasterize(label.text, style).width;
    const engine::Transform& t = object.GetTransform();
    const float rectWidth = t.RectMax().x - t.RectMin().x;
    if (static_cast<float>(width) > rectWidth + 1) found.push_back({PathOf(object), width, rectWidth});
  });
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectOverflows(*object.Child(i), text, found);
}

#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/TextRasterizer.h"
#include "engine/ui/TextLabel.h"

// Measured with the game's own fonts at its size, as the label draws it: a label that does not wrap is
// drawn on one line (or on the rows its text breaks into) whatever its width, so a text wider than its
// rectangle runs over the rectangle's sides; a text of several rows, written so or wrapped by the label,
// runs over its top and bottom when their height is more than the rectangle's.

struct Overflow {
  std::string where;
  int32_t textWidth;
  float rectWidth;
  int32_t textHeight = 0;
  float rectHeight = 0;
};

// "Panel/Share/Text", from below the canvas.
inline std::string PathOf(const engine::SceneObject& object) {
  std::vector<const std::string*> names;
  for (const engine::SceneObject* o = &object; o && o->Parent(); o = o->Parent()) names.push_back(&o->Name());
  std::string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) path.append(path.empty() ? "" : "/").append(**name);
  return path;
}

// The overflow of one label, if it has one.
inline std::optional<Overflow> OverflowOf(const engine::TextLabel& label, engine::sdl::TextRasterizer& text) {
  if (label.text.empty() || !(label.fontSize >= 1)) return std::nullopt;
  const engine::Transform& t = label.GetTransform();
  const float rectWidth = t.RectMax().x - t.RectMin().x, rectHeight = t.RectMax().y - t.RectMin().y;
  engine::sdl::TextStyle style;
  style.pixelSize = static_cast<int32_t>(std::lround(label.fontSize));
  style.bold = label.bold;
  style.lineSpacing = label.lineSpacing;
  if (label.wrap) style.wrapWidth = std::max(1, static_cast<int32_t>(std::lround(rectWidth)));
  const engine::sdl::PixelImage drawn = text.Rasterize(label.text, style);
  const bool rows = label.wrap || label.text.find(u'\n') != std::u16string::npos;
  const bool tooWide = !label.wrap && static_cast<float>(drawn.width) > rectWidth + 1;
  const bool tooHigh = rows && static_cast<float>(drawn.height) > rectHeight + 1;
  if (!tooWide && !tooHigh) return std::nullopt;
  return Overflow{PathOf(label.GameObject()), drawn.width, rectWidth, drawn.height, rectHeight};
}

inline void CollectOverflows(const engine::SceneObject& object, engine::sdl::TextRasterizer& text,
                             std::vector<Overflow>& found) {
  object.ForEachComponent<engine::TextLabel>([&](const engine::TextLabel& label) {
    if (auto overflow = OverflowOf(label, text)) found.push_back(std::move(*overflow));
  });
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectOverflows(*object.Child(i), text, found);
}

// "Panel/Text is 900 x 180 in a rectangle of 800 x 160".
inline std::string Describe(const Overflow& o) {
  return o.where + " is " + std::to_string(o.textWidth) + " x " + std::to_string(o.textHeight) + " in a rectangle of " +
         std::to_string(std::lround(o.rectWidth)) + " x " + std::to_string(std::lround(o.rectHeight));
}

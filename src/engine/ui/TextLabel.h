#pragma once
#include <string>

#include "engine/graphics/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

// UTF-16 text drawn left to right exactly as given: no shaping, no reordering. Persian text is
// prepared for it by the toolkit's text layout.
class TextLabel : public Graphic {
 public:
  using Alignment = DrawList::TextShape::Alignment;

  TextLabel() { raycastTarget = false; }
  void Author(Fields& f) override;
  void Draw(DrawList& list, const Matrix4x4& world) const override;

  std::u16string text;
  float fontSize = 48;
  Alignment alignment = Alignment::MiddleCenter;
  bool wrap = true;  // break lines that are wider than the rectangle
  float lineSpacing = 1;
  bool bold = false;

  const std::u16string& Text() const { return text; }
  void SetText(std::u16string value) { text = std::move(value); }
};

}  // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Anything drawn on the canvas. A graphic with raycastTarget set catches the pointer.
class Graphic : public Component {
 public:
  void Author(Fields& f) override;

  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplied into the colour when drawn: how buttons show pressed and disabled states.
  Color stateTint = Color::White();

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  // The colour as drawn: own colour, state tint and the alpha of enclosing canvas groups.
  Color DrawColor() const;
};

}  // namespace engine

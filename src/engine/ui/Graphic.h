#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class DrawList;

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
  // Puts this frame's requests into the list, placed by the object's world matrix. Only reads.
  virtual void Draw(DrawList& list, const Matrix4x4& world) const = 0;
};

}  // namespace engine

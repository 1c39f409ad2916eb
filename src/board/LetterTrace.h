#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"

namespace TavroWordGame {

// Which letters of the wheel the held pointer enters, in the order it enters them, however far it
// moved since it was last seen: each step of its way is a straight segment tested against every
// letter's hit circle, so a letter passed between two frames counts as one the pointer rested on.
class LetterTrace {
 public:
  struct Circle {
    engine::Vector2 centre;
    float radius = 0;
    bool Contains(engine::Vector2 point) const;
  };

  // Where the segment from a to b enters the circle, as a fraction of the way (0 to 1); none when
  // it starts inside or never reaches the circle.
  static std::optional<float> Entry(engine::Vector2 a, engine::Vector2 b, const Circle& circle);
  // The point of the segment deepest inside the circle (the middle of its chord), for a segment
  // that enters it.
  static engine::Vector2 DeepestPoint(engine::Vector2 a, engine::Vector2 b, const Circle& circle);

  // A new trace from point: the letters the point is inside count as entered already.
  void Begin(engine::Vector2 point, const std::vector<Circle>& circles);
  void End() { begun = false; }
  bool Begun() const { return begun; }
  // The pointer stands inside this letter (it was pressed on it).
  void MarkInside(size_t letter);
  // The pointer moved on to point: the letters entered on the way are appended to entered, in order.
  void MoveTo(engine::Vector2 point, const std::vector<Circle>& circles, std::vector<size_t>& entered);
  engine::Vector2 LastPoint() const { return last; }

 private:
  struct Crossing {
    float at;
    size_t letter;
  };
  bool begun = false;
  engine::Vector2 last;
  std::vector<bool> inside;
  std::vector<Crossing> crossings;  // scratch, kept so that a frame allocates nothing
};

}  // namespace TavroWordGame

#pragma once
#include "engine/core/Component.h"

namespace engine {

// Stacks the active children of its rectangle one after another from its start edge, each keeping
// its own length: a column from the top down, or a row from the right to the left (the reading order
// of the game's text). The rectangle then takes the length of the stack along that axis, so that a
// scroll view sees exactly its children. Rebuild() lays it out again after children change.
// A child with a StackGap keeps that room around it. A child stretched along the axis takes its length
// from the rectangle, so it is not stacked: it spans the whole stack (a backdrop that follows it).
class StackLayout : public Component {
 public:
  void Author(Fields& f) override;

  bool vertical = true;
  float spacing = 0;  // between two children
  float padding = 0;  // before the first child and after the last

  void Rebuild();

 protected:
  void OnEnable() override { Rebuild(); }
};

}  // namespace engine

/*
 * Spaces a row's active cells evenly about its centre and remembers which children were active, so
 * that LateUpdate repeats the work only after the active set or the child count has changed.
 */
#include "board/AnswerRowLayout.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace TavroWordGame {
namespace {

// Bit i is set when child i is active (the first 64 children tell apart every grid the board makes).
uint64_t ActiveMask(const SceneObject& row) {
  uint64_t mask = 0;
  for (size_t i = 0; i < row.ChildCount() && i < 64; ++i)
    if (row.Child(i)->ActiveSelf()) mask |= uint64_t{1} << i;
  return mask;
}

}  // namespace

TAVRO_COMPONENT(AnswerRowLayout);

void AnswerRowLayout::Author(Fields& f) { f("pitch", pitch); }

void AnswerRowLayout::Arrange() {
  const SceneObject& row = GameObject();
  size_t active = 0;
  for (size_t i = 0; i < row.ChildCount(); ++i) active += row.Child(i)->ActiveSelf() ? 1 : 0;
  // Three active cells at pitch 110 start at -110 and go on to 0 and 110. With no active cell the
  // count must not drop below 0, as an unsigned value would wrap.
  const float first = -0.5f * pitch * static_cast<float>(active > 0 ? active - 1 : 0);
  size_t placed = 0;
  for (size_t i = 0; i < row.ChildCount(); ++i) {
    SceneObject* cell = row.Child(i);
    if (!cell->ActiveSelf()) continue;
    cell->GetTransform().SetLocalPosition({first + pitch * static_cast<float>(placed++), 0, 0});
  }
  arrangedMask = ActiveMask(row);
  arrangedChildren = row.ChildCount();
}

void AnswerRowLayout::LateUpdate() {
  const SceneObject& row = GameObject();
  if (row.ChildCount() != arrangedChildren || ActiveMask(row) != arrangedMask) Arrange();
}

}  // namespace TavroWordGame

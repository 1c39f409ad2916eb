/*
 * Walks the scene depth first, handing each object's world matrix down as the parent matrix of its
 * children, so requests land in the list in the order they are painted.
 */
#include "engine/ui/DrawCollector.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/DrawList.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

void DrawCollector::Collect(const Scene& scene, DrawList& list) {
  list.Clear();
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (const SceneObject* root = scene.Root(i)) Visit(*root, Matrix4x4::Identity(), list);
}

void DrawCollector::Visit(const SceneObject& object, const Matrix4x4& parentWorld, DrawList& list) {
  if (!object.ActiveInHierarchy()) return;
  const Matrix4x4 world = parentWorld * object.GetTransform().LocalMatrix();
  object.ForEachComponent<Graphic>([&](const Graphic& graphic) {
    if (graphic.IsActiveAndEnabled()) graphic.Draw(list, world);
  });
  // A mask on a childless object returns here and opens no clip.
  if (object.ChildCount() == 0) return;

  bool masked = false;
  object.ForEachComponent<RectMask>([&](const RectMask& mask) { masked = masked || mask.IsActiveAndEnabled(); });
  const Transform& t = object.GetTransform();
  // The object's own graphics are already in the list, so the clip covers only its children.
  // BeginClip and EndClip hang on the same flag, which keeps nested clips paired.
  if (masked) list.BeginClip(&object, DrawList::Bounds(world, t.RectMin(), t.RectMax()));
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (const SceneObject* child = object.Child(i)) Visit(*child, world, list);
  if (masked) list.EndClip();
}

}  // namespace engine

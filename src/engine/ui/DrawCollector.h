#pragma once

namespace engine {

class DrawList;
struct Matrix4x4;
class Scene;
class SceneObject;

// Fills a frame's draw list from the scene: every active, enabled graphic in tree order (an
// object's graphics, then its children), with a clip around the subtree of each active rectangle
// mask. It only reads the scene.
class DrawCollector {
 public:
  static void Collect(const Scene& scene, DrawList& list);

 private:
  static void Visit(const SceneObject& object, const Matrix4x4& parentWorld, DrawList& list);
};

}  // namespace engine

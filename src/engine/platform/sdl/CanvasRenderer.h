#pragma once
#include <vector>

#include "engine/core/CanvasSize.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/platform/sdl/CanvasViewport.h"
#include "engine/platform/sdl/Mesh.h"
#include "engine/platform/sdl/ScaledTextureCache.h"
#include "engine/platform/sdl/SpriteCache.h"
#include "engine/platform/sdl/TextTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace engine {
class Scene;
class SceneObject;
class Image;
class TextLabel;
class PolylineRenderer;
}  // namespace engine

namespace engine::sdl {

class TextRasterizer;

// Draws the canvas of a scene with an SDL renderer into its current target: every active graphic
// in tree order (an object's graphics, then its children), clipped to the canvas and to rectangle
// masks. It only reads the scene.
class CanvasRenderer {
 public:
  static constexpr float kCanvasWidth = kCanvasSize.x;
  static constexpr float kCanvasHeight = kCanvasSize.y;

  CanvasRenderer(SDL_Renderer* renderer, TextRasterizer& rasterizer);
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Clears the target to black (the letterbox) and draws the canvas into the viewport.
  void Draw(const Scene& scene, const CanvasViewport& viewport);

  SpriteCache& Sprites() { return sprites_; }

  // Canvas space (y up) to the target's pixels (y down), and back.
  Vector2 CanvasToOutput(Vector3 world) const;
  static Vector2 OutputToCanvas(const CanvasViewport& viewport, Vector2 output);

  const ScaledTextureCache& ScaledSprites() const { return scaledSprites_; }

 private:
  struct Clip {
    int x = 0, y = 0, w = 0, h = 0;
  };

  void DrawObject(const SceneObject& object, const Matrix4x4& parentWorld, Clip clip);
  void DrawImage(const Image& image, const Matrix4x4& world);
  void DrawText(const TextLabel& label, const Matrix4x4& world);
  void DrawPolyline(const PolylineRenderer& line, const Matrix4x4& world);
  // Mesh positions in local space are carried through the world matrix to the target. Only sprites
  // (which live for the whole run) may be kept pre-scaled.
  void Submit(const Mesh& mesh, const Matrix4x4& world, SDL_Texture* texture, Color color, bool prescale = false);
  void CopyQuads(const Mesh& mesh, const Matrix4x4& world, SDL_Texture* texture, SDL_Color color, bool prescale);
  // Mesh positions already in target pixels.
  void SubmitInOutput(const Mesh& mesh, SDL_Texture* texture, Color color);
  Clip MaskClip(const SceneObject& object, const Matrix4x4& world, Clip outer) const;
  void ApplyClip(const Clip& clip);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SpriteCache sprites_;
  TextTextureCache texts_;
  ScaledTextureCache scaledSprites_;  // used by the software renderer only
  CanvasViewport viewport_;
  Mesh mesh_;  // reused so a frame allocates nothing once warm
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine::sdl

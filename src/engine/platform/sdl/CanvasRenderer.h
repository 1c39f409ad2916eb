#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/CanvasSize.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/PixelBox.h"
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

namespace engine::sdl {

class TextRasterizer;

// Paints a frame's draw list with an SDL renderer into its current target, in the list's order,
// clipped to the canvas and to the list's clips: wholly, or only inside some areas of the target
// (a request's pixels do not depend on where those areas cut it).
class CanvasRenderer {
 public:
  static constexpr float kCanvasWidth = kCanvasSize.x;
  static constexpr float kCanvasHeight = kCanvasSize.y;

  CanvasRenderer(SDL_Renderer* renderer, TextRasterizer& rasterizer);
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Clears the target to black (the letterbox) and draws the canvas into the viewport.
  void Draw(const DrawList& list, const CanvasViewport& viewport);
  // The pixels of the target each request may touch, within its clips (empty for clips and for what
  // shows nowhere), placed as Draw places them. Readies the caches for the frame as Draw would.
  void Measure(const DrawList& list, const CanvasViewport& viewport, std::vector<PixelBox>& boxes);
  // Paints the list as Draw would but only inside areas, which do not overlap, and leaves the rest
  // of the target as it is; boxes are what Measure gave for the list. Ends the frame, areas or none.
  void DrawAreas(const DrawList& list, std::span<const PixelBox> boxes, std::span<const PixelBox> areas);

  SpriteCache& Sprites() { return sprites_; }

  // Canvas space (y up) to the target's pixels (y down), and back.
  Vector2 CanvasToOutput(Vector3 world) const;
  static Vector2 OutputToCanvas(const CanvasViewport& viewport, Vector2 output);

  const ScaledTextureCache& ScaledSprites() const { return scaledSprites_; }

 private:
  struct Clip {
    int x = 0, y = 0, w = 0, h = 0;
  };

  Clip CanvasClip() const;
  // With areas, each request is drawn only into those its box reaches.
  void DrawRequests(const DrawList& list, std::span<const PixelBox> boxes, std::span<const PixelBox> areas);
  void DrawRequest(const DrawList& list, const DrawList::Request& request);
  void EndFrame();
  // While measuring, what would be drawn is only added to the request's box, within the open clips.
  void Touch(PixelBox pixels);
  void TouchVertices();
  void DrawImage(const DrawList::Request& image, std::string_view sprite);
  void DrawText(const DrawList::Request& label, std::u16string_view text);
  void DrawPolyline(const DrawList::Request& line, std::span<const Vector2> localPoints);
  // Mesh positions in local space are carried through the world matrix to the target. Only sprites
  // (which live for the whole run) may be kept pre-scaled.
  void Submit(const Mesh& mesh, const Matrix4x4& world, SDL_Texture* texture, Color color, bool prescale = false);
  void CopyQuads(const Mesh& mesh, const Matrix4x4& world, SDL_Texture* texture, SDL_Color color, bool prescale);
  // Mesh positions already in target pixels.
  void SubmitInOutput(const Mesh& mesh, SDL_Texture* texture, Color color);
  // The pixels of a canvas rectangle, within the outer clip.
  Clip PixelClip(const DrawList::Rect& rect, Clip outer) const;
  void ApplyClip(const Clip& clip);
  // Runs paint(cut) under the open clips, once in each area the request reaches when areas are
  // given; cut is the clip rectangle it runs under.
  template <class Paint>
  void ForEachArea(const Paint& paint);
  void RenderGeometry(const Mesh& mesh, SDL_Texture* texture);  // vertices_ with mesh's indices
  // The mesh's triangles that may reach cut: a long line crosses many small areas, but only a few
  // of its triangles reach each one.
  const std::vector<int32_t>& CulledIndices(const Mesh& mesh, const PixelBox& cut);
  static constexpr size_t kCullAbove = 60;  // indices of a mesh drawn whole into every area

  SDL_Renderer* renderer_;
  bool software_ = false;
  SpriteCache sprites_;
  TextTextureCache texts_;
  ScaledTextureCache scaledSprites_;  // used by the software renderer only
  CanvasViewport viewport_;
  Mesh mesh_;  // reused so a frame allocates nothing once warm
  std::vector<SDL_Vertex> vertices_;
  std::vector<Vector2> points_;
  std::vector<Clip> clips_;                    // the list's clips now open, innermost last
  std::vector<PixelBox>* measured_ = nullptr;  // the boxes being measured, one a request
  size_t request_ = 0;                         // the request being drawn or measured
  bool restricted_ = false;                    // drawn only into reach_
  std::vector<PixelBox> reach_;                // the areas the request's box reaches
  std::optional<Clip> applied_;                // the renderer's clip rectangle, as last set
  std::vector<int32_t> culled_;                // the indices CulledIndices keeps
  Sprite sprite_;                              // reused to look sprites up by name without allocating
};

}  // namespace engine::sdl

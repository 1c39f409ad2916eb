/*
 * Paints a draw list through SDL, as a whole frame (Draw) or only inside given pixel areas
 * (DrawAreas); Measure makes the same walk without painting, to learn which pixels each request
 * may touch. DrawRequests walks the list with a stack of clips, and each visible request ends as
 * rectangle copies, fills or triangles, which ForEachArea issues under the right clip. DrawAreas
 * takes no viewport: it uses the one stored by the last Draw or Measure, and expects boxes indexed
 * by request as Measure fills them.
 */
#include "engine/platform/sdl/CanvasRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/ImageMesh.h"
#include "engine/platform/sdl/PolylineMesh.h"
#include "engine/platform/sdl/TextRasterizer.h"

namespace engine::sdl {
namespace {

// Clamped before scaling, since a channel above 1 would wrap around in a byte; 0.5 gives 127.5,
// rounded to 128.
Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

constexpr float kTolerance = 1e-4f;

// A world matrix that neither rotates nor scales lets text land on whole pixels, unfiltered.
bool IsPlainTranslation(const Matrix4x4& m) {
  // The translation itself is not tested. A scale that is off by less than 1e-4 shifts the far
  // edge of a 1000 pixel text by under a tenth of a pixel.
  return std::abs(m.m[0][0] - 1) < kTolerance && std::abs(m.m[1][1] - 1) < kTolerance &&
         std::abs(m.m[0][1]) < kTolerance && std::abs(m.m[1][0]) < kTolerance;
}

// Without rotation, mirroring or skew a rectangle stays a rectangle on screen.
bool KeepsRectangles(const Matrix4x4& m) {
  // A zero or negative diagonal fails as well, which sends mirrored quads to the triangle path in
  // Submit.
  return m.m[0][0] > 0 && m.m[1][1] > 0 && std::abs(m.m[0][1]) < kTolerance && std::abs(m.m[1][0]) < kTolerance;
}

// A whole coordinate of the target; far beyond any output, the conversion to int would overflow.
int32_t Pixel(float v) {
  // Up to 2^24 a float holds every whole number exactly, and the limit leaves ample room in an int
  // for the extra pixel added in Extent::Pixels.
  constexpr float kFar = 1 << 24;
  return static_cast<int32_t>(std::clamp(v, -kFar, kFar));
}

// The points of some triangles, and the pixels they may cover: those whose centres they hold, so a
// pixel around their extent is enough.
struct Extent {
  // Starts inside out, so the first point sets all four sides and an extent without points counts
  // as empty.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;

  void Add(SDL_FPoint p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  bool Empty() const { return !(x0 <= x1 && y0 <= y1); }
  // The end sides are exclusive: x from 10.2 to 19.5 gives 9 to 21, one pixel of margin on both
  // sides of 10 to 20.
  PixelBox Pixels() const {
    return {Pixel(std::floor(x0)) - 1, Pixel(std::floor(y0)) - 1, Pixel(std::ceil(x1)) + 1, Pixel(std::ceil(y1)) + 1};
  }
};

TextAlign HorizontalAlign(DrawList::TextShape::Alignment alignment) {
  // The alignment counts columns within rows of three: 5 is row 1, column 2, so right. DrawText
  // gets the row by dividing by 3.
  switch (static_cast<int>(alignment) % 3) {
    case 0:
      return TextAlign::Left;
    case 1:
      return TextAlign::Center;
    default:
      return TextAlign::Right;
  }
}

}  // namespace

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, TextRasterizer& rasterizer)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, rasterizer), scaledSprites_(renderer) {
  // If SDL cannot describe the renderer, software_ stays false and CopyQuads leaves all scaling to
  // SDL.
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

CanvasRenderer::~CanvasRenderer() = default;

// World y grows upwards and output y downwards, so y is flipped within the canvas height before
// the viewport maps it; z plays no part.
Vector2 CanvasRenderer::CanvasToOutput(Vector3 world) const {
  return viewport_.CanvasToOutput({world.x, kCanvasHeight - world.y});
}

Vector2 CanvasRenderer::OutputToCanvas(const CanvasViewport& viewport, Vector2 output) {
  const Vector2 topDown = viewport.OutputToCanvas(output);
  return {topDown.x, kCanvasHeight - topDown.y};
}

// The canvas as a rectangle of output pixels. It is the outermost clip, so nothing in the list
// paints outside the canvas when the window has another shape.
CanvasRenderer::Clip CanvasRenderer::CanvasClip() const {
  const Vector2 topLeft = viewport_.CanvasToOutput({0, 0});
  const Vector2 bottomRight = viewport_.CanvasToOutput({kCanvasWidth, kCanvasHeight});
  return {static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
          static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
          static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
}

void CanvasRenderer::Draw(const DrawList& list, const CanvasViewport& viewport) {
  viewport_ = viewport;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Empty areas mean no restriction: every request is painted under its own clip alone.
  DrawRequests(list, {}, {});
  EndFrame();
}

void CanvasRenderer::Measure(const DrawList& list, const CanvasViewport& viewport, std::vector<PixelBox>& boxes) {
  viewport_ = viewport;
  boxes.assign(list.Requests().size(), PixelBox{});
  // While this is set, the drawing steps report their pixels to Touch instead of painting. Sprites
  // and texts are still fetched from their caches, since their sizes decide the boxes.
  measured_ = &boxes;
  DrawRequests(list, {}, {});
  measured_ = nullptr;
}

void CanvasRenderer::DrawAreas(const DrawList& list, std::span<const PixelBox> boxes, std::span<const PixelBox> areas) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Without blending, the black fill replaces the old pixels of each area; pixels outside the
  // areas keep what they had.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const PixelBox& area : areas) {
    const SDL_Rect whole{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    if (!area.Empty()) SDL_RenderFillRect(renderer_, &whole);
  }
  // The check matters: DrawRequests takes an empty list of areas as no restriction and would paint
  // everything.
  if (!areas.empty()) DrawRequests(list, boxes, areas);
  EndFrame();
}

void CanvasRenderer::DrawRequests(const DrawList& list, std::span<const PixelBox> boxes,
                                  std::span<const PixelBox> areas) {
  // The clip was changed without ApplyClip before this walk, so what applied_ remembers is stale
  // and must be forgotten.
  clips_.assign(1, CanvasClip());
  applied_.reset();
  const std::vector<DrawList::Request>& requests = list.Requests();
  // The index is a member because Touch needs it to find the box of the request being measured.
  for (request_ = 0; request_ < requests.size(); ++request_) {
    const DrawList::Request& request = requests[request_];
    // Clip requests are carried out even when no area is near, or the stack would no longer match
    // the requests that follow.
    const bool clip = request.kind == DrawList::Kind::BeginClip || request.kind == DrawList::Kind::EndClip;
    if (!areas.empty() && !clip) {
      // Each request once, into every area its box reaches: the areas do not overlap, so each
      // pixel still sees the requests in the list's order.
      reach_.clear();
      // A request without a measured box gets the largest one, so it is painted into all non-empty
      // areas rather than lost.
      const PixelBox box =
          request_ < boxes.size() ? boxes[request_] : PixelBox{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
      for (const PixelBox& area : areas)
        if (area.Intersects(box)) reach_.push_back(area);
      if (reach_.empty()) continue;
    }
    restricted_ = !areas.empty();
    DrawRequest(list, request);
  }
  restricted_ = false;
  // Measuring sets no clip, so it has none to lift.
  if (!measured_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void CanvasRenderer::EndFrame() {
  texts_.EndFrame();
  scaledSprites_.EndFrame();
}

// Adds pixels to the current request's box, cut to the innermost clip. One request may come here
// several times, once per quad of a sliced image, so the box grows by union. Valid only while
// Measure runs.
void CanvasRenderer::Touch(PixelBox pixels) {
  const Clip& clip = clips_.back();
  PixelBox& box = (*measured_)[request_];
  box = box.Union(pixels.Intersect({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h}));
}

void CanvasRenderer::TouchVertices() {
  Extent extent;
  for (const SDL_Vertex& v : vertices_) extent.Add(v.position);
  if (!extent.Empty()) Touch(extent.Pixels());
}

void CanvasRenderer::DrawRequest(const DrawList& list, const DrawList::Request& request) {
  const Clip clip = clips_.back();
  const bool hidden = clip.w <= 0 || clip.h <= 0;
  switch (request.kind) {
    case DrawList::Kind::BeginClip: {
      // A clip inside a hidden one is pushed too, so that its EndClip has an entry to pop; it
      // stays hidden.
      const Clip inner = hidden ? clip : PixelClip(request.clip, clip);
      clips_.push_back(inner);
      return;
    }
    case DrawList::Kind::EndClip:
      // The canvas clip at the bottom is kept even if the list ends more clips than it began, so
      // clips_.back() is valid throughout the walk.
      if (clips_.size() > 1) clips_.pop_back();
      return;
    case DrawList::Kind::Image:
      if (!hidden) DrawImage(request, list.SpriteOf(request));
      return;
    case DrawList::Kind::Text:
      if (!hidden) DrawText(request, list.TextOf(request));
      return;
    case DrawList::Kind::Polyline:
      if (!hidden) DrawPolyline(request, list.PointsOf(request));
      return;
  }
}

// Intersects a canvas rectangle with the outer clip. Rectangles that do not meet give a negative
// size, which DrawRequest reads as hidden: an outer clip from 0 to 100 and a rectangle from 120 to
// 150 give x0 = 120 and a width of -20. Edges are rounded one by one as in CopyQuads, so a clip
// and a panel with the same edges agree to the pixel.
CanvasRenderer::Clip CanvasRenderer::PixelClip(const DrawList::Rect& rect, Clip outer) const {
  const Vector2 topLeft = CanvasToOutput({rect.min.x, rect.max.y, 0});
  const Vector2 bottomRight = CanvasToOutput({rect.max.x, rect.min.y, 0});
  const int x0 = std::max(outer.x, static_cast<int>(std::lround(topLeft.x)));
  const int y0 = std::max(outer.y, static_cast<int>(std::lround(topLeft.y)));
  const int x1 = std::min(outer.x + outer.w, static_cast<int>(std::lround(bottomRight.x)));
  const int y1 = std::min(outer.y + outer.h, static_cast<int>(std::lround(bottomRight.y)));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Sets the clip and calls paint once for the whole clip or, when restricted, once for every area
// in reach_ that meets it. Paint may issue its full shape each time, because SDL's clip cuts it;
// the box it receives tells which part will show.
template <class Paint>
void CanvasRenderer::ForEachArea(const Paint& paint) {
  const Clip& clip = clips_.back();
  const PixelBox open{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
  if (!restricted_) {
    ApplyClip(clip);
    paint(open);
    return;
  }
  for (const PixelBox& area : reach_) {
    const PixelBox cut = open.Intersect(area);
    if (cut.Empty()) continue;
    ApplyClip({cut.x0, cut.y0, cut.x1 - cut.x0, cut.y1 - cut.y0});
    paint(cut);
  }
}

// Skips the SDL call when the clip is already set. This holds only as long as applied_ mirrors the
// renderer, so code that sets the clip directly must reset it.
void CanvasRenderer::ApplyClip(const Clip& clip) {
  if (applied_ && applied_->x == clip.x && applied_->y == clip.y && applied_->w == clip.w && applied_->h == clip.h)
    return;
  applied_ = clip;
  const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void CanvasRenderer::DrawImage(const DrawList::Request& image, std::string_view sprite) {
  const Color color = image.color;
  // Stays null when there is no sprite name or the cache has no texture for it; the mesh is then
  // filled with the plain colour.
  const SpriteTexture* texture = nullptr;
  if (!sprite.empty()) {
    sprite_.name.assign(sprite);
    texture = sprites_.Get(sprite_);
  }
  std::optional<Vector2> spriteSize;
  if (texture) spriteSize = Vector2{static_cast<float>(texture->width), static_cast<float>(texture->height)};
  mesh_.Clear();
  ImageMesh::Build(image.image, spriteSize, mesh_);
  if (texture) {
    // Blending an opaque picture at full alpha changes nothing but costs the most per pixel.
    SDL_SetTextureBlendMode(texture->texture,
                            texture->opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  // The last argument lets CopyQuads ask the software renderer's cache for a copy scaled ahead.
  Submit(mesh_, image.world, texture ? texture->texture : nullptr, color, true);
}

void CanvasRenderer::DrawText(const DrawList::Request& request, std::u16string_view words) {
  const Color color = request.color;
  const DrawList::TextShape& label = request.text;
  const Matrix4x4& world = request.world;
  const float scale = viewport_.Scale();
  const Vector2 lo = label.rectMin, hi = label.rectMax;

  // Rasterised at the label's size on screen without its own scale, so scale animations do not
  // rasterise again every frame; the texture is scaled with the object instead.
  TextStyle style;
  // A font size that is not finite becomes 0 and is turned away by the range check below, as
  // rounding it would give no defined number.
  style.pixelSize = std::isfinite(label.fontSize) ? static_cast<int32_t>(std::lround(label.fontSize * scale)) : 0;
  style.bold = label.bold;
  style.align = HorizontalAlign(label.alignment);
  // A wrapped label keeps a width of at least 1, because 0 is the value used for no wrapping.
  style.wrapWidth = label.wrap ? std::max(1, static_cast<int32_t>(std::lround((hi.x - lo.x) * scale))) : 0;
  style.lineSpacing = label.lineSpacing;
  if (style.pixelSize < 1 || style.pixelSize > 1024) return;
  const TextTexture* text = texts_.Get(words, style);
  if (!text) return;

  // Back from pixels to canvas units, in which the label's rectangle is given: a texture 300
  // pixels wide at scale 1.5 is 200 units wide.
  const float width = static_cast<float>(text->width) / scale, height = static_cast<float>(text->height) / scale;
  const int column = static_cast<int>(label.alignment) % 3, row = static_cast<int>(label.alignment) / 3;
  // Places the text's top-left corner, with y upwards. Centred in a rectangle from (0, 0) to (100,
  // 50), a text of 40 by 20 gets left = 30 and top = 35, so it spans y from 35 down to 15.
  const float left = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - width) / 2 : hi.x - width;
  const float top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + height) / 2 : lo.y + height;

  if (IsPlainTranslation(world)) {
    const Vector2 corner = CanvasToOutput(world.MultiplyPoint({left, top, 0}));
    // Only the corner is rounded; the size is the texture's own, so texels and pixels match one to
    // one.
    const SDL_Rect target{static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)), text->width,
                          text->height};
    if (measured_) {
      Touch({target.x, target.y, target.x + target.w, target.y + target.h});
      return;
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(text->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(text->texture, c.a);
    ForEachArea([&](const PixelBox&) { SDL_RenderCopy(renderer_, text->texture, nullptr, &target); });
    return;
  }
  mesh_.Clear();
  // The corner order (bottom-left, top-left, top-right, bottom-right) is the one CopyQuads reads
  // back by index.
  mesh_.AddQuad({{left, top - height}, {0, 1}}, {{left, top}, {0, 0}}, {{left + width, top}, {1, 0}},
                {{left + width, top - height}, {1, 1}});
  Submit(mesh_, world, text->texture, color);  // geometry tints by its vertex colours
}

// The points are brought to output pixels before the line is built, so its thickness follows the
// viewport's scale but not the object's: 4 units at scale 0.5 make 2 pixels, however the object is
// stretched. The finished mesh must therefore skip Submit, which would convert it a second time.
void CanvasRenderer::DrawPolyline(const DrawList::Request& line, std::span<const Vector2> localPoints) {
  points_.clear();
  for (Vector2 p : localPoints) points_.push_back(CanvasToOutput(line.world.MultiplyPoint({p.x, p.y, 0})));
  mesh_.Clear();
  PolylineMesh::Build(points_, line.thickness * viewport_.Scale(), mesh_);
  SubmitInOutput(mesh_, nullptr, line.color);
}

void CanvasRenderer::Submit(const Mesh& mesh, const Matrix4x4& world, SDL_Texture* texture, Color color,
                            bool prescale) {
  if (mesh.Empty()) return;
  const SDL_Color c = ToSdl(color);
  // Both conditions are needed: CopyQuads reads the vertices in fours and keeps just two opposite
  // corners of each quad.
  if (mesh.onlyQuads && KeepsRectangles(world)) {
    CopyQuads(mesh, world, texture, c, prescale);
    return;
  }
  vertices_.clear();
  for (const Mesh::Vertex& v : mesh.vertices) {
    const Vector2 p = CanvasToOutput(world.MultiplyPoint({v.position.x, v.position.y, 0}));
    vertices_.push_back({{p.x, p.y}, c, {v.uv.x, v.uv.y}});
  }
  RenderGeometry(mesh, texture);
}

void CanvasRenderer::CopyQuads(const Mesh& mesh, const Matrix4x4& world, SDL_Texture* texture, SDL_Color color,
                               bool prescale) {
  // Rectangle copies are far cheaper than triangles for the software renderer, and no worse elsewhere.
  int textureWidth = 0, textureHeight = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  if (texture && !measured_) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
  } else if (!measured_) {
    // At full alpha blending would give the same pixels for more work.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  }
  for (size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
    const Mesh::Vertex& bottomLeft = mesh.vertices[i];
    const Mesh::Vertex& topRight = mesh.vertices[i + 2];
    const Vector2 topLeft = CanvasToOutput(world.MultiplyPoint({bottomLeft.position.x, topRight.position.y, 0}));
    const Vector2 bottomRight = CanvasToOutput(world.MultiplyPoint({topRight.position.x, bottomLeft.position.y, 0}));
    // Whole pixels, each edge rounded on its own: quads that share an edge (the pieces of a sliced
    // panel) meet exactly at any scale, with neither a gap nor a doubly drawn line between them.
    const int left = static_cast<int>(std::lround(topLeft.x)), top = static_cast<int>(std::lround(topLeft.y));
    const SDL_Rect whole{left, top, static_cast<int>(std::lround(bottomRight.x)) - left,
                         static_cast<int>(std::lround(bottomRight.y)) - top};
    // A quad thinner than a pixel can vanish: edges at 10.1 and 10.4 both round to 10.
    if (whole.w <= 0 || whole.h <= 0) continue;
    if (!texture) {
      if (measured_) {
        Touch({whole.x, whole.y, whole.x + whole.w, whole.y + whole.h});
      } else {
        ForEachArea([&](const PixelBox&) { SDL_RenderFillRect(renderer_, &whole); });
      }
      continue;
    }
    // Texture rows run down: the quad's top-left corner has the smaller v.
    const float u0 = mesh.vertices[i + 1].uv.x, v0 = mesh.vertices[i + 1].uv.y;
    const float u1 = mesh.vertices[i + 3].uv.x, v1 = mesh.vertices[i + 3].uv.y;
    // From texture coordinates to whole texels: u = 0.25 in a texture 128 wide is column 32.
    const int x0 = static_cast<int>(std::lround(u0 * static_cast<float>(textureWidth)));
    const int y0 = static_cast<int>(std::lround(v0 * static_cast<float>(textureHeight)));
    const SDL_Rect source{x0, y0, static_cast<int>(std::lround(u1 * static_cast<float>(textureWidth))) - x0,
                          static_cast<int>(std::lround(v1 * static_cast<float>(textureHeight))) - y0};
    if (source.w <= 0 || source.h <= 0) continue;
    const bool scaling = whole.w != source.w || whole.h != source.h;
    const ScaledTextureCache::Area area{source.x, source.y, source.w, source.h};
    // Fetched before the measuring check, so a Measure pass asks the cache for these copies too.
    // Null leaves the choice between a scratch copy and SDL's own scaling to the painting below.
    SDL_Texture* steady =
        software_ && prescale && scaling ? scaledSprites_.Get(texture, area, whole.w, whole.h) : nullptr;
    if (measured_) {
      Touch({whole.x, whole.y, whole.x + whole.w, whole.y + whole.h});
      continue;
    }
    const PixelBox wholeBox{whole.x, whole.y, whole.x + whole.w, whole.y + whole.h};
    // Lives outside the lambda, so a scratch copy made for one area serves the other areas of this
    // quad.
    SDL_Texture* scaled = steady;
    ForEachArea([&](const PixelBox& cut) {
      // Where a clip cuts a picture SDL scales, it scales the cut part anew, to other pixels: such a
      // picture is scaled on its own first and the copy cut (see Scratch). Uncut, SDL's own scaling
      // gives the same pixels without a scratch picture the size of the window.
      if (software_ && scaling && !scaled && cut.Intersect(wholeBox) != wholeBox)
        scaled = scaledSprites_.Scratch(texture, area, whole.w, whole.h);
      if (software_ && scaling && scaled) {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // Blend mode, tint and alpha belong to a texture, so the copy needs them set again; the
        // blend mode comes from the source, where DrawImage chose it.
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_SetTextureBlendMode(scaled, blend);
        SDL_SetTextureColorMod(scaled, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(scaled, color.a);
        // Source and target have the same size here, so SDL copies pixels and scales nothing.
        const SDL_Rect from{0, 0, whole.w, whole.h};
        SDL_RenderCopy(renderer_, scaled, &from, &whole);
      } else {
        SDL_RenderCopy(renderer_, texture, &source, &whole);
      }
    });
  }
}

void CanvasRenderer::SubmitInOutput(const Mesh& mesh, SDL_Texture* texture, Color color) {
  if (mesh.Empty()) return;
  const SDL_Color c = ToSdl(color);
  vertices_.clear();
  for (const Mesh::Vertex& v : mesh.vertices) vertices_.push_back({{v.position.x, v.position.y}, c, {v.uv.x, v.uv.y}});
  RenderGeometry(mesh, texture);
}

// Draws the triangles of vertices_, which the caller must just have filled from this same mesh;
// the mesh itself supplies only the indices.
void CanvasRenderer::RenderGeometry(const Mesh& mesh, SDL_Texture* texture) {
  if (measured_) {
    TouchVertices();
    return;
  }
  // Culling pays only for larger meshes drawn into areas; otherwise the clip alone keeps the
  // pixels out.
  const bool cull = restricted_ && mesh.indices.size() > kCullAbove;
  ForEachArea([&](const PixelBox& cut) {
    // Refers to culled_ without copying it, so it holds only until the next call of CulledIndices,
    // which the next area makes.
    const std::vector<int32_t>& indices = cull ? CulledIndices(mesh, cut) : mesh.indices;
    if (!indices.empty())
      SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices.data(),
                         static_cast<int>(indices.size()));
  });
}

const std::vector<int32_t>& CanvasRenderer::CulledIndices(const Mesh& mesh, const PixelBox& cut) {
  // Whole pairs of triangles, in their order: SDL may draw a pair that makes a rectangle as one.
  culled_.clear();
  constexpr size_t kPair = 6;
  const std::span<const int32_t> indices(mesh.indices);
  for (size_t first = 0; first < indices.size(); first += kPair) {
    // The last group may be shorter, as when an odd number of triangles leaves three indices over.
    const std::span<const int32_t> pair = indices.subspan(first, std::min(kPair, indices.size() - first));
    Extent extent;
    for (const int32_t i : pair) extent.Add(vertices_[static_cast<size_t>(i)].position);
    // The extent is a pixel wider than the points on every side, so a pair near the cut may be
    // kept needlessly, but one that covers a pixel in it is not dropped.
    if (extent.Pixels().Intersects(cut)) culled_.insert(culled_.end(), pair.begin(), pair.end());
  }
  return culled_;
}

}  // namespace engine::sdl

#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SpriteInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "toolkit/CircleEffectController.h"
#include "toolkit/ParticleRectController.h"

// Whether a text label reads on what it is drawn over: the WCAG contrast ratio of its colour against
// its background, which must be at least 4.5:1 (level AA), for text of every size.
//
// What a label is drawn over is found the way the canvas draws, in tree order (a parent before its
// children, earlier siblings before later ones):
// - the images drawn before the label whose rectangle holds the centre of the label's rectangle lie
//   under it, the last drawn on top; they are laid over each other by their alpha, from the top down
//   to the first opaque one;
// - an image counts with its colour times the tint its button gives it (a disabled button is dimmed)
//   and, when it has a sprite, times the sprite's average colour over its visible pixels, at their
//   average opacity;
// - a filled image (a progress bar) may or may not be under the label, so the label must read both
//   ways;
// - where no opaque image closes the stack, another page or the window shows through: any grey from
//   black to white, the worst counting;
// - a label in a scroll view's content lies, wherever the view scrolls it, over what stays put behind
//   the view at the view's point nearest to it.
// Every object counts as shown, as when its page is open; canvas groups and animations, which fade
// whole panels in and out, and the bubbles and sparkles that drift across a page, are left out.

namespace label_contrast {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// What the canvas shows where `top` lies with `alpha` over `below`.
inline Rgb Over(Rgb top, double alpha, Rgb below) {
  return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
          top.b * alpha + below.b * (1 - alpha)};
}

inline double RelativeLuminance(Rgb c) {
  auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline constexpr double kMinimumRatio = 4.5;

inline std::string Hex(Rgb c) {
  auto byte = [](double channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

// A sprite's average colour over its visible pixels, and their average opacity.
struct SpritePaint {
  Rgb color{1, 1, 1};
  double opacity = 1;
};

inline std::optional<SpritePaint> ReadSpritePaint(const engine::Sprite& sprite) {
  SDL_Surface* loaded = IMG_Load(engine::SpriteInfo::FileOf(sprite).c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  double red = 0, green = 0, blue = 0, alpha = 0;
  size_t visible = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* pixel = row + static_cast<ptrdiff_t>(x) * 4;
      if (pixel[3] == 0) continue;
      const double a = pixel[3] / 255.0;
      red += a * pixel[0] / 255.0;
      green += a * pixel[1] / 255.0;
      blue += a * pixel[2] / 255.0;
      alpha += a;
      ++visible;
    }
  }
  SDL_FreeSurface(rgba);
  if (visible == 0) return SpritePaint{{1, 1, 1}, 0};
  return SpritePaint{{red / alpha, green / alpha, blue / alpha}, alpha / static_cast<double>(visible)};
}

inline const SpritePaint& PaintOf(const engine::Sprite& sprite) {
  static std::map<std::string, SpritePaint> cache;
  auto found = cache.find(sprite.name);
  if (found != cache.end()) return found->second;
  const std::optional<SpritePaint> read = ReadSpritePaint(sprite);
  EXPECT_TRUE(read.has_value()) << "sprite " << sprite.name << " cannot be read: " << IMG_GetError();
  return cache.emplace(sprite.name, read.value_or(SpritePaint{})).first->second;
}

// One image under a label, as it paints there.
struct Layer {
  Rgb color;
  double alpha = 1;
  bool mayBeAbsent = false;  // a filled image, which may not reach under the label
};

inline Layer LayerOf(const engine::Image& image) {
  const engine::Color tinted{image.color.r * image.stateTint.r, image.color.g * image.stateTint.g,
                             image.color.b * image.stateTint.b, image.color.a * image.stateTint.a};
  Layer layer{{tinted.r, tinted.g, tinted.b}, tinted.a, image.type == engine::Image::ImageType::Filled};
  if (!image.sprite.IsEmpty()) {
    const SpritePaint& paint = PaintOf(image.sprite);
    layer.color = {layer.color.r * paint.color.r, layer.color.g * paint.color.g, layer.color.b * paint.color.b};
    layer.alpha *= paint.opacity;
  }
  return layer;
}

// Every colour that the layers from `top` down can show, over whatever lies beneath them.
inline std::vector<Rgb> ShownColors(const std::vector<Layer>& layers, size_t top) {
  if (top == layers.size()) {
    std::vector<Rgb> greys;
    for (int step = 0; step <= 32; ++step) greys.push_back({step / 32.0, step / 32.0, step / 32.0});
    return greys;
  }
  const Layer& layer = layers[top];
  std::vector<Rgb> shown;
  std::vector<Rgb> below;
  if (layer.alpha < 1 || layer.mayBeAbsent) below = ShownColors(layers, top + 1);
  if (layer.alpha >= 1)
    shown.push_back(layer.color);
  else
    for (const Rgb& under : below) shown.push_back(Over(layer.color, layer.alpha, under));
  if (layer.mayBeAbsent) shown.insert(shown.end(), below.begin(), below.end());
  return shown;
}

struct Reading {
  double ratio = 21;
  Rgb text, background;
};

// The worst a label reads over the layers under it (the top one first).
inline Reading WorstReading(const engine::TextLabel& label, const std::vector<Layer>& layers) {
  const Rgb own{label.color.r * label.stateTint.r, label.color.g * label.stateTint.g,
                label.color.b * label.stateTint.b};
  const double alpha = label.color.a * label.stateTint.a;
  Reading worst;
  for (const Rgb& background : ShownColors(layers, 0)) {
    const Rgb text = Over(own, alpha, background);
    const double ratio = ContrastRatio(text, background);
    if (ratio < worst.ratio) worst = {ratio, text, background};
  }
  return worst;
}

inline bool Holds(const engine::SceneObject& object, engine::Vector2 point) {
  return object.GetTransform().ContainsWorldPoint(point);
}

inline engine::Vector2 CentreOf(const engine::SceneObject& object) {
  const auto corners = object.GetTransform().WorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

struct Finding {
  std::string path;
  std::string text;
  Reading reading;
};

// Whether an image that is always there closes the stack: nothing beneath it shows through.
inline bool IsClosed(const std::vector<Layer>& layers) {
  return std::any_of(layers.begin(), layers.end(), [](const Layer& l) { return l.alpha >= 1 && !l.mayBeAbsent; });
}

// Walks a built tree in drawing order and judges every label on the images drawn before it.
class LabelJudge {
 public:
  // A part that pages lay out (a row, an item) may leave a label over nothing of its own: the page
  // under it is judged with the page.
  explicit LabelJudge(bool isPartOfPages = false) : isPartOfPages_(isPartOfPages) {}

  void Walk(const engine::SceneObject& object, const engine::Transform* scrollViewport = nullptr) {
    if (IsDecoration(object)) return;
    if (const auto* scroll = object.GetComponent<engine::ScrollView>())
      scrollViewport = scroll->viewport ? scroll->viewport : &object.GetTransform();
    for (const engine::Image* image : object.GetComponents<engine::Image>()) drawn_.push_back({image, scrollViewport});
    if (const auto* label = object.GetComponent<engine::TextLabel>()) {
      labels_[label] = {drawn_.size(), scrollViewport};
      Judge(*label);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), scrollViewport);
  }

  // The images under a label of the walked tree, the top one first.
  std::vector<Layer> LayersUnder(const engine::TextLabel& label) const {
    const auto walked = labels_.find(&label);
    if (walked == labels_.end()) return {};
    const engine::Vector2 centre = CentreOf(label.GameObject());
    std::vector<Layer> layers;
    for (size_t i = walked->second.drawnBefore; i-- > 0;) {
      const Drawn& image = drawn_[i];
      // What does not scroll with the label lies under it wherever the view scrolls it to: under the
      // point of the view nearest to it.
      const engine::Vector2 point = image.scrollViewport == walked->second.scrollViewport
                                        ? centre
                                        : NearestIn(walked->second.scrollViewport, centre);
      if (!Holds(image.image->GameObject(), point)) continue;
      layers.push_back(LayerOf(*image.image));
      if (layers.back().alpha >= 1 && !layers.back().mayBeAbsent) break;
    }
    return layers;
  }

  std::vector<Finding> failing;

 private:
  struct Drawn {
    const engine::Image* image;
    const engine::Transform* scrollViewport;  // the view that scrolls it, if any
  };
  struct Walked {
    size_t drawnBefore;
    const engine::Transform* scrollViewport;
  };

  // Bubbles and sparkles drift over the page and away again.
  static bool IsDecoration(const engine::SceneObject& object) {
    return object.GetComponent<Kivra::UI::Effect::CircleEffectController>() ||
           object.GetComponent<ParticleRectController>();
  }

  static engine::Vector2 NearestIn(const engine::Transform* viewport, engine::Vector2 point) {
    if (!viewport) return point;
    const auto corners = viewport->WorldCorners();
    return {std::clamp(point.x, std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x)),
            std::clamp(point.y, std::min(corners[0].y, corners[2].y), std::max(corners[0].y, corners[2].y))};
  }

  void Judge(const engine::TextLabel& label) {
    const std::vector<Layer> layers = LayersUnder(label);
    if (isPartOfPages_ && !IsClosed(layers)) return;
    const Reading reading = WorstReading(label, layers);
    if (reading.ratio < kMinimumRatio)
      failing.push_back({label.GameObject().PathName(), engine::Utf16ToUtf8(label.Text()), reading});
  }

  bool isPartOfPages_;
  std::vector<Drawn> drawn_;
  std::map<const engine::TextLabel*, Walked> labels_;
};

inline std::string Describe(const std::vector<Finding>& findings) {
  std::string out;
  for (const Finding& f : findings) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", f.reading.ratio);
    out += "  " + f.path + " \"" + f.text + "\": " + Hex(f.reading.text) + " on " + Hex(f.reading.background) + " is " +
           ratio + ":1\n";
  }
  return out;
}

}  // namespace label_contrast

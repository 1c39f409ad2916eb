#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/FeroltGameManager.h"
#include "engine/assets/SpriteInfo.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "engine/core/Utf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "support/ShippedTemplates.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"
#include "toolkit/CircleEffectController.h"
#include "toolkit/ParticleRectController.h"

// Every text label of every shipped template reads on what it is drawn over: a WCAG contrast ratio
// of at least 4.5:1 (level AA), for text of every size.
//
// What a label is drawn over is found the way the canvas draws, in tree order (a parent before its
// children, earlier siblings before later ones):
// - the images drawn before the label whose rectangle holds the centre of the label's rectangle lie
//   under it, the last drawn on top; they are laid over each other by their alpha, from the top down
//   to the first opaque one;
// - an image counts with its colour times the tint its button gives it (a disabled button is faded)
//   and, when it has a sprite, times the sprite's average colour over its visible pixels, at their
//   average opacity;
// - a filled image (a progress bar) may or may not be under the label, so the label must read both
//   ways;
// - where no opaque image closes the stack, another page or the window shows through: any grey from
//   black to white, the worst counting;
// - a label in a scroll view's content lies, wherever the view scrolls it, over what stays put behind
//   the view at the view's point nearest to it.
// Every object counts as shown, as when its page is open; canvas groups and animations, which fade
// whole panels in and out, and the bubbles and sparkles that drift across a page, are left out. The templates are built
// on a fresh player's data and run for a second first, so that the pages have set their buttons' states.

namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// What the canvas shows where `top` lies with `alpha` over `below`.
Rgb Over(Rgb top, double alpha, Rgb below) {
  return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
          top.b * alpha + below.b * (1 - alpha)};
}

double RelativeLuminance(Rgb c) {
  auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kMinimumRatio = 4.5;

std::string Hex(Rgb c) {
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

std::optional<SpritePaint> ReadSpritePaint(const engine::Sprite& sprite) {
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

const SpritePaint& PaintOf(const engine::Sprite& sprite) {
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

Layer LayerOf(const engine::Image& image) {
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
std::vector<Rgb> ShownColors(const std::vector<Layer>& layers, size_t top) {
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
Reading WorstReading(const engine::TextLabel& label, const std::vector<Layer>& layers) {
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

bool Holds(const engine::SceneObject& object, engine::Vector2 point) {
  return object.GetTransform().ContainsWorldPoint(point);
}

engine::Vector2 CentreOf(const engine::SceneObject& object) {
  const auto corners = object.GetTransform().WorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

struct Finding {
  std::string path;
  std::string text;
  Reading reading;
};

// Whether an image that is always there closes the stack: nothing beneath it shows through.
bool IsClosed(const std::vector<Layer>& layers) {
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

std::string Describe(const std::vector<Finding>& findings) {
  std::string out;
  for (const Finding& f : findings) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", f.reading.ratio);
    out += "  " + f.path + " \"" + f.text + "\": " + Hex(f.reading.text) + " on " + Hex(f.reading.background) + " is " +
           ratio + ":1\n";
  }
  return out;
}

// A fresh player's data, and the canvas the pages are laid out on.
class ContrastFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetDataDir(folder.Path() / "data");
    engine::Paths::SetCacheDir(folder.Path() / "cache");
    engine::PlayerPrefs::Open(folder.Path() / "prefs.db");
    engine::Settings::Set("configServer", "http://127.0.0.1:" + std::to_string(TestHttpServer::RefusedPort()));
    canvas = engine::SceneObject::Create("Canvas");
    canvas->GetTransform().SetSizeDelta({1080, 1920});
    canvas->GetTransform().SetAnchoredPosition({540, 960});
  }
  void TearDown() override {
    engine::Settings::Reset();
    engine::PlayerPrefs::Close();
    engine::Paths::Reset();
  }

  TempFolder folder;
  TestEngine test;
  engine::SceneObject* canvas = nullptr;
};

class TemplateContrastTest : public ContrastFixture, public ::testing::WithParamInterface<std::string> {};

// Whether another template names this one, as a part it lays out or nests.
bool IsPartOfOthers(const std::string& path) {
  const std::string quoted = "\"" + path + "\"";
  for (const std::string& other : ShippedTemplates()) {
    if (other == path) continue;
    std::ifstream in(std::filesystem::path(TAVRO_SOURCE_ASSETS) / (other + ".json"));
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (body.find(quoted) != std::string::npos) return true;
  }
  return false;
}

TEST_P(TemplateContrastTest, EveryLabelReadsOnWhatItIsDrawnOver) {
  engine::SceneObject* built = engine::Templates::Instantiate(GetParam(), canvas);
  ASSERT_NE(built, nullptr);
  test.Step(60);
  LabelJudge judge(IsPartOfOthers(GetParam()));
  judge.Walk(*built);
  EXPECT_TRUE(judge.failing.empty()) << GetParam() << " has labels below " << kMinimumRatio << ":1\n"
                                     << Describe(judge.failing);
}

INSTANTIATE_TEST_SUITE_P(Assets, TemplateContrastTest, ::testing::ValuesIn(ShippedTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return TemplateTestName(param.param);
                         });

// The guess panel takes its colours from the board: the tracing colours, then a verdict's colour
// under the closing text colour.
TEST_F(ContrastFixture, TheGuessPanelReadsInEveryVerdict) {
  using State = TavroWordGame::GuessPanelClass::StateEnum;
  engine::SceneObject* built = engine::Templates::Instantiate("Pages/Game", canvas);
  ASSERT_NE(built, nullptr);
  auto* board = built->GetComponent<TavroWordGame::FeroltGameManager>();
  ASSERT_NE(board, nullptr);
  TavroWordGame::GuessPanelClass& panel = board->GuessPanel;
  ASSERT_TRUE(panel.IsComplete());
  LabelJudge judge;
  judge.Walk(*built);
  struct Case {
    const char* name;
    std::optional<State> verdict;  // none: while tracing
  };
  for (const Case& c : {Case{"tracing", std::nullopt}, Case{"wrong", State::Wrong}, Case{"correct", State::Correct},
                        Case{"extra word", State::ExtraWord}, Case{"found before", State::Exist}}) {
    panel.Add(u"\uFEE3\uFE8E\uFEE9");
    if (c.verdict) panel.Close(*c.verdict);
    const Reading reading = WorstReading(*panel.guessTxt, judge.LayersUnder(*panel.guessTxt));
    EXPECT_GE(reading.ratio, kMinimumRatio) << c.name << ": " << Hex(reading.text) << " on " << Hex(reading.background);
  }
}

// The looks that pages give their buttons later, as the player goes: each must read too.
TEST_F(ContrastFixture, TheLooksPagesGiveTheirButtonsRead) {
  auto disable = [](engine::SceneObject& button) { button.GetComponent<engine::Button>()->SetInteractable(false); };
  auto showSprite = [](const char* sprite) {
    return [sprite](engine::SceneObject& button) { button.GetComponent<engine::Image>()->sprite = {sprite}; };
  };
  struct Case {
    const char* templatePath;
    const char* button;  // inside the template
    std::function<void(engine::SceneObject&)> look;
    const char* name;
  };
  const char* const level = "Content/Panel/Scroll/Viewport/Rows/Row0/Level0";
  for (const Case& c : {
           Case{"Pages/ExtraWordPopUp", "Content/Panel/GetReward", disable, "reward not ready"},
           Case{"Pages/FreeCoinPopUp", "Content/Panel/List/FreeCoinItem", disable, "offer taken"},
           Case{"Pages/SelectLevel", level, showSprite("screens/level_open"), "level played"},
           Case{"Pages/SelectLevel", level, showSprite("screens/level_current"), "level to play"},
       }) {
    engine::SceneObject* built = engine::Templates::Instantiate(c.templatePath, canvas);
    ASSERT_NE(built, nullptr) << c.templatePath;
    engine::SceneObject* button = built->Find(c.button);
    ASSERT_TRUE(button && button->GetComponent<engine::Button>()) << c.templatePath << " " << c.button;
    c.look(*button);
    LabelJudge judge;
    judge.Walk(*built);
    EXPECT_TRUE(judge.failing.empty()) << c.templatePath << ", " << c.name << ":\n" << Describe(judge.failing);
    engine::SceneObject::Destroy(built);
  }
}

// The rule itself, on a small canvas: the ratios are WCAG's, and the background is found as the
// comment at the top says.
TEST(ContrastRule, RatiosAreWcags) {
  struct Case {
    Rgb a, b;
    double ratio;
  };
  for (const Case& c : {Case{{0, 0, 0}, {1, 1, 1}, 21}, Case{{1, 1, 1}, {1, 1, 1}, 1},
                        Case{{0x76 / 255.0, 0x76 / 255.0, 0x76 / 255.0}, {1, 1, 1}, 4.54},
                        Case{{1, 0, 0}, {1, 1, 1}, 4.0}, Case{{0, 0, 1}, {1, 1, 1}, 8.59}})
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << Hex(c.a) << " on " << Hex(c.b);
}

class ContrastRuleOnACanvas : public ::testing::Test {
 protected:
  engine::SceneObject* Place(engine::SceneObject* parent, const char* name, engine::Vector2 size) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->GetTransform().SetSizeDelta(size);
    return object;
  }
  engine::Image* AddImage(engine::SceneObject* object, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
  }
  engine::TextLabel* AddLabel(engine::SceneObject* object, engine::Color color) {
    auto* label = object->AddComponent<engine::TextLabel>();
    label->color = color;
    label->text = u"\u06F1\u06F2";
    return label;
  }
  double Worst(engine::SceneObject* root, const engine::TextLabel& label) {
    LabelJudge judge;
    judge.Walk(*root);
    return WorstReading(label, judge.LayersUnder(label)).ratio;
  }
  TestEngine test;
};

TEST_F(ContrastRuleOnACanvas, LaysTranslucentImagesOverTheOpaqueOneBeneath) {
  engine::SceneObject* root = Place(nullptr, "Root", {400, 400});
  AddImage(root, {1, 1, 1, 1});
  engine::SceneObject* veil = Place(root, "Veil", {200, 200});
  AddImage(veil, {0, 0, 0, 0.5f});
  // An image drawn after the label, and one beside it, are not under it.
  engine::SceneObject* beside = Place(root, "Beside", {50, 50});
  beside->GetTransform().SetAnchoredPosition({150, 150});
  AddImage(beside, {1, 0, 0, 1});
  engine::TextLabel* label = AddLabel(Place(veil, "Label", {100, 50}), {1, 1, 1, 1});
  AddImage(Place(root, "Later", {400, 400}), {0, 0, 0, 1});
  // White over half black on white: #808080 (rounded), ratio 3.95.
  EXPECT_NEAR(Worst(root, *label), ContrastRatio({1, 1, 1}, {0.5, 0.5, 0.5}), 1e-9);
}

TEST_F(ContrastRuleOnACanvas, AFilledBarCountsBothFullAndEmpty) {
  engine::SceneObject* bar = Place(nullptr, "Bar", {400, 80});
  AddImage(bar, {0, 0, 0, 1});
  engine::SceneObject* fill = Place(bar, "Fill", {400, 80});
  AddImage(fill, {1, 1, 1, 1})->type = engine::Image::ImageType::Filled;
  engine::TextLabel* label = AddLabel(Place(bar, "Count", {400, 80}), {0.5f, 0.5f, 0.5f, 1});
  EXPECT_NEAR(Worst(bar, *label),
              std::min(ContrastRatio({0.5, 0.5, 0.5}, {0, 0, 0}), ContrastRatio({0.5, 0.5, 0.5}, {1, 1, 1})), 1e-9);
}

TEST_F(ContrastRuleOnACanvas, NothingOpaqueBeneathMeansAnyGrey) {
  engine::SceneObject* root = Place(nullptr, "Root", {400, 400});
  AddImage(root, {0, 0, 0, 0.2f});
  engine::TextLabel* label = AddLabel(Place(root, "Label", {100, 50}), {0.5f, 0.5f, 0.5f, 1});
  // Some grey under a light veil matches the label's own grey.
  EXPECT_LT(Worst(root, *label), 1.1);
}

TEST_F(ContrastRuleOnACanvas, ADisabledButtonsFadeCounts) {
  engine::SceneObject* root = Place(nullptr, "Root", {400, 400});
  AddImage(root, {1, 1, 1, 1});
  engine::SceneObject* button = Place(root, "Button", {200, 100});
  engine::Image* fill = AddImage(button, {0.1f, 0.3f, 0.15f, 1});
  engine::TextLabel* label = AddLabel(Place(button, "Text", {200, 100}), {1, 1, 1, 1});
  const double enabled = Worst(root, *label);
  fill->stateTint = {0.78f, 0.78f, 0.78f, 0.5f};
  EXPECT_GT(enabled, kMinimumRatio);
  EXPECT_LT(Worst(root, *label), enabled / 2);
}

}  // namespace

/*
 * Paints small scenes with CanvasRenderer and checks single pixels of the result. Each test places
 * objects on the canvas, calls Draw, which collects the scene into a draw list, paints it through
 * an SDL software renderer and reads the surface back, and then samples points given in canvas
 * units. Sprites are written as PNG files to a temporary assets folder, so a test must write them
 * before it draws. The fixture keeps its renderer between frames of the same size, which the test
 * of pre-scaled sprites relies on.
 */
#include "engine/platform/sdl/CanvasRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/graphics/DrawList.h"
#include "engine/platform/sdl/ScreenCapture.h"
#include "engine/platform/sdl/TextRasterizer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawCollector.h"
#include "engine/ui/Image.h"
#include "engine/ui/PolylineRenderer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/TextLabel.h"
#include "support/CanvasScene.h"
#include "support/SdlTestSupport.h"
#include "support/TestEngine.h"
#include "toolkit/PersianTextFixHelper.h"

namespace engine::sdl {
namespace {

using testing::PixelAtCanvas;
using testing::Place;
using testing::Rgb;

// Colours without an alpha byte, to be compared with what Rgb leaves of a pixel.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

// A software renderer on a plain surface paints the draw list of a headless engine's scene: no
// display needed.
class CanvasRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.Path() / "Sprites");
    canvas_ = testing::CreateCanvas();
  }
  // Goes from user to used: CanvasRenderer works on the SDL renderer, which draws on the surface.
  // The null checks cover a test that ends before its first Draw.
  void TearDown() override {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  // Paints the scene as it is now, without stepping the engine. The default output is half the
  // canvas size, hence the 0.5 passed to PixelAtCanvas. The same size again reuses surface and
  // renderer with whatever they have kept; another size starts afresh.
  PixelImage Draw(int32_t width = 540, int32_t height = 960) {
    if (!surface_ || surface_->w != width || surface_->h != height) {
      renderer_.reset();
      if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
      if (surface_) SDL_FreeSurface(surface_);
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
      renderer_ = std::make_unique<CanvasRenderer>(sdlRenderer_, rasterizer_);
    }
    DrawCollector::Collect(Scene::Current(), list_);
    renderer_->Draw(list_, CanvasViewport::Fit(testing::kCanvasWidth, testing::kCanvasHeight, width, height));
    return ScreenCapture::Read(sdlRenderer_);
  }

  // The centre is a point on the canvas even when a parent is given: a child in the middle of a
  // holder at {540, 960} is itself placed at {540, 960}.
  Image* AddImage(const char* name, Vector2 centre, Vector2 size, Color color, SceneObject* parent = nullptr) {
    auto* image = Place(parent ? parent : canvas_, name, centre, size)->AddComponent<Image>();
    image->color = color;
    return image;
  }

  // An ASSERT returns only from the function it stands in, so a failed save is recorded but the
  // calling test goes on.
  void WriteSprite(const char* name, const PixelImage& pixels) {
    ASSERT_TRUE(ScreenCapture::SavePng(pixels, folder_.Path() / "Sprites" / (std::string(name) + ".png")));
  }

  testing::TempFolder folder_;
  // Members are built in this order and destroyed in reverse: the folder exists before the assets
  // point to it, and they point to it before the engine starts.
  ScopedAssets assets_{folder_.Path()};
  TestEngine test_;
  TextRasterizer rasterizer_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<CanvasRenderer> renderer_;
  DrawList list_;
  SceneObject* canvas_ = nullptr;
};

TEST_F(CanvasRendererTest, DrawsInTreeOrderAndSkipsWhatIsInactive) {
  AddImage("Back", {540, 960}, {1080, 1920}, {1, 0, 0});
  AddImage("Front", {540, 960}, {200, 200}, {0, 1, 0});
  // This image and the next cover the sampled centre and come after the green one, so either would
  // turn it blue if drawn. One has its object inactive, the other only its component disabled.
  AddImage("Hidden", {540, 960}, {100, 100}, {0, 0, 1})->GameObject().SetActive(false);
  AddImage("Disabled", {540, 960}, {50, 50}, {0, 0, 1})->SetEnabled(false);
  PixelImage frame = Draw();
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 960}, 0.5f)), kGreen);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {100, 100}, 0.5f)), kRed);
}

TEST_F(CanvasRendererTest, LetterboxesTheCanvasInAWideOutput) {
  AddImage("Back", {540, 960}, {1080, 1920}, {1, 1, 1});
  AddImage("Outside", {-100, 960}, {150, 150}, {1, 0, 0});  // left of the canvas: cut off
  // The 1080 x 1920 canvas is scaled by 1000 / 1920 to about 562 pixels wide, which leaves a bar
  // of about 219 on each side. "Outside" would reach from about x 128 to 206, so the sample at 200
  // would hit it.
  PixelImage frame = Draw(1000, 1000);
  EXPECT_EQ(Rgb(frame.At(500, 500)), kWhite);
  EXPECT_EQ(Rgb(frame.At(10, 500)), kBlack);
  EXPECT_EQ(Rgb(frame.At(990, 500)), kBlack);
  EXPECT_EQ(Rgb(frame.At(200, 500)), kBlack);  // where "Outside" would reach into the bar
}

TEST_F(CanvasRendererTest, TintsSpritesWithTheirColourAndAlpha) {
  PixelImage white(4, 4);
  std::fill(white.argb.begin(), white.argb.end(), 0xFFFFFFFFu);
  WriteSprite("white", white);
  AddImage("Solid", {300, 960}, {200, 200}, {1, 0, 0})->sprite = Sprite{"white"};
  AddImage("Faded", {800, 960}, {200, 200}, {0, 0, 1, 0.5f})->sprite = Sprite{"white"};
  auto* group = Place(canvas_, "Group", {540, 400}, {200, 200})->AddComponent<CanvasGroup>();
  // The group's alpha applies to the image below it, so a fully white child must leave the black
  // background as it was.
  group->alpha = 0;
  AddImage("InvisibleGroup", {540, 400}, {200, 200}, {1, 1, 1}, &group->GameObject());
  PixelImage frame = Draw();
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {300, 960}, 0.5f)), kRed);
  const uint32_t faded = PixelAtCanvas(frame, {800, 960}, 0.5f);
  EXPECT_EQ(PixelImage::Red(faded), 0);
  // Half-transparent blue over black: 0.5 * 255 is about 128, with 2 left for rounding.
  EXPECT_NEAR(PixelImage::Blue(faded), 128, 2);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 400}, 0.5f)), kBlack);
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  // Its meaning depends on the method: for Radial360 the cases use 0 for bottom, 1 for right and 2
  // for top; for Horizontal 0 is left and 1 right; for Vertical 0 is the bottom.
  int32_t origin;
  bool clockwise;
  float amount;
  // Sample points relative to the centre of a 400 x 400 image, and whether each is filled.
  std::vector<std::pair<Vector2, bool>> samples;
};

TEST_F(CanvasRendererTest, FillsPartOfAnImage) {
  // Offsets have y pointing up. Clockwise from the right, three quarters pass the lower right,
  // lower left and upper left and leave {100, 100} empty. A horizontal 0.3 of 400 units is 120, so
  // from the left it fills -200 to -80: the sample at -100 is in, the one at 0 is out.
  const FillCase cases[] = {
      {"radial from the top, clockwise, a quarter",
       Image::FillMethod::Radial360,
       2,
       true,
       0.25f,
       {{{100, 100}, true}, {{-100, 100}, false}, {{100, -100}, false}, {{-100, -100}, false}}},
      {"radial from the bottom, counter-clockwise, a half",
       Image::FillMethod::Radial360,
       0,
       false,
       0.5f,
       {{{100, 100}, true}, {{100, -100}, true}, {{-100, 100}, false}, {{-100, -100}, false}}},
      {"radial, three quarters from the right, clockwise",
       Image::FillMethod::Radial360,
       1,
       true,
       0.75f,
       {{{100, -100}, true}, {{-100, -100}, true}, {{-100, 100}, true}, {{100, 100}, false}}},
      {"horizontal from the left",
       Image::FillMethod::Horizontal,
       0,
       true,
       0.3f,
       {{{-180, 0}, true}, {{-100, 0}, true}, {{0, 0}, false}, {{150, 0}, false}}},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.3f, {{{180, 0}, true}, {{0, 0}, false}}},
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.5f, {{{0, -100}, true}, {{0, 100}, false}}},
      {"nothing at zero", Image::FillMethod::Radial360, 0, true, 0, {{{100, 100}, false}, {{0, -150}, false}}},
  };
  for (const auto& c : cases) {
    SceneObject* holder = Place(canvas_, "Holder", {540, 960}, {400, 400});
    auto* image = AddImage("Fill", {540, 960}, {400, 400}, {1, 1, 0}, holder);
    image->type = Image::ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    PixelImage frame = Draw();
    for (const auto& [offset, filled] : c.samples)
      EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540 + offset.x, 960 + offset.y}, 0.5f)), filled ? 0xFFFF00u : kBlack)
          << c.name << " at " << offset.x << ", " << offset.y;
    // Removes this case's image and steps the engine before the next one, or an earlier fill would
    // show through where a later case expects black.
    SceneObject::Destroy(holder);
    test_.Step();
  }
}

TEST_F(CanvasRendererTest, SlicedImagesKeepTheirBordersWhenStretched) {
  // A 30 x 30 frame: a red border 10 pixels wide around a white middle.
  PixelImage frameSprite(30, 30);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 30; ++x)
      frameSprite.At(x, y) = (x < 10 || y < 10 || x >= 20 || y >= 20) ? 0xFFFF0000u : 0xFFFFFFFFu;
  WriteSprite("frame", frameSprite);
  auto* sliced = AddImage("Sliced", {540, 1400}, {600, 200}, {1, 1, 1});
  sliced->sprite = Sprite{"frame"};
  sliced->type = Image::ImageType::Sliced;
  sliced->sliceLeft = sliced->sliceRight = sliced->sliceTop = sliced->sliceBottom = 10;
  // The same sprite without slicing, for contrast: 600 units over 30 pixels stretch it twentyfold,
  // so 40 units in is still border here.
  auto* stretched = AddImage("Stretched", {540, 600}, {600, 200}, {1, 1, 1});
  stretched->sprite = Sprite{"frame"};

  PixelImage frame = Draw();
  // 40 canvas units in from the left edge: past a 10-unit border, inside a stretched 200-unit one.
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {240 + 4, 1400}, 0.5f)), kRed);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {240 + 40, 1400}, 0.5f)), kWhite);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {240 + 40, 600}, 0.5f)), kRed);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 600}, 0.5f)), kWhite);
}

TEST_F(CanvasRendererTest, SteadySpritesLookTheSameOnceKeptPreScaled) {
  // The right half is partly transparent, so the comparison also covers blending with the blue
  // behind it.
  PixelImage stripes(16, 16);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) stripes.At(x, y) = x < 8 ? 0xFFFFFFFFu : 0x80FFFFFFu;
  WriteSprite("stripes", stripes);
  AddImage("Back", {540, 960}, {1080, 1920}, {0, 0, 1});
  AddImage("Stretched", {540, 960}, {600, 300}, {1, 0.5f, 0})->sprite = Sprite{"stripes"};
  const PixelImage first = Draw();
  EXPECT_EQ(renderer_->ScaledSprites().Size(), 0u);  // one frame says nothing about a steady size
  // Two more frames at an unchanged size are enough for one scaled copy to be kept. The picture
  // painted with it must equal the first one in every pixel.
  Draw();
  const PixelImage kept = Draw();
  EXPECT_EQ(renderer_->ScaledSprites().Size(), 1u);
  EXPECT_EQ(kept.argb, first.argb);
}

TEST_F(CanvasRendererTest, RotatesAndScalesAboutThePivot) {
  auto* bar = AddImage("Bar", {540, 960}, {400, 40}, {0, 1, 0});
  // Turned by 90 degrees, the 400 x 40 bar reaches 200 up and down but only 20 to the sides, so a
  // point 150 above the centre is green and one 150 to the right is not.
  bar->GetTransform().SetLocalEulerAngles({0, 0, 90});
  auto* grown = AddImage("Grown", {200, 300}, {40, 40}, {0, 0, 1});
  // Three times 40 is 120, so the square reaches 60 from its centre: 50 is inside, 70 outside.
  grown->GetTransform().SetLocalScale({3, 3, 1});
  PixelImage frame = Draw();
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 960 + 150}, 0.5f)), kGreen);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540 + 150, 960}, 0.5f)), kBlack);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {200 + 50, 300 + 50}, 0.5f)), kBlue);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {200 + 70, 300}, 0.5f)), kBlack);
}

TEST_F(CanvasRendererTest, RectMaskClipsItsSubtree) {
  SceneObject* viewport = Place(canvas_, "Viewport", {540, 960}, {200, 200});
  // The mask reaches 100 from the centre and the content 400, so the sample at 150 is black only
  // if the clip works.
  viewport->AddComponent<RectMask>();
  AddImage("Content", {540, 960}, {800, 800}, {1, 0, 0}, viewport);
  AddImage("AfterMask", {540, 300}, {100, 100}, {0, 1, 0});
  PixelImage frame = Draw();
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 960}, 0.5f)), kRed);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540 + 150, 960}, 0.5f)), kBlack);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 300}, 0.5f)), kGreen);  // the clip ends with the subtree
}

TEST_F(CanvasRendererTest, DrawsAPolylineThickAndRoundButNotASinglePoint) {
  auto* line = Place(canvas_, "Line", {540, 960}, {100, 100})->AddComponent<PolylineRenderer>();
  line->color = {0, 1, 0};
  line->thickness = 40;
  // Points are relative to the object's centre: the line runs from {240, 960} to {840, 960} and on
  // to {840, 1360}. At thickness 40 it reaches 20 to each side, so 14 off the middle is painted
  // and 40 off is not.
  line->SetPoints({{-300, 0}, {300, 0}, {300, 400}});
  auto* dot = Place(canvas_, "Dot", {540, 300}, {100, 100})->AddComponent<PolylineRenderer>();
  dot->thickness = 100;
  // One point makes no segment, so nothing is drawn even at this thickness.
  dot->SetPoints({{0, 0}});
  PixelImage frame = Draw();
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 960}, 0.5f)), kGreen);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 960 + 14}, 0.5f)), kGreen);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 960 + 40}, 0.5f)), kBlack);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {840, 1160}, 0.5f)), kGreen);
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {240 - 14, 960}, 0.5f)), kGreen);  // the round end
  EXPECT_EQ(Rgb(PixelAtCanvas(frame, {540, 300}, 0.5f)), kBlack);
}

TEST_F(CanvasRendererTest, PlacesTextByItsAlignmentInItsColour) {
  const std::u16string words = PersianTextFixHelper::GetStringFixed(u"\u0633\u0644\u0627\u0645", 20);
  auto* upperLeft = Place(canvas_, "UpperLeft", {540, 1400}, {800, 400})->AddComponent<TextLabel>();
  upperLeft->text = words;
  upperLeft->fontSize = 80;
  upperLeft->alignment = TextLabel::Alignment::UpperLeft;
  upperLeft->color = {1, 0, 0};
  auto* lowerRight = Place(canvas_, "LowerRight", {540, 600}, {800, 400})->AddComponent<TextLabel>();
  lowerRight->text = words;
  lowerRight->fontSize = 80;
  lowerRight->alignment = TextLabel::Alignment::LowerRight;
  lowerRight->color = {0, 0, 1};
  PixelImage frame = Draw();

  // Counts exact matches at every second canvas unit, which is one output pixel. Glyph edges
  // blended with the background do not match, so only fully inked pixels count.
  auto inkIn = [&](Vector2 from, Vector2 to, uint32_t colour) {
    int32_t count = 0;
    for (float y = from.y; y < to.y; y += 2)
      for (float x = from.x; x < to.x; x += 2) count += Rgb(PixelAtCanvas(frame, {x, y}, 0.5f)) == colour;
    return count;
  };
  // Upper-left label: ink in the upper-left quarter of its rectangle only.
  EXPECT_GT(inkIn({140, 1400}, {540, 1600}, kRed), 20);
  // The opposite quarter of the same rectangle must be empty; centred text would spill into it.
  EXPECT_EQ(inkIn({540, 1200}, {940, 1400}, kRed), 0);
  // Lower-right label: ink in the lower-right quarter only.
  EXPECT_GT(inkIn({540, 400}, {940, 600}, kBlue), 20);
  EXPECT_EQ(inkIn({140, 600}, {540, 800}, kBlue), 0);
}

}  // namespace
}  // namespace engine::sdl

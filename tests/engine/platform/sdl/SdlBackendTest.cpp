/*
 * Checks how SdlBackend turns SDL events into one InputFrame per PollInput call, and when Paint
 * really draws. An input test opens a window on the suite's X server, pushes made-up events into
 * SDL's queue, polls and reads the returned frame; a further poll shows what carries over, such as
 * a held button. The painting test counts PaintedFrames instead. SDL's queue is shared by the
 * whole process, so Open polls once before a test pushes events of its own.
 */
#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/graphics/DrawList.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

namespace engine::sdl {
namespace {

// Real windows on a private X server; events are injected into SDL's queue as the devices would.
class SdlBackendTest : public ::testing::Test {
 protected:
  // One X server serves the whole suite: googletest runs these static hooks once before its first
  // test and once after its last.
  static void SetUpTestSuite() { display_ = std::make_unique<XvfbDisplay>(); }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without
    // Xvfb reports skipped tests, not failures.
    if (!display_->Display()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    // Must come before Open, because SDL reads the driver's name when its audio starts; the 1
    // overwrites a value already in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // The caller owns the backend. When creation fails, the message is reported as a test failure
  // and null comes back, so callers assert on the result before they use it.
  std::unique_ptr<SdlBackend> Open(int width, int height) {
    std::string error;
    auto backend = SdlBackend::Create({width, height, "test"}, error);
    EXPECT_NE(backend, nullptr) << error;
    if (backend) backend->PollInput();  // the window's own start-up events
    return backend;
  }

  // Queues a mouse event in window pixels, with y counted from the top. SDL_Event is a union, so
  // the type decides which member is filled: motion for SDL_MOUSEMOTION, otherwise button.
  // SDL_PushEvent copies the event, so the local one may go out of scope.
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    SDL_PushEvent(&event);
  }

  static void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }

  // Static because SetUpTestSuite fills it before any fixture object exists.
  static std::unique_ptr<XvfbDisplay> display_;
};

std::unique_ptr<XvfbDisplay> SdlBackendTest::display_;

struct PointerCase {
  int x, y;
  Vector2 canvas;
};

// The 1080 x 1920 canvas is fitted into the window, so canvas x = (x - left edge) / scale and
// canvas y = (height - y) / scale. At 1000 x 1000 the scale is min(0.926, 0.521) = 0.5208: x = 500
// gives (500 - 218) / 0.5208 = 541.44, and x = 100, left of the canvas, gives -226.56 and is not
// clamped to 0.
TEST_F(SdlBackendTest, MapsTheMouseFromWindowToCanvasAtTwoWindowSizes) {
  struct WindowCase {
    int width, height;
    std::vector<PointerCase> points;
  };
  const WindowCase windows[] = {
      {540, 960, {{270, 480, {540, 960}}, {0, 960, {0, 0}}, {540, 0, {1080, 1920}}}},
      // 1000 x 1000: the canvas is 562.5 wide, from x = 218; y is flipped (canvas y points up).
      {1000, 1000, {{218, 1000, {0, 0}}, {500, 0, {541.44f, 1920}}, {100, 500, {-226.56f, 960}}}},
  };
  for (const auto& window : windows) {
    auto backend = Open(window.width, window.height);
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(backend->Viewport().Scale(), std::min(window.width / 1080.0f, window.height / 1920.0f));
    for (const auto& point : window.points) {
      PushMouse(SDL_MOUSEMOTION, point.x, point.y);
      InputFrame frame = backend->PollInput();
      EXPECT_NEAR(frame.pointerPosition.x, point.canvas.x, 0.01f) << window.width << ": " << point.x;
      EXPECT_NEAR(frame.pointerPosition.y, point.canvas.y, 0.01f) << window.width << ": " << point.y;
    }
  }
}

// At 540 x 960 the scale is 0.5, so window point (100, 200) becomes canvas x = 200 and y = (960 -
// 200) / 0.5 = 1520. Pressed and released mark the frame of the change, while held lasts through
// the frames between.
TEST_F(SdlBackendTest, TheLeftButtonIsThePrimaryPointer) {
  auto backend = Open(540, 960);
  ASSERT_NE(backend, nullptr);
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  InputFrame down = backend->PollInput();
  EXPECT_TRUE(down.pointerPressed);
  EXPECT_TRUE(down.pointerHeld);
  EXPECT_FALSE(down.pointerReleased);
  EXPECT_NEAR(down.pointerPosition.x, 200, 0.01f);
  EXPECT_NEAR(down.pointerPosition.y, 1520, 0.01f);

  PushMouse(SDL_MOUSEMOTION, 110, 200);
  InputFrame drag = backend->PollInput();
  EXPECT_FALSE(drag.pointerPressed);
  EXPECT_TRUE(drag.pointerHeld);
  EXPECT_NEAR(drag.pointerPosition.x, 220, 0.01f);

  PushMouse(SDL_MOUSEBUTTONUP, 110, 200);
  InputFrame up = backend->PollInput();
  EXPECT_TRUE(up.pointerReleased);
  EXPECT_FALSE(up.pointerHeld);

  // A click within one frame is seen as pressed, held and released in that frame.
  PushMouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  PushMouse(SDL_MOUSEBUTTONUP, 50, 50);
  InputFrame click = backend->PollInput();
  EXPECT_TRUE(click.pointerPressed);
  EXPECT_TRUE(click.pointerHeld);
  EXPECT_TRUE(click.pointerReleased);
  EXPECT_FALSE(backend->PollInput().pointerHeld);
}

// SDL gives finger positions as fractions of the window: (0.5, 0.25) is window pixel (270, 240)
// and canvas point (540, 1440). Finger 7 went down first and stays the pointer until it lifts
// itself, so lifting finger 8 leaves the hold in place.
TEST_F(SdlBackendTest, TheFirstFingerIsThePrimaryPointer) {
  auto backend = Open(540, 960);
  ASSERT_NE(backend, nullptr);
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
  };
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
  InputFrame down = backend->PollInput();
  EXPECT_TRUE(down.pointerPressed);
  EXPECT_NEAR(down.pointerPosition.x, 540, 0.01f);
  EXPECT_NEAR(down.pointerPosition.y, 1440, 0.01f);
  finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  EXPECT_TRUE(backend->PollInput().pointerHeld);
  finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  InputFrame up = backend->PollInput();
  EXPECT_TRUE(up.pointerReleased);
  EXPECT_NEAR(up.pointerPosition.y, 960, 0.01f);
}

TEST_F(SdlBackendTest, ReadsTheBackKeysSpaceAndTypedText) {
  auto backend = Open(540, 960);
  ASSERT_NE(backend, nullptr);
  PushKey(SDLK_ESCAPE);
  EXPECT_TRUE(backend->PollInput().backPressed);
  PushKey(SDLK_AC_BACK);
  EXPECT_TRUE(backend->PollInput().backPressed);
  PushKey(SDLK_SPACE);
  InputFrame space = backend->PollInput();
  EXPECT_TRUE(space.spacePressed);
  EXPECT_FALSE(space.backPressed);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL hands typed text over as UTF-8; these four bytes are the two letters U+0633 and U+0644.
  // The backspace queued next is a key event, yet it lands in the same string as \b, so the order
  // of typing is kept.
  SDL_strlcpy(text.text.text, "\xD8\xB3\xD9\x84", sizeof text.text.text);  // seen, lam
  SDL_PushEvent(&text);
  PushKey(SDLK_BACKSPACE);
  EXPECT_EQ(backend->PollInput().typedText, u"\u0633\u0644\b");
}

TEST_F(SdlBackendTest, AddsUpTheWheelNotchesOfAFrameInEitherScrollingSetting) {
  auto backend = Open(540, 960);
  ASSERT_NE(backend, nullptr);
  auto wheel = [](int x, int y, Uint32 direction) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    SDL_PushEvent(&event);
  };
  wheel(0, 1, SDL_MOUSEWHEEL_NORMAL);
  wheel(0, 2, SDL_MOUSEWHEEL_NORMAL);
  wheel(1, 0, SDL_MOUSEWHEEL_NORMAL);
  const InputFrame turned = backend->PollInput();
  EXPECT_FLOAT_EQ(turned.wheelDelta.y, 3);
  EXPECT_FLOAT_EQ(turned.wheelDelta.x, 1);
  // With the flipped setting the sign is reversed, so a reported -1 counts as +1.
  wheel(0, -1, SDL_MOUSEWHEEL_FLIPPED);
  EXPECT_FLOAT_EQ(backend->PollInput().wheelDelta.y, 1) << "turned away from the player, as the setting reports it";
  EXPECT_FLOAT_EQ(backend->PollInput().wheelDelta.y, 0) << "nothing carried over to the next frame";
}

TEST_F(SdlBackendTest, ClosingTheWindowAsksToQuit) {
  auto backend = Open(540, 960);
  ASSERT_NE(backend, nullptr);
  EXPECT_FALSE(backend->PollInput().quitRequested);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(backend->PollInput().quitRequested);
}

// The sound device (its library, the driver's probing) waits until the first frame is out.
TEST_F(SdlBackendTest, TheSoundOpensOnlyAfterTheFirstFrame) {
  auto backend = Open(540, 960);
  ASSERT_NE(backend, nullptr);
  backend->SetFramePacing(false);
  auto& audio = static_cast<SdlAudio&>(backend->Audio());
  backend->PollInput();
  EXPECT_FALSE(audio.OpeningStarted());
  backend->Paint(DrawList{});
  EXPECT_FALSE(audio.OpeningStarted());
  // Neither the earlier poll nor the paint starts the opening; the first poll after a painted
  // frame does.
  backend->PollInput();
  EXPECT_TRUE(audio.OpeningStarted());
  EXPECT_FALSE(audio.IsSilent());
}

TEST_F(SdlBackendTest, CapturingBeforeAnyFrameFailsWithAMessage) {
  auto backend = Open(540, 960);
  ASSERT_NE(backend, nullptr);
  const ::TempFolder folder;
  LogCapture log;
  EXPECT_FALSE(backend->CaptureScreen(folder.Path() / "never-written.png"));
  EXPECT_TRUE(log.Contains("no finished frame"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "never-written.png"));
}

TEST_F(SdlBackendTest, PaintsAStillScreenOnceThenAgainOnlyAfterAChangeOrAnExpose) {
  auto backend = Open(540, 960);
  ASSERT_NE(backend, nullptr);
  backend->SetFramePacing(false);
  // One rectangle over the whole canvas without a sprite, so the red and the blue list differ in
  // colour alone.
  auto plain = [](Color color) {
    DrawList list;
    DrawList::ImageShape shape;
    shape.rectMax = {1080, 1920};
    list.AddImage(nullptr, Matrix4x4::Identity(), shape, "", color);
    return list;
  };
  const DrawList red = plain({1, 0, 0, 1}), blue = plain({0, 0, 1, 1});
  // The window keeps what was presented: the same list again changes nothing there.
  for (int i = 0; i < 4; ++i) backend->Paint(red);
  EXPECT_EQ(backend->PaintedFrames(), 1u);
  // The last painted frame is still the one captured.
  const ::TempFolder folder;
  const auto png = folder.Path() / "still-frame.png";
  EXPECT_TRUE(backend->CaptureScreen(png));
  EXPECT_TRUE(std::filesystem::exists(png));

  backend->Paint(blue);
  EXPECT_EQ(backend->PaintedFrames(), 2u);
  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  // The expose event is filled in but not queued yet, so these repeats draw nothing.
  backend->Paint(blue);
  backend->Paint(blue);
  EXPECT_EQ(backend->PaintedFrames(), 2u);
  SDL_PushEvent(&expose);
  // The backend learns of the expose by polling. Only then is the unchanged list painted again,
  // which takes the count from 2 to 3.
  backend->PollInput();
  backend->Paint(blue);
  EXPECT_EQ(backend->PaintedFrames(), 3u);
}

}  // namespace
}  // namespace engine::sdl

/*
 * Runs the game's window, input, sound and screen capture on SDL. Create starts video, makes the
 * window and a renderer, then the text, canvas and audio objects that work with them; the
 * destructor takes them down in the opposite sense. A frame goes through PollInput, which turns
 * queued SDL events into one InputFrame, and then Paint, which asks repaint_ whether anything has
 * to be drawn. The two are linked: events that may damage the picture invalidate repaint_, and the
 * first painted frame lets PollInput start the audio device. Pointer state outlives a poll,
 * because a press may last many frames.
 */
#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Utf.h"
#include "engine/platform/sdl/CanvasRenderer.h"
#include "engine/platform/sdl/RendererChoice.h"
#include "engine/platform/sdl/ScreenCapture.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SystemOpener.h"
#include "engine/platform/sdl/TextRasterizer.h"

namespace engine::sdl {
namespace {

// The same mask starts and quits the subsystems. SDL counts each start, so every successful one
// needs exactly one quit with these flags.
constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDLK_AC_BACK is Android's back button, which arrives as a key because Create sets the trap hint.
bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

// The refresh rate of the window's display; 0 when SDL does not know it (Xvfb, some drivers).
int32_t RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  // The window gave no usable rate, so the current mode of the display it is on is asked instead;
  // that rate may be 0 as well, which callers read as unknown.
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
  return 0;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& options, std::string& error) {
  // Fingers are read as fingers; SDL's mouse copies of them would count every touch twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Without this Android handles its back button itself and the game gets no key event for it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(kVideo) != 0) {
    error = std::string("there is no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  // With no display SDL falls back to drawing off screen, where nobody could play; that is only
  // wanted when asked for by name in SDL_VIDEODRIVER.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  // Only an exact match counts as asked for: the driver "dummy" passes when the variable is
  // "dummy", and is refused when the variable is unset or names something else.
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    SDL_QuitSubSystem(kVideo);
    error = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
    return nullptr;
  }
  // From here on an early return needs no cleanup of its own: the destructor frees whatever window
  // and renderer exist and quits the video subsystem.
  std::unique_ptr<SdlBackend> backend(new SdlBackend());

  // Chosen before the window exists, because the hints below must be set before SDL makes the
  // window surface and the renderer.
  const RendererChoice choice = RendererChoice::Choose(options.renderer, RendererChoice::Probe());
  if (choice.software) {
    // Drawn by the processor into the window's own pixels, not through an OpenGL window buffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  const int width = std::clamp(options.width, 64, 16384), height = std::clamp(options.height, 64, 16384);
  backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) {
    error = std::string("cannot create a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  const Uint32 kind = choice.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  // Up to three attempts, each asking for less: the chosen kind with vsync, the same kind without
  // it, and then the software renderer if that was not the kind tried already.
  backend->renderer_ =
      SDL_CreateRenderer(backend->window_, -1, kind | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!backend->renderer_)
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, kind | SDL_RENDERER_TARGETTEXTURE);
  std::string fallback;
  if (!backend->renderer_ && !choice.software) {
    // The error text is taken before the next attempt, which may overwrite it.
    fallback = std::string(", the accelerated one failed: ") + SDL_GetError();
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!backend->renderer_) {
    error = std::string("cannot create a renderer (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(backend->renderer_, &info);
  // Read back from the renderer that was really made, since the attempts above may have given up
  // vsync or acceleration.
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // The software renderer draws into the window's own pixels, which keep the frame after it is
  // presented; other renderers lose their back buffer then.
  backend->drawsToWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer reports vsync but presents at once.
  backend->pacer_.emplace(RefreshRate(backend->window_), vsync && !backend->drawsToWindow_);
  Log::Info(std::string("window renderer: ") + info.name + (vsync ? " with vsync" : "") + " (" + choice.reason +
            fallback + ")");

  backend->rasterizer_ = std::make_unique<TextRasterizer>();
  backend->canvas_ = std::make_unique<CanvasRenderer>(backend->renderer_, *backend->rasterizer_);
  // The sound device is not opened here; PollInput starts that once a frame has been painted.
  backend->audio_ = std::make_unique<SdlAudio>(Paths::AssetsDir() / "Sounds", SdlAudio::Device::OpenLater);
  // A mouse that already rests over the window may send no enter event, so the starting state is
  // asked for.
  backend->mouseInside_ = SDL_GetMouseFocus() == backend->window_;
  backend->UpdateOutputSize();
  return backend;
}

SdlBackend::~SdlBackend() {
  // Order matters: the canvas goes before the rasterizer it was given, and both go before the
  // renderer. The frame texture belongs to the renderer, so it is destroyed while that still
  // exists.
  canvas_.reset();
  rasterizer_.reset();
  audio_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // At the process's end SDL is left to it: the audio opener may still be inside SDL.
  if (leavingToProcessEnd_) return;
  SDL_QuitSubSystem(kVideo);
  // The last user of SDL also releases what SDL started on its own (its D-Bus connection).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlBackend::LeaveToProcessEnd() {
  leavingToProcessEnd_ = true;
  audio_->LeaveDriverToProcessEnd();
}

// Seconds since this backend was constructed. The steady clock does not jump when the system time
// is changed.
double SdlBackend::Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

AudioOutput& SdlBackend::Audio() { return *audio_; }

void SdlBackend::AwaitAssets() {
  audio_->AwaitFiles();
  canvas_->Sprites().AwaitFiles();
}

void SdlBackend::AssetsArrived(bool moreToCome) {
  audio_->FilesArrived(moreToCome);
  canvas_->Sprites().FilesArrived(moreToCome);
  // Sprites drawn as missing so far may be there now, under the same draw list.
  repaint_.Invalidate();
}

bool SdlBackend::OpenUrl(std::string_view target) { return SystemOpener::Open(target); }

bool SdlBackend::SetClipboardText(std::string_view text) {
  // SDL wants a terminated string, which a string_view does not promise, hence the copy.
  if (SDL_SetClipboardText(std::string(text).c_str()) == 0) return true;
  Log::Warning(std::string("the text cannot be put on the clipboard: ") + SDL_GetError());
  return false;
}

void SdlBackend::UpdateOutputSize() {
  int width = 0, height = 0;
  // On failure the last known size and viewport stay in use.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  outputWidth_ = width;
  outputHeight_ = height;
  viewport_ = CanvasViewport::Fit(CanvasRenderer::kCanvasWidth, CanvasRenderer::kCanvasHeight, width, height);
}

Vector2 SdlBackend::WindowToCanvas(float x, float y) const {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // Two steps, because a high-DPI window has more output pixels than window units, for example 800
  // pixels for 400 units. The viewport is measured in output pixels, so the point has to be
  // brought there first.
  const Vector2 output = CanvasViewport::WindowToOutput({x, y}, windowWidth, windowHeight, outputWidth_, outputHeight_);
  return CanvasRenderer::OutputToCanvas(viewport_, output);
}

InputFrame SdlBackend::PollInput() {
  SystemOpener::ReportFinished();
  if (paintedFrames_ > 0) audio_->StartOpening();
  audio_->Settle();
  InputFrame frame;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, frame);

  // A held button keeps the pointer present when a drag leaves the window.
  frame.pointerPresent = mouseInside_ || finger_.has_value() || held_;
  frame.pointerHeld = held_;
  frame.pointerPressed = pressQueued_;
  frame.pointerReleased = releaseQueued_;
  // A press and release between two frames still reads as held for that frame.
  if (pressQueued_ && releaseQueued_ && !held_) frame.pointerHeld = true;
  frame.pointerPosition = pointer_;
  // SDL updates this table while events are pumped, so it is read after the loop.
  frame.spaceHeld = SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_SPACE] != 0;
  // Each press or release is reported by one poll only.
  pressQueued_ = releaseQueued_ = false;
  return frame;
}

void SdlBackend::HandleEvent(const SDL_Event& event, InputFrame& frame) {
  switch (event.type) {
    case SDL_QUIT:
      frame.quitRequested = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      repaint_.Invalidate();
      break;
    case SDL_WINDOWEVENT:
      // Exposed, resized, shown, restored: what is on screen may be lost, so it is painted anew.
      repaint_.Invalidate();
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) frame.quitRequested = true;
      if (event.window.event == SDL_WINDOWEVENT_ENTER) mouseInside_ = true;
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
      // Done at once, so that pointer events later in the same poll are converted with the new
      // viewport.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateOutputSize();
      break;
    case SDL_MOUSEMOTION:
      // While a finger is the primary pointer the mouse is ignored, so the two cannot pull
      // pointer_ back and forth.
      if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      pointer_ = WindowToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      // Every position on the way is kept, not just the last one, so a quick drag between two
      // polls keeps its shape.
      if (held_) frame.pointerPath.Add(pointer_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || finger_) break;
      pointer_ = WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Only a change of state queues an edge: a second "down" without an "up" between them is not
      // another press.
      if (down != held_) (down ? pressQueued_ : releaseQueued_) = true;
      if (down || held_) frame.pointerPath.Add(pointer_);
      held_ = down;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Once a finger is primary, only events with its id count. With none, only a new touch can
      // become primary, and not while the mouse button is held; a second finger already down does
      // not take over when the first is lifted.
      const bool primary = finger_ ? *finger_ == event.tfinger.fingerId : event.type == SDL_FINGERDOWN && !held_;
      if (!primary) break;
      int windowWidth = 0, windowHeight = 0;
      SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
      // SDL gives touch positions as fractions of the window: 0.5 in a window 800 units wide
      // becomes 400.
      pointer_ = WindowToCanvas(event.tfinger.x * static_cast<float>(windowWidth),
                                event.tfinger.y * static_cast<float>(windowHeight));
      frame.pointerPath.Add(pointer_);
      if (event.type == SDL_FINGERDOWN) {
        finger_ = event.tfinger.fingerId;
        held_ = pressQueued_ = true;
      } else if (event.type == SDL_FINGERUP) {
        finger_.reset();
        held_ = false;
        releaseQueued_ = true;
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A "natural" scrolling setting flips the reported direction; the notches mean the same either way.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // Several wheel events may arrive within one poll, so they are summed.
      frame.wheelDelta.x += flip * static_cast<float>(event.wheel.x);
      frame.wheelDelta.y += flip * static_cast<float>(event.wheel.y);
      break;
    }
    case SDL_KEYDOWN:
      // Tested before the repeat check, so holding backspace goes on deleting. It shares typedText
      // with the letters, which keeps the order they were typed in.
      if (event.key.keysym.sym == SDLK_BACKSPACE) frame.typedText.push_back(u'\b');
      if (event.key.repeat) break;
      if (IsBackKey(event.key.keysym.sym)) frame.backPressed = true;
      if (event.key.keysym.sym == SDLK_SPACE) frame.spacePressed = true;
      break;
    case SDL_TEXTINPUT:
      frame.typedText += Utf8ToUtf16(event.text.text);
      break;
    default:
      break;
  }
}

bool SdlBackend::EnsureFrameTexture() {
  if (frame_ && frameWidth_ == outputWidth_ && frameHeight_ == outputHeight_) return true;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputWidth_, outputHeight_);
  if (!frame_) {
    Log::Error(std::string("cannot make the frame texture, so screen capture is off: ") + SDL_GetError());
    frameWidth_ = frameHeight_ = 0;
    return false;
  }
  // Copying to the window must replace what is there, not mix with it by alpha.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  frameWidth_ = outputWidth_;
  frameHeight_ = outputHeight_;
  return true;
}

void SdlBackend::Paint(const DrawList& list) {
  // The size is refreshed first because the repaint decision depends on it.
  UpdateOutputSize();
  if (!repaint_.ShouldPaint(list, outputWidth_, outputHeight_)) {
    // A skipped frame is paced as well, or a still picture would let the caller's loop run
    // unchecked.
    PaceFrame();
    return;
  }
  if (drawsToWindow_) {
    PaintChanges(list);
    PaceFrame();
    return;
  }
  ++paintedFrames_;
  // The frame is drawn into a texture that outlives the present, so capture can read it later.
  const bool intoFrame = EnsureFrameTexture();
  if (intoFrame) SDL_SetRenderTarget(renderer_, frame_);
  canvas_->Draw(list, viewport_);
  if (intoFrame) {
    // The target must be the window again before the copy and the present.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  // False when the texture could not be made: the frame went straight to the window, and
  // CaptureScreen has nothing to read.
  hasFrame_ = intoFrame;
  PaceFrame();
}

void SdlBackend::PaintChanges(const DrawList& list) {
  if (repaint_.AlwaysPaints()) {
    canvas_->Draw(list, viewport_);
  } else {
    // Measure fills boxes_, which both calls below rely on, so it has to run first.
    canvas_->Measure(list, viewport_, boxes_);
    const std::vector<PixelBox>& areas = repaint_.AreasToPaint(list, boxes_);
    canvas_->DrawAreas(list, boxes_, areas);
    // Nothing differs from what the window shows: no present and no count, though Paint still
    // paces the frame.
    if (areas.empty()) return;
  }
  ++paintedFrames_;
  SDL_RenderPresent(renderer_);
  hasFrame_ = true;
}

void SdlBackend::PaceFrame() {
  if (!paced_) return;
  // The pacer is set in Create for each backend it returns, so it can be used here unchecked. A
  // wait of zero or less means no sleep.
  const FramePacer::Clock::duration wait = pacer_->AfterPresent(FramePacer::Clock::now());
  if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

bool SdlBackend::CaptureScreen(const std::filesystem::path& pngFile) {
  if (!hasFrame_) {
    Log::Error("no finished frame to capture for " + pngFile.string());
    return false;
  }
  // When the window keeps its own pixels they are read directly; otherwise the frame texture is
  // made the target for the read.
  if (!drawsToWindow_) SDL_SetRenderTarget(renderer_, frame_);
  PixelImage image = ScreenCapture::Read(renderer_);
  // Put back so that later drawing reaches the window.
  SDL_SetRenderTarget(renderer_, nullptr);
  return !image.IsEmpty() && ScreenCapture::SavePng(image, pngFile);
}

}  // namespace engine::sdl

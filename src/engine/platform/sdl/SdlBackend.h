#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/platform/WindowBackend.h"
#include "engine/platform/sdl/CanvasViewport.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/RepaintGate.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine::sdl {

class CanvasRenderer;
class SdlAudio;
class TextRasterizer;

// The desktop backend: a resizable portrait window with the canvas letterboxed in it (high-DPI
// aware), mouse and touch as the primary pointer, SDL_mixer sound and capture of the last frame.
class SdlBackend final : public Backend {
 public:
  // Null, with the reason in error, when there is no display or no window can be made.
  static std::unique_ptr<SdlBackend> Create(const WindowOptions& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  const char* Name() const override { return "sdl"; }
  std::optional<float> FixedFrameTime() const override { return std::nullopt; }
  double Now() override;
  InputFrame PollInput() override;
  void Paint(const DrawList& list) override;
  bool CaptureScreen(const std::filesystem::path& pngFile) override;
  AudioOutput& Audio() override;
  bool OpenUrl(std::string_view target) override;
  bool SetClipboardText(std::string_view text) override;
  void LeaveToProcessEnd() override;

  // Where the canvas sits in the drawable, as of the last frame or resize.
  const CanvasViewport& Viewport() const { return viewport_; }
  // Frames are held to the display's rate (see FramePacer); measurements of drawing turn that off.
  void SetFramePacing(bool paced) { paced_ = paced; }
  // A frame that would show what the window shows already is not painted again (see RepaintGate);
  // measurements of drawing paint every frame.
  void SetPaintEveryFrame(bool always) { repaint_.SetAlwaysPaint(always); }
  // Frames painted (wholly or in part) and presented so far, skipped ones not counted.
  uint64_t PaintedFrames() const { return paintedFrames_; }

  // The browser loads part of the assets after the first frame, in packages: until the last has
  // arrived, sounds and sprites whose files are not there yet wait for them.
  void AwaitAssets();
  void AssetsArrived(bool moreToCome);

 private:
  SdlBackend() = default;
  void HandleEvent(const SDL_Event& event, InputFrame& frame);
  // Window units (as pointer events give them) to canvas units, y up.
  Vector2 WindowToCanvas(float x, float y) const;
  void UpdateOutputSize();
  bool EnsureFrameTexture();
  // The software renderer draws into the window's own pixels, which keep the frame presented last:
  // only where the new frame differs from it is painted again.
  void PaintChanges(const DrawList& list);
  void PaceFrame();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;  // the finished frame, kept for capture
  bool drawsToWindow_ = false;    // the window keeps the finished frame itself: no frame texture
  int32_t outputWidth_ = 0, outputHeight_ = 0;
  int32_t frameWidth_ = 0, frameHeight_ = 0;
  bool hasFrame_ = false;
  bool paced_ = true;
  bool leavingToProcessEnd_ = false;
  std::optional<FramePacer> pacer_;
  RepaintGate repaint_;
  std::vector<PixelBox> boxes_;  // the pixels each request of the frame may touch
  uint64_t paintedFrames_ = 0;
  CanvasViewport viewport_;
  std::unique_ptr<TextRasterizer> rasterizer_;
  std::unique_ptr<CanvasRenderer> canvas_;
  std::unique_ptr<SdlAudio> audio_;

  // The primary pointer: the left mouse button, or the first finger down.
  bool held_ = false;
  bool pressQueued_ = false, releaseQueued_ = false;
  bool mouseInside_ = false;
  std::optional<int64_t> finger_;
  Vector2 pointer_;

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine::sdl

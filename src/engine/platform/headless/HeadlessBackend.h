#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/platform/Backend.h"
#include "engine/platform/headless/HeadlessAudio.h"

namespace engine {

// No device: a fixed frame time and input scripted by the caller. It paints nothing; asked to, it
// keeps the last frame's draw list, so tests can see what is drawn where and in what order.
class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(float frameTime = 1.0f / 60.0f) : frameTime_(frameTime) {}

  const char* Name() const override { return "headless"; }
  bool Interactive() const override { return false; }
  std::optional<float> FixedFrameTime() const override { return frameTime_; }
  double Now() override { return 0; }
  InputFrame PollInput() override;
  bool WantsDrawList() const override { return recording_; }
  void Paint(const DrawList& list) override;
  bool CaptureScreen(const std::filesystem::path& pngFile) override;
  AudioOutput& Audio() override { return audio_; }
  // Nothing to open without a desktop: the request is logged and remembered.
  bool OpenUrl(std::string_view target) override;
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  // From now on every target is refused for this reason (as a desktop without an opener does).
  void RefuseToOpen(std::string reason) { openRefusal_ = std::move(reason); }
  bool SetClipboardText(std::string_view text) override {
    clipboard_ = text;
    return true;
  }
  const std::string& ClipboardText() const { return clipboard_; }
  HeadlessAudio& Sound() { return audio_; }

  // Scripted input, read by the next frames. Pressed and released follow from the held state; every
  // place set while held (or the one that releases) joins the next frame's pointer path.
  void SetPointer(Vector2 canvasPosition, bool held);
  void LiftPointer() { SetPointer(pointer_.pointerPosition, false); }
  void RemovePointer();
  void PressBack() { backQueued_ = true; }
  // Wheel notches for the next frame (y > 0: turned away from the player).
  void TurnWheel(Vector2 notches) { wheelQueued_ += notches; }
  void PressSpace() { spaceQueued_ = true; }
  void RequestQuit() { quitQueued_ = true; }

  uint64_t RenderedFrames() const { return rendered_; }
  // From the next frame on, each frame's draw list is kept until the next one.
  void RecordDrawing() { recording_ = true; }
  // The last frame's draw list; empty before the first frame recorded.
  const DrawList& LastDrawList() const { return recorded_; }

 private:
  float frameTime_;
  InputFrame pointer_;        // the state as scripted
  bool pressQueued_ = false;  // a press and release within one frame are both seen
  bool releaseQueued_ = false;
  bool backQueued_ = false, spaceQueued_ = false, quitQueued_ = false;
  Vector2 wheelQueued_;
  uint64_t rendered_ = 0;
  bool recording_ = false;
  DrawList recorded_;
  std::vector<std::string> opened_;
  std::string openRefusal_;
  std::string clipboard_;
  HeadlessAudio audio_;
};

}  // namespace engine

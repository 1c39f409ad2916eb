/*
 * Turns scripted calls into the input frames the engine polls, and remembers what it is asked to
 * paint or open. The setters change a lasting pointer state and queue one-off events; PollInput
 * joins both into one frame, then clears the pointer path and the queued events except quit.
 */
#include "engine/platform/headless/HeadlessBackend.h"

#include "engine/base/Log.h"

namespace engine {

void HeadlessBackend::SetPointer(Vector2 canvasPosition, bool held) {
  pointer_.pointerPresent = true;
  pointer_.pointerPosition = canvasPosition;
  // The releasing point joins the path too, because pointerHeld still has its old value here; it
  // must be updated last.
  if (held || pointer_.pointerHeld) pointer_.pointerPath.Add(canvasPosition);
  if (held && !pointer_.pointerHeld) pressQueued_ = true;
  if (!held && pointer_.pointerHeld) releaseQueued_ = true;
  pointer_.pointerHeld = held;
}

void HeadlessBackend::RemovePointer() {
  // Goes through SetPointer so that a held pointer still queues its release.
  SetPointer(pointer_.pointerPosition, false);
  pointer_.pointerPresent = false;
}

InputFrame HeadlessBackend::PollInput() {
  InputFrame frame = pointer_;
  frame.pointerPressed = pressQueued_;
  frame.pointerReleased = releaseQueued_;
  // A press and release scripted between two frames still reads as held for that frame.
  if (pressQueued_ && releaseQueued_ && !pointer_.pointerHeld) frame.pointerHeld = true;
  frame.backPressed = backQueued_;
  frame.spacePressed = spaceQueued_;
  // Not reset below: once requested, quit is reported by every later poll.
  frame.quitRequested = quitQueued_;
  frame.wheelDelta = wheelQueued_;
  pressQueued_ = releaseQueued_ = backQueued_ = spaceQueued_ = false;
  pointer_.pointerPath.Clear();
  wheelQueued_ = {};
  return frame;
}

void HeadlessBackend::Paint(const DrawList& list) {
  ++rendered_;
  if (recording_) recorded_ = list;
}

bool HeadlessBackend::OpenUrl(std::string_view target) {
  if (!openRefusal_.empty()) {
    Log::Error("cannot open \"" + std::string(target) + "\": " + openRefusal_);
    return false;
  }
  Log::Info("would open " + std::string(target));
  opened_.emplace_back(target);
  return true;
}

bool HeadlessBackend::CaptureScreen(const std::filesystem::path& pngFile) {
  Log::Warning("the headless backend draws nothing, so there is no screen to capture for " + pngFile.string());
  return false;
}

}  // namespace engine

#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"

namespace engine {

class DrawList;

// The narrow interface between the engine and a device: window, input, audio output, clock and
// screen capture. The SDL backend drives a real window; the headless one has no device at all.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual const char* Name() const = 0;
  // Whether a person sees the window and can answer a question in it.
  virtual bool Interactive() const { return true; }
  // A fixed frame time makes the frame loop run as fast as it can with that step; none means the
  // loop measures real time between frames.
  virtual std::optional<float> FixedFrameTime() const = 0;
  // Monotonic seconds (only read when there is no fixed frame time).
  virtual double Now() = 0;
  virtual InputFrame PollInput() = 0;
  // Whether the frame's draw list is wanted: a backend that neither paints nor records it spares
  // the frame the cost of filling it (and is then handed an empty list).
  virtual bool WantsDrawList() const { return true; }
  // Paints one frame's draw list (or records it). Drawing changes nothing in the game.
  virtual void Paint(const DrawList& list) = 0;
  // Writes the last finished frame as a PNG; false (and a log line) when there is none.
  virtual bool CaptureScreen(const std::filesystem::path& pngFile) = 0;
  virtual AudioOutput& Audio() = 0;
  // Hands a web address, a file or a folder to the system's opener; false (and logged) when it is
  // refused.
  virtual bool OpenUrl(std::string_view target) = 0;
  // Puts UTF-8 text on the system clipboard; false (and logged) when there is none.
  virtual bool SetClipboardText(std::string_view text) {
    Log::Warning(std::string(Name()) + " has no clipboard for \"" + std::string(text) + "\"");
    return false;
  }
  // The process ends once this backend is gone: what the end of the process releases anyway need
  // not be released one by one, where that would hold the exit up.
  virtual void LeaveToProcessEnd() {}
};

}  // namespace engine

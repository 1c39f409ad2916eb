#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// What the backend read from the devices for one frame. Positions are in canvas units.
struct InputFrame {
  bool pointerPresent = false;  // a mouse over the window, or a finger on the screen
  bool pointerHeld = false;
  bool pointerPressed = false;   // went down this frame
  bool pointerReleased = false;  // went up this frame
  Vector2 pointerPosition;
  // Mouse-wheel notches since the last frame: y > 0 turned away from the player, x > 0 to the right.
  Vector2 wheelDelta;
  bool backPressed = false;  // Escape, or the Android back key
  bool spacePressed = false;
  bool spaceHeld = false;
  std::u16string typedText;
  bool quitRequested = false;
};

// The primary pointer and the keys the game reads, as of the current frame.
class Input {
 public:
  static bool GetPointer() { return frame_.pointerHeld; }
  static bool GetPointerDown() { return frame_.pointerPressed; }
  static bool GetPointerUp() { return frame_.pointerReleased; }
  static Vector2 PointerPosition() { return frame_.pointerPosition; }
  static bool PointerPresent() { return frame_.pointerPresent; }
  static Vector2 WheelDelta() { return frame_.wheelDelta; }
  static bool GetBackDown() { return frame_.backPressed; }
  static bool GetSpaceDown() { return frame_.spacePressed; }
  static bool GetSpace() { return frame_.spaceHeld; }
  static const std::u16string& TypedText() { return frame_.typedText; }

  static const InputFrame& Frame() { return frame_; }
  static void SetFrame(const InputFrame& frame) { frame_ = frame; }

 private:
  static inline InputFrame frame_;
};

}  // namespace engine

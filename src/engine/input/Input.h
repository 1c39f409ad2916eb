#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// Where the held pointer went within one frame, every move in order: a slow frame must not lose
// the places it passed. A fixed capacity, so that reading it allocates nothing; past it the last
// place is overwritten, and the straight way from the one before still covers the rest.
struct PointerPath {
  static constexpr size_t kCapacity = 64;

  void Add(Vector2 point) {
    if (count == kCapacity) --count;
    points[count++] = point;
  }
  void Clear() { count = 0; }
  size_t Size() const { return count; }
  bool Empty() const { return count == 0; }
  Vector2 operator[](size_t i) const { return points[i]; }
  const Vector2* begin() const { return points.data(); }
  const Vector2* end() const { return points.data() + count; }

 private:
  std::array<Vector2, kCapacity> points{};
  size_t count = 0;
};

// What the backend read from the devices for one frame. Positions are in canvas units.
struct InputFrame {
  bool pointerPresent = false;  // a mouse over the window, or a finger on the screen
  bool pointerHeld = false;
  bool pointerPressed = false;   // went down this frame
  bool pointerReleased = false;  // went up this frame
  Vector2 pointerPosition;
  // Every place of the pointer in this frame while it was held: the press, each move, the release.
  PointerPath pointerPath;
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
  static const PointerPath& PointerPathThisFrame() { return frame_.pointerPath; }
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

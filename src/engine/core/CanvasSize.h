#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// The reference canvas that every page is authored on, and world space: 1080 x 1920 units, origin
// bottom-left, y up. A window shows it scaled to fit.
inline constexpr Vector2 kCanvasSize{1080, 1920};

}  // namespace engine

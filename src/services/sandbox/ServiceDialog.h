#pragma once
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class SceneObject;
class TextLabel;

// The pieces of the local services' own dialogs (the sandbox store's, the push permission's), made
// in code since no template of the game describes them.
namespace ServiceDialog {

// A root of its own over the whole canvas, dimming it: made last, it is drawn over everything and
// takes every press.
SceneObject* MakeRoot(const char* name);
SceneObject* MakeRect(const char* name, SceneObject* parent, Vector2 position, Vector2 size);
// A label with Persian text laid out for drawing.
TextLabel* AddLabel(SceneObject* object, std::u16string_view text, float fontSize, Color color);
// A coloured button of `size` with a white caption.
Button* MakeButton(const char* name, SceneObject* parent, Vector2 position, Vector2 size, std::u16string_view caption,
                   Color color);

}  // namespace ServiceDialog
}  // namespace engine

#pragma once
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

// The pieces of the local services' own dialogs (the sandbox store's, the push permission's), made
// in code since no template of the game describes them.
namespace ServiceDialog {

// A root of its own over the whole canvas, dimming it: made last, it is drawn over everything and
// takes every press.
engine::SceneObject* MakeRoot(const char* name);
engine::SceneObject* MakeRect(const char* name, engine::SceneObject* parent, engine::Vector2 position,
                              engine::Vector2 size);
// A label with Persian text laid out for drawing.
engine::TextLabel* AddLabel(engine::SceneObject* object, std::u16string_view text, float fontSize, engine::Color color);
// A coloured button of `size` with a white caption.
engine::Button* MakeButton(const char* name, engine::SceneObject* parent, engine::Vector2 position,
                           engine::Vector2 size, std::u16string_view caption, engine::Color color);

}  // namespace ServiceDialog
}  // namespace TavroWordGame

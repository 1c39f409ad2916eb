/*
 * Builds dialog pieces as scene objects in code, leaving no state behind between calls. MakeRect
 * creates a child and sets its position and size; MakeButton uses it twice, for the button's own
 * object and for the caption's object beneath it, and hands the caption to AddLabel.
 */
#include "services/sandbox/ServiceDialog.h"

#include "engine/core/CanvasSize.h"
#include "engine/core/SceneObject.h"
#include "engine/text/LetterShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace TavroWordGame::ServiceDialog {

SceneObject* MakeRoot(const char* name) {
  SceneObject* root = SceneObject::Create(name);
  Transform& t = root->GetTransform();
  t.SetAnchorMin({0, 0});
  t.SetAnchorMax({0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta(kCanvasSize);
  // Black at 0.6 alpha leaves 40 percent of the scene behind visible.
  root->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
  return root;
}

SceneObject* MakeRect(const char* name, SceneObject* parent, Vector2 position, Vector2 size) {
  SceneObject* object = SceneObject::Create(name, parent);
  object->GetTransform().SetAnchoredPosition(position);
  object->GetTransform().SetSizeDelta(size);
  return object;
}

TextLabel* AddLabel(SceneObject* object, std::u16string_view text, float fontSize, Color color) {
  auto* label = object->AddComponent<TextLabel>();
  // Only the shaped form is kept, so code that later replaces the label's text must shape it
  // first.
  label->text = LetterShaper::Shape(text);
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

Button* MakeButton(const char* name, SceneObject* parent, Vector2 position, Vector2 size, std::u16string_view caption,
                   Color color) {
  SceneObject* object = MakeRect(name, parent, position, size);
  object->AddComponent<Image>()->color = color;
  auto* button = object->AddComponent<Button>();
  // The caption's rectangle has the button's own size at offset zero. The font stays 52 for any
  // size, so the caller picks a size the caption fits.
  AddLabel(MakeRect("Label", object, {0, 0}, size), caption, 52, Color::White());
  return button;
}

}  // namespace TavroWordGame::ServiceDialog

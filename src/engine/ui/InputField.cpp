/*
 * Holds the field's text and edits it with the characters typed while it has focus. A click gives
 * focus, Update applies the frame's typing to a copy, and SetText cuts it to the limit, refreshes
 * the label and tells the listeners.
 */
#include "engine/ui/InputField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/TextLabel.h"

namespace engine {

TAVRO_COMPONENT(InputField);

void InputField::Author(Fields& f) {
  f("text", text_)("textComponent", textComponent)("characterLimit", characterLimit);
}

void InputField::SetText(std::u16string text) {
  if (characterLimit > 0 && text.size() > static_cast<size_t>(characterLimit))
    text.resize(static_cast<size_t>(characterLimit));
  // Compared after the cut, so typing into a full field raises no event.
  if (text == text_) return;
  text_ = std::move(text);
  if (textComponent) textComponent->SetText(text_);
  onValueChanged.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { focused_ = true; }

void InputField::Update() {
  if (!focused_ || Input::TypedText().empty()) return;
  std::u16string next = text_;
  for (char16_t c : Input::TypedText()) {
    if (c == u'\b') {
      if (!next.empty()) next.pop_back();
    } else {
      next.push_back(c);
    }
  }
  SetText(std::move(next));
}

}  // namespace engine

#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class TextLabel;

// Text typed by the player while the field has focus (a press on it gives focus).
class InputField : public Component, public IPointerClickHandler {
 public:
  void Author(Fields& f) override;

  Event<const std::u16string&> onValueChanged;
  TextLabel* textComponent = nullptr;
  int32_t characterLimit = 0;  // 0: none

  const std::u16string& Text() const { return text_; }
  void SetText(std::u16string text);
  bool Focused() const { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Update() override;

 private:
  std::u16string text_;
  bool focused_ = false;
};

}  // namespace engine

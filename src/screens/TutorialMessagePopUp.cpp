/*
 * Shows a message and holds back the action given with it until the close button is pressed, when
 * Close runs the action and hides the pop-up.
 */
#include "screens/TutorialMessagePopUp.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace TavroWordGame {

TAVRO_COMPONENT(TutorialMessagePopUp);

void TutorialMessagePopUp::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("msgTxt", msgTxt)("closeBtn", closeBtn);
}

void TutorialMessagePopUp::Awake() {
  SceneBehaviourMinimalUI::Awake();
  if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
}

void TutorialMessagePopUp::Show(const std::u16string& msg, std::function<void()> action) {
  SceneBehaviourMinimalUI::Show();
  if (msgTxt) msgTxt->SetText(msg);
  hideAction = std::move(action);
}

void TutorialMessagePopUp::Close() {
  // A second press while the pop-up fades out must not start the tutorial twice.
  if (!show()) return;
  // Runs while the pop-up is still shown, before Hide. An empty action is allowed and makes the
  // press a plain close; calling an empty std::function would throw.
  if (hideAction) hideAction();
  Hide();
}

}  // namespace TavroWordGame

/*
 * Runs the guess panel's cycle: Add fills in the text and opens or shakes the panel, then Close
 * paints the verdict and leaves the hiding to a delayed routine on the board. The `show` flag
 * links them: Add raises it, Close lowers it, and the routine reads it after its wait. The
 * authored parts are used unchecked, so IsComplete must hold before any call.
 */
#include "board/GuessPanelClass.h"

#include "board/FeroltGameManager.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "toolkit/PersianTextFixHelper.h"

using namespace engine;

namespace TavroWordGame {
namespace {
constexpr int32_t kWordsInRow = 20;
}

void GuessPanelClass::Author(Fields& f) {
  f("guessPanel", guessPanel)("guessPanelImg", guessPanelImg)("guessTxt", guessTxt);
  f("guessTxtDefaultColor", guessTxtDefaultColor)("guessTxtCloseColor", guessTxtCloseColor);
  f("closeDelayWait", closeDelayWait)("defaultColor", defaultColor)("wrongColor", wrongColor);
  f("correctColor", correctColor)("extraWordColor", extraWordColor)("existColor", existColor);
}

void GuessPanelClass::Init() {
  guessPanel->Play(HideState);
  guessTxt->SetText(u"");
}

void GuessPanelClass::Add(const std::u16string& str) {
  guessTxt->SetText(PersianTextFixHelper::GetStringFixed(str, kWordsInRow));
  guessPanelImg->SetColor(defaultColor);
  guessTxt->SetColor(guessTxtDefaultColor);
  // `show` still tells how the panel stood before this text: false opens it, true shakes it.
  guessPanel->Play(show ? ShakeState : ShowState);
  show = true;
}

Color GuessPanelClass::BackgroundOf(StateEnum state) const {
  switch (state) {
    case StateEnum::Wrong:
      return wrongColor;
    case StateEnum::Correct:
      return correctColor;
    case StateEnum::ExtraWord:
      return extraWordColor;
    case StateEnum::Exist:
      return existColor;
    case StateEnum::Default:
      break;
  }
  // Default keeps the colour the panel already has.
  return guessPanelImg->GetColor();
}

void GuessPanelClass::Close(StateEnum state) {
  guessTxt->SetColor(guessTxtCloseColor);
  guessPanelImg->SetColor(BackgroundOf(state));
  Clear(state);
  // Lowered in the call that starts the wait, so ClearProcess finds it true only if Add has run
  // since.
  show = false;
}

void GuessPanelClass::Clear(StateEnum state) {
  FeroltGameManager* board = FeroltGameManager::Instance();
  if (!board) {
    Log::Error("the guess panel closes without a board to run its delay on");
    return;
  }
  board->RunForLevel(ClearProcess(state));
}

Routine GuessPanelClass::ClearProcess(StateEnum state) {
  co_await WaitSeconds{closeDelayWait};
  // A new guess opened the panel meanwhile: it is not this verdict's to hide.
  if (show) co_return;
  guessPanel->Play(state == StateEnum::Wrong ? WrongState : HideState);
  guessTxt->SetText(u"");
}

}  // namespace TavroWordGame

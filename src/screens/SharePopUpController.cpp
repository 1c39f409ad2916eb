/*
 * Shows the result of a share in a panel: the picture, the share text, and buttons to copy the
 * text or open the picture's folder. The static registration offers the panel as the ShareSheet,
 * so the sharing code reaches it through ShowShare without naming this class. ShowShare stores the
 * text and the folder, and the button handlers read them later, so both act on the latest share.
 */
#include "screens/SharePopUpController.h"

#include "engine/base/Provider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "services/AndroidNativeHelper.h"
#include "services/AudioManager.h"
#include "toolkit/PersianTextFixHelper.h"

namespace TavroWordGame {

TAVRO_COMPONENT(SharePopUpController);
[[maybe_unused]] static const bool shareSheetRegistered = [] {
  engine::Provider<ShareSheet>::Register([]() -> ShareSheet* { return SharePopUpController::Instance(); });
  return true;
}();

void SharePopUpController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("pictureImg", pictureImg)("shareTxt", shareTxt)("copiedTxt", copiedTxt)("copyBtn", copyBtn);
  f("folderBtn", folderBtn)("backBtn", backBtn);
}

void SharePopUpController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  if (copyBtn) copyBtn->onClick.AddListener([this] { CopyText(); });
  if (folderBtn) folderBtn->onClick.AddListener([this] { OpenFolder(); });
  if (backBtn) backBtn->onClick.AddListener([this] { ApplyBack(); });
}

void SharePopUpController::ShowShare(const std::filesystem::path& picture, const std::u16string&,
                                     const std::u16string& shared) {
  text = shared;
  folder = picture.parent_path();
  if (pictureImg) {
    // An empty path means that no screenshot was written: picture and folder button are hidden and
    // the text can still be copied. For "shared img.png" the sprite's name is the cache prefix
    // followed by "shared img".
    pictureImg->GameObject().SetActive(!picture.empty());
    // Drawn afresh each time: the file is rewritten by every share.
    pictureImg->sprite = engine::Sprite{std::string(engine::Sprite::CachePrefix) + picture.stem().string()};
  }
  if (folderBtn) folderBtn->GameObject().SetActive(!picture.empty());
  if (shareTxt) shareTxt->SetText(PersianTextFixHelper::GetStringFixed(text, 0));
  if (copiedTxt) copiedTxt->GameObject().SetActive(false);
  // When show() is already true only the contents change; going on would put a second Hide action
  // on the back manager.
  if (show()) return;
  Show();
  BackManager::Instance()->AddAction([this] { Hide(); });
}

void SharePopUpController::CopyText() {
  AudioManager::Instance()->SFX.PlayClick();
  // The stored text is copied, not the form that GetStringFixed made for the label. The note
  // follows the result, so a failed copy also hides the note of an earlier one.
  const bool copied = engine::Engine::Current().GetBackend().SetClipboardText(engine::Utf16ToUtf8(text));
  if (copiedTxt) copiedTxt->GameObject().SetActive(copied);
}

void SharePopUpController::OpenFolder() {
  AudioManager::Instance()->SFX.PlayClick();
  if (!folder.empty()) ZintarEngine::AndroidNativeHelper::OpenLink("the screenshot's folder", folder.string());
}

}  // namespace TavroWordGame

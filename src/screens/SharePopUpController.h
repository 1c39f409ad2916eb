#pragma once
#include <filesystem>
#include <string>

#include "frame/SceneBehaviourMinimalUI.h"
#include "services/ShareSheet.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

// The desktop's share sheet: the screenshot just taken and the share text, with a button that puts
// the text on the clipboard and one that opens the folder that holds the picture. The back key or
// its close button hide it.
class SharePopUpController : public SceneBehaviourMinimalUI<SharePopUpController>, public ShareSheet {
 public:
  static constexpr const char* PageAddress = "SharePopUp";

  void Author(engine::Fields& f) override;

  void ShowShare(const std::filesystem::path& picture, const std::u16string& subject,
                 const std::u16string& text) override;

  const std::u16string& SharedText() const { return text; }

 protected:
  void Awake() override;

 private:
  void CopyText();
  void OpenFolder();

  engine::Image* pictureImg = nullptr;
  engine::TextLabel* shareTxt = nullptr;
  engine::TextLabel* copiedTxt = nullptr;
  engine::Button* copyBtn = nullptr;
  engine::Button* folderBtn = nullptr;
  engine::Button* backBtn = nullptr;
  std::u16string text;
  std::filesystem::path folder;
};

}  // namespace TavroWordGame

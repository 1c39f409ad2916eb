#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ZintarEngine {

// Sharing a screenshot of the game and the way to its store page. The desktop has no share sheet: the finished frame is
// written to "shared img.png" in the cache folder, replacing the last one, and the share panel (ShareSheet) shows it
// with the share text.
class AndroidNativeHelper {
 public:
  static constexpr const char* ScreenshotFileName = "shared img.png";
  // The subject of a share: the game's name.
  static constexpr const char16_t* DisplayName = u"تاورو";

  // At the end of the frame: captures the screen, hands it to the share sheet, then NextAction.
  static void ShareScreenShotNS(std::function<void()> NextAction);
  static std::filesystem::path ScreenshotPath();
  // Opens the game's page in the store (the share text is its address) with the system's opener.
  static void OpenVotePageCafeBazaar();
  // Hands a link to the system's opener; when it cannot be opened the log says which link it was
  // ("the store page"), its target and why. False then.
  static bool OpenLink(std::string_view what, const std::string& target);
  // A plain-text share: the desktop puts body on the clipboard.
  static void ShareActivity(const std::u16string& title, const std::u16string& subject, const std::u16string& body);
};

}  // namespace ZintarEngine

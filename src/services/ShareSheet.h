#pragma once
#include <filesystem>
#include <string>

namespace TavroWordGame {

// Where a shared screenshot goes on a desktop, which has no share sheet: a panel in the window that
// shows the picture and the text, implemented by the screens and found through
// engine::Provider<ShareSheet>. The picture is in the cache folder; empty when none could be taken.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void ShowShare(const std::filesystem::path& picture, const std::u16string& subject,
                         const std::u16string& text) = 0;
};

}  // namespace TavroWordGame

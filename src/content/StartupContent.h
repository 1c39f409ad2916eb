#pragma once
#include <filesystem>

#include "content/ContentResult.h"
#include "content/GameContent.h"

namespace TavroWordGame {

// The content as a game's start reads it: the seasons from their compiled form when it was compiled
// from the seasons.json beside it (else from the JSON, with the reason in the log), the extra
// words as ContentLoader reads them, and whether the seasons are the very ones the content tools
// checked, by the content stamp. Only content that can differ from what was tested then needs the
// content rules run over it at start.
class StartupContent {
 public:
  // trustStamp false (content the player pointed the game at) never counts as checked.
  static ContentResult<StartupContent> Open(const std::filesystem::path& contentDir, bool trustStamp);

  GameContent content;
  bool checked = false;
};

}  // namespace TavroWordGame

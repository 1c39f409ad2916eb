#pragma once
#include <filesystem>

namespace engine {

// Keeps a second running game off a player's data folder. The first process to ask owns the folder,
// through an exclusive lock on a file in it, until that process ends; the system lets the lock go
// however the process ends, a kill included, so a stale lock never keeps the player out.
class DataFolderOwner {
 public:
  static constexpr const char* LockFileName = "tavro.lock";

  // True when this process owns folder (now, or since an earlier call). False when another process
  // owns it; nothing in the folder has been written then. A lock file that cannot be made (a
  // read-only folder) is logged and the folder taken as owned: nothing can be written there anyway.
  static bool TryOwn(const std::filesystem::path& folder);
};

}  // namespace engine

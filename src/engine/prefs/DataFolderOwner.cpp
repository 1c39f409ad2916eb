#include "engine/prefs/DataFolderOwner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The lock files this process holds open, by folder: closing one would let the lock go.
std::map<fs::path, int>& Held() {
  static std::map<fs::path, int> held;
  return held;
}

fs::path Key(const fs::path& folder) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(folder, error);
  return error ? folder.lexically_normal() : canonical;
}

int OpenLockFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A folder the player may read but not write still takes a lock on a file that is already there.
  return fd >= 0 || (errno != EACCES && errno != EROFS) ? fd : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}
}  // namespace

bool DataFolderOwner::TryOwn(const fs::path& folder) {
  const fs::path key = Key(folder);
  if (Held().contains(key)) return true;
  const fs::path path = key / LockFileName;
  const int fd = OpenLockFile(path);
  if (fd < 0) {
    Log::Warning("cannot make the lock file " + path.string() + " (" + std::strerror(errno) +
                 "); another copy of the game could use this data folder at the same time");
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      Log::Error("the data folder " + key.string() + " is in use by another copy of the game");
      return false;
    }
    Log::Warning("cannot lock " + path.string() + " (" + std::strerror(error) +
                 "); another copy of the game could use this data folder at the same time");
    return true;
  }
  Held().emplace(key, fd);
  return true;
}

}  // namespace engine

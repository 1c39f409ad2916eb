#pragma once
#include <functional>
#include <string>

namespace engine {

// The narrow interface of a rewarded-video ad service. A shown ad reports exactly one result, later,
// on the main thread.
enum class ShowResult { Finished, Skipped, Failed };

// The result as its name, e.g. "Skipped".
const char* ShowResultName(ShowResult result);

// A real ad service or a stand-in registers how to find it (engine::Provider<RewardedVideoService>).
class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;
  virtual void Initialize(const std::string& gameId) = 0;
  // An ad can be shown now.
  virtual bool IsReady() const = 0;
  virtual bool IsShowing() const = 0;
  // Shows an ad; onResult hears how it ended (Failed when none could be shown).
  virtual void Show(std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace engine

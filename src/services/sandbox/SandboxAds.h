#pragma once
#include <functional>
#include <string>

#include "engine/base/WeakRef.h"
#include "engine/services/RewardedVideoService.h"

namespace engine {

class Button;
class SceneObject;

// The local rewarded-video service. In the window an ad is a full-screen page of the game's own
// (the template "Ads/RewardedVideo"): a card that plays for WatchSeconds of real time with a visible
// countdown; watched to the end it reports Finished, closed before that Skipped. Tests script the
// answer instead (watched, skipped, failed, or no ad ready), reported on the next frame.
class SandboxAds final : public RewardedVideoService {
 public:
  enum class Answer { Page, Watched, Skipped, Failed, NotReady };

  static constexpr const char* PageAddress = "Ads/RewardedVideo";
  static constexpr float WatchSeconds = 5;

  static SandboxAds& Instance();

  // An empty game identifier is logged, and no ad is ever ready.
  void Initialize(const std::string& gameId) override;
  bool IsReady() const override;
  bool IsShowing() const override { return showing_; }
  void Show(std::function<void(ShowResult)> onResult) override;

  // Scripting, for tests and tools.
  void SetAnswer(Answer answer) { answer_ = answer; }
  int Initializations() const { return initializations_; }
  const std::string& GameId() const { return gameId_; }
  SceneObject* Page() const { return page_.Get(); }
  Button* CloseButton() const;
  // Forgets everything: the game identifier, a page on screen (unreported), the scripted answer.
  void Reset();

 private:
  SandboxAds() = default;
  // Reports result on the next frame, unless the service has been reset by then.
  void ReportNextFrame(std::function<void(ShowResult)> onResult, ShowResult result);
  void ShowPage(std::function<void(ShowResult)> onResult);
  void ClosePage();

  std::string gameId_;
  int initializations_ = 0;
  bool showing_ = false;
  unsigned generation_ = 0;  // counts Reset, so that a report of an earlier life is dropped
  Answer answer_ = Answer::Page;
  WeakRef<SceneObject> page_;
};

}  // namespace engine

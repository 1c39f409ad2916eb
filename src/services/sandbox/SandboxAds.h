#pragma once
#include <functional>
#include <string>

#include "engine/base/WeakRef.h"
#include "engine/services/RewardedVideoService.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace TavroWordGame {

// The local rewarded-video service. In the window an ad is a full-screen page of the game's own
// (the template "Ads/RewardedVideo"): a card that plays for WatchSeconds of real time with a visible
// countdown; watched to the end it reports Finished, closed before that Skipped. Tests script the
// answer instead (watched, skipped, failed, or no ad ready), reported on the next frame. The game's
// one is SandboxServices::Ads().
class SandboxAds final : public engine::RewardedVideoService {
 public:
  enum class Answer { Page, Watched, Skipped, Failed, NotReady };

  static constexpr const char* PageAddress = "Ads/RewardedVideo";
  static constexpr float WatchSeconds = 5;

  SandboxAds() = default;
  SandboxAds(const SandboxAds&) = delete;
  SandboxAds& operator=(const SandboxAds&) = delete;

  // An empty game identifier is logged, and no ad is ever ready.
  void Initialize(const std::string& gameId) override;
  bool IsReady() const override;
  bool IsShowing() const override { return showing_; }
  void Show(std::function<void(engine::ShowResult)> onResult) override;

  // Scripting, for tests and tools.
  void SetAnswer(Answer answer) { answer_ = answer; }
  int Initializations() const { return initializations_; }
  const std::string& GameId() const { return gameId_; }
  engine::SceneObject* Page() const { return page_.Get(); }
  engine::Button* CloseButton() const;
  // Forgets everything: the game identifier, a page on screen (unreported), the scripted answer.
  void Reset();

 private:
  // Reports result on the next frame, unless the service has been reset by then.
  void ReportNextFrame(std::function<void(engine::ShowResult)> onResult, engine::ShowResult result);
  void ShowPage(std::function<void(engine::ShowResult)> onResult);
  void ClosePage();

  std::string gameId_;
  int initializations_ = 0;
  bool showing_ = false;
  unsigned generation_ = 0;  // counts Reset, so that a report of an earlier life is dropped
  Answer answer_ = Answer::Page;
  engine::WeakRef<engine::SceneObject> page_;
};

}  // namespace TavroWordGame

/*
 * Plays a rewarded ad, or a scripted outcome, and reports its result to the caller's function on a
 * later frame. Show raises showing_, then either queues the scripted answer or puts up the page,
 * whose routine counts real seconds until the time is up, the close button is pressed or the page
 * disappears. The routine that reports the result lowers showing_ just before it does so. Reset
 * raises generation_, and a routine that wakes holding an older number leaves without reporting.
 * Initialize needs a non-empty identifier before Show can succeed.
 */
#include "services/sandbox/SandboxAds.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Utf.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace TavroWordGame {

void SandboxAds::Initialize(const std::string& gameId) {
  ++initializations_;
  gameId_ = gameId;
  if (gameId_.empty())
    Log::Warning("rewarded videos: no game identifier is set (adGameId); no ad will be shown");
  else
    Log::Info("rewarded videos: ready for the game \"" + gameId_ + "\"");
}

bool SandboxAds::IsReady() const { return !gameId_.empty() && answer_ != Answer::NotReady && !showing_; }

void SandboxAds::ReportNextFrame(std::function<void(ShowResult)> onResult, ShowResult result) {
  // The routine takes its values as parameters, which a coroutine copies into its own frame;
  // captures would belong to the temporary lambda, which is gone by the next frame.
  RoutineScheduler::Current().Start(
      [](SandboxAds* ads, unsigned generation, std::function<void(ShowResult)> report, ShowResult answer) -> Routine {
        co_await NextFrame{};
        if (ads->generation_ != generation) co_return;
        // Lowered before the call, so that the caller's function may start another ad from inside
        // it.
        ads->showing_ = false;
        if (report) report(answer);
      }(this, generation_, std::move(onResult), result),
      nullptr);
}

void SandboxAds::Show(std::function<void(ShowResult)> onResult) {
  if (!IsReady()) {
    Log::Warning(showing_ ? "rewarded videos: an ad is already on screen" : "rewarded videos: no ad is ready");
    // The ad on screen keeps its own state; this call only fails.
    RoutineScheduler::Current().Start(
        [](SandboxAds* ads, unsigned generation, std::function<void(ShowResult)> report) -> Routine {
          co_await NextFrame{};
          if (ads->generation_ == generation && report) report(ShowResult::Failed);
        }(this, generation_, std::move(onResult)),
        nullptr);
    return;
  }
  showing_ = true;
  switch (answer_) {
    case Answer::Page:
      ShowPage(std::move(onResult));
      return;
    case Answer::Watched:
      ReportNextFrame(std::move(onResult), ShowResult::Finished);
      return;
    case Answer::Skipped:
      ReportNextFrame(std::move(onResult), ShowResult::Skipped);
      return;
    case Answer::Failed:
    case Answer::NotReady:
      // IsReady has already turned NotReady away, so in practice only Failed arrives here.
      ReportNextFrame(std::move(onResult), ShowResult::Failed);
  }
}

void SandboxAds::ShowPage(std::function<void(ShowResult)> onResult) {
  SceneObject* page = Templates::Instantiate(PageAddress, nullptr);
  if (!page) {
    Log::Error(std::string("rewarded videos: the ad page \"") + PageAddress + "\" cannot be made");
    ReportNextFrame(std::move(onResult), ShowResult::Failed);
    return;
  }
  // Set before CloseButton is called below, which finds the button through page_.
  page_ = page;
  auto* countdown = page->Find("Card/Countdown") ? page->Find("Card/Countdown")->GetComponent<TextLabel>() : nullptr;
  auto* progress = page->Find("Card/ProgressBack/Progress")
                       ? page->Find("Card/ProgressBack/Progress")->GetComponent<Image>()
                       : nullptr;
  if (auto* animator = page->GetComponent<Animator>()) animator->Play("Show");

  // Either the close button or the end of the countdown ends the ad, whichever comes first.
  auto ended = std::make_shared<std::optional<ShowResult>>();
  if (Button* close = CloseButton())
    close->onClick.AddListener([ended] {
      // The first outcome written stands, so a second click changes nothing.
      if (!*ended) *ended = ShowResult::Skipped;
    });
  RoutineScheduler::Current().Start(
      [](SandboxAds* ads, unsigned generation, std::shared_ptr<std::optional<ShowResult>> outcome,
         WeakRef<TextLabel> secondsLeft, WeakRef<Image> bar, std::function<void(ShowResult)> report) -> Routine {
        const double start = Time::PreciseRealTime();
        while (!*outcome) {
          const double elapsed = Time::PreciseRealTime() - start;
          if (elapsed >= WatchSeconds) {
            *outcome = ShowResult::Finished;
            break;
          }
          // With WatchSeconds at 5 and 1.25 seconds gone, the label reads 4 (3.75 rounded up) and
          // the bar is a quarter full. Rounding up keeps the label from reading 0 while the ad
          // still runs.
          if (TextLabel* label = secondsLeft.Get())
            label->SetText(U16(std::to_string(static_cast<int>(std::ceil(WatchSeconds - elapsed)))));
          if (Image* fill = bar.Get()) fill->SetFillAmount(static_cast<float>(elapsed / WatchSeconds));
          co_await NextFrame{};
          // Checked before page_ is read: after a Reset it may hold a later ad's page, which this
          // routine must not close.
          if (ads->generation_ != generation) co_return;
          // A page taken away by something else (a scene load) was not watched to its end.
          if (!ads->page_ && !*outcome) *outcome = ShowResult::Skipped;
        }
        ads->ClosePage();
        ads->showing_ = false;
        if (report) report(**outcome);
      }(this, generation_, ended, countdown, progress, std::move(onResult)),
      nullptr);
}

Button* SandboxAds::CloseButton() const {
  SceneObject* page = page_.Get();
  SceneObject* close = page ? page->Find("Close") : nullptr;
  return close ? close->GetComponent<Button>() : nullptr;
}

void SandboxAds::ClosePage() {
  if (SceneObject* page = page_.Get()) SceneObject::Destroy(page);
  page_ = nullptr;
}

void SandboxAds::Reset() {
  ClosePage();
  // Routines already waiting are not stopped; they find the number changed and leave. They no
  // longer lower showing_ then, so it is lowered here.
  ++generation_;
  gameId_.clear();
  initializations_ = 0;
  showing_ = false;
  answer_ = Answer::Page;
}

}  // namespace TavroWordGame

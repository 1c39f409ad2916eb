/*
 * Fills a bar by elapsed time and then opens the home page. Show empties the bar and starts the
 * filling; Update advances it each frame, starts the menu music on the way and changes the page at
 * the end. The bar measures time alone and waits for no loading work.
 */
#include "screens/SplashPageController.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "frame/PageChanger.h"
#include "services/AudioManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(SplashPageController);
[[maybe_unused]] static const bool splashPlaceRegistered =
    PageChanger::RegisterPage<SplashPageController>(PagesEnum::Splash);

void SplashPageController::Author(engine::Fields& f) {
  SceneBehaviourUI::Author(f);
  f("progressValue", progressValue)("loadingDuration", loadingDuration);
}

void SplashPageController::Show() {
  SceneBehaviourUI::Show();
  if (progressValue) progressValue->SetFillAmount(0);
  amount = 0;
  filling = true;
  activated = false;
}

// A flag rather than the component's enabled state: the hide that follows must still run.
void SplashPageController::Update() {
  if (!filling) return;
  timer += engine::Time::DeltaTime();
  // Show leaves amount at 0, so the fill is the share of the duration that has passed: 0.3 s of
  // 1.5 s gives 0.2. A duration of zero or less counts as full and avoids the division.
  const float fill = engine::Mathf::Lerp(amount, 1, loadingDuration > 0 ? timer / loadingDuration : 1);
  if (progressValue) progressValue->SetFillAmount(fill);
  if (std::abs(fill - 1) < 0.01f) {
    if (progressValue) progressValue->SetFillAmount(1);
    // Cleared before the page change, so updates during the hide neither move the bar nor ask for
    // the home page again.
    filling = false;
    PageChanger::ChangePage(PagesEnum::Home);
    return;
  }
  // The fill stays above the mark on later frames, so activated keeps the music from restarting on
  // each of them. With 1.5 s the mark is passed at 0.525 s.
  if (fill > MusicAt && !activated) {
    activated = true;
    AudioManager::Instance()->PlayMusicMenu();
  }
}

}  // namespace TavroWordGame

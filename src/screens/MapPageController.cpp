/*
 * Lays the seasons out as a winding road of buttons in a scroll view and shows how far the player
 * has come along it. Awake builds the buttons from a template and wires them; their index in btns
 * is the season index used everywhere else. Show then repaints them from the saved progress,
 * shrinks them to nothing, sets the scroll and starts a routine that grows them one after another.
 * PlaceOnPath is the single source of positions for the buttons, the drawn line and the scroll
 * calculation. NewSeasonUnlocked carries an unlock from Show, which still paints the lock, to the
 * end of the show animation, which reveals the picture.
 */
#include "screens/MapPageController.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "board/TutorialManager.h"
#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PolylineRenderer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "frame/PageChanger.h"
#include "screens/SelectLevelPageController.h"
#include "services/AudioManager.h"
#include "services/GameAnalyticsManager.h"
#include "toolkit/Tween.h"

namespace TavroWordGame {

TAVRO_COMPONENT(MapPageController);
[[maybe_unused]] static const bool mapPlaceRegistered = PageChanger::RegisterPage<MapPageController>(PagesEnum::Map);

namespace {

constexpr float kSpawnDelay = 0.2f;
constexpr float kUnlockDelay = 0.6f;

SeasonsProfile& Progress() { return DatabaseManager::Instance()->SeasonsData; }
bool OpenAllLevels() { return DatabaseManager::Instance()->Profile.OpenAllLevels; }

// Relies on the template keeping its label on the button's first child; gives null when there is
// no child or it has no label, so callers must check.
engine::TextLabel* Caption(const engine::Button& btn) {
  engine::SceneObject* first = btn.GameObject().Child(0);
  return first ? first->GetComponent<engine::TextLabel>() : nullptr;
}

}  // namespace

void MapPageController::Author(engine::Fields& f) {
  SceneBehaviourUI::Author(f);
  f("backBtn", backBtn)("lockLvl", lockLvl)("scroller", scroller)("handPosition", handPosition);
  ads.Author(f);
  f("seasonButton", seasonButton);
  f("seasonsRoot", seasonsRoot)("seasonsPerRow", seasonsPerRow)("rowHeight", rowHeight)("columnSpacing", columnSpacing);
  f("pathBottom", pathBottom)("pathTop", pathTop)("pathLine", pathLine);
}

void MapPageController::Awake() {
  SceneBehaviourUI::Awake();
  // Has to run before the listener loop below, since it is what fills btns.
  BuildSeasonButtons();
  if (backBtn) {
    // Clears what was attached earlier, so one press applies a single back step.
    backBtn->onClick.RemoveAllListeners();
    backBtn->onClick.AddListener([] { BackManager::Instance()->ApplyBack(); });
  }
  // The index is captured by value, so each button keeps its own season number after the loop
  // ends.
  for (size_t i = 0; i < btns.size(); ++i)
    if (btns[i]) btns[i]->onClick.AddListener([this, i] { OpenSeason(static_cast<int32_t>(i)); });
  // The map shows no balance; the coin sound tells the player the reward came.
  ads.Init();
}

void MapPageController::BuildSeasonButtons() {
  if (!seasonsRoot || seasonButton.empty()) {
    engine::Log::Error("Map: no season button template or place for the seasons is authored");
    return;
  }
  // PlaceOnPath and the row count both divide by this, so an authored zero or negative value
  // becomes one season per row.
  seasonsPerRow = std::max(seasonsPerRow, 1);
  const size_t count = Progress().Seasons.size();
  // Rounds up so that a partly filled last row still gets its height: 42 seasons at 4 per row give
  // (42 + 3) / 4 = 11 rows, and with the default sizes a content height of 980 + 260 * 11 + 460 =
  // 4300.
  const size_t rows = (count + static_cast<size_t>(seasonsPerRow) - 1) / static_cast<size_t>(seasonsPerRow);
  seasonsRoot->SetSizeDelta({seasonsRoot->SizeDelta().x, pathBottom + rowHeight * static_cast<float>(rows) + pathTop});
  DrawPath(count);
  for (size_t i = 0; i < count; ++i) {
    engine::SceneObject* object = engine::Templates::Instantiate(seasonButton, &seasonsRoot->Owner());
    auto* btn = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!btn) {
      engine::Log::Error("Map: the season button template " + seasonButton + " makes no button");
      if (object) engine::SceneObject::Destroy(object);
      // Stopping at the first failure leaves btns without gaps, possibly shorter than the season
      // list. Code that indexes btns therefore checks against its own size.
      return;
    }
    object->SetName("Season" + std::to_string(i));
    engine::Transform& place = btn->GetTransform();
    // Anchored to the bottom centre, the origin PlaceOnPath measures from.
    place.SetAnchorMin({0.5f, 0});
    place.SetAnchorMax({0.5f, 0});
    place.SetAnchoredPosition(PlaceOnPath(i));
    btns.push_back(btn);
  }
}

// The road from each season to the next, drawn below the buttons.
void MapPageController::DrawPath(size_t seasons) {
  if (!pathLine) return;
  std::vector<engine::Vector2> points;
  for (size_t i = 0; i < seasons; ++i) points.push_back(PlaceOnPath(i));
  pathLine->SetPoints(std::move(points));
}

// Relative to the bottom centre of the scroll content.
engine::Vector2 MapPageController::PlaceOnPath(size_t season) const {
  const auto perRow = static_cast<size_t>(seasonsPerRow);
  const size_t row = season / perRow;
  const size_t place = season % perRow;
  // Even rows run right to left and odd rows left to right, so the road turns without jumping
  // across. With the defaults, season 0 is in column 3 at (367.5, 1110), season 3 in column 0 at
  // (-367.5, 1110), and season 4 sits straight above it at (-367.5, 1370).
  const size_t column = row % 2 == 0 ? perRow - 1 - place : place;
  const float x = (static_cast<float>(column) - static_cast<float>(perRow - 1) / 2) * columnSpacing;
  return {x, pathBottom + rowHeight * (static_cast<float>(row) + 0.5f)};
}

void MapPageController::Update() { ads.Update(); }

bool MapPageController::IsOpen(int32_t index) const {
  const auto seasons = static_cast<int32_t>(Progress().Seasons.size());
  // OpenAllLevels lifts the progress limit but not the bound on the number of seasons.
  return index < seasons && (index <= Progress().currentSeasonIndex() || OpenAllLevels());
}

void MapPageController::Show() {
  SceneBehaviourUI::Show();
  SeasonsProfile& progress = Progress();
  int32_t lastOpen = 0;
  for (size_t a = 0; a < btns.size(); ++a) {
    engine::Button* btn = btns[a];
    if (!btn) continue;
    const auto index = static_cast<int32_t>(a);
    auto* image = btn->GetComponent<engine::Image>();
    const bool open = IsOpen(index);
    if (image) {
      image->sprite = open ? progress.Seasons[a].icon : lockLvl;
      image->SetNativeSize();
    }
    if (engine::TextLabel* caption = Caption(*btn)) caption->SetText(open ? progress.Seasons[a].name : u"");
    // Starts from nothing; SpawningSeasons brings the button back to full size, so a button left
    // out of its order would stay invisible.
    btn->GetTransform().SetLocalScale({0, 0, 0});
    if (open) lastOpen = index;
  }
  const auto current = static_cast<size_t>(progress.currentSeasonIndex());
  // Overrides the picture painted in the loop, so the newly reached season still looks locked
  // until NewSeasonUnlockedEffect swaps it.
  if (NewSeasonUnlocked && current < btns.size() && btns[current])
    if (auto* image = btns[current]->GetComponent<engine::Image>()) {
      image->sprite = lockLvl;
      image->SetNativeSize();
    }
  if (progress.currentSeasonIndex() == 0 && progress.currentLevelIndex() == 0 && !btns.empty() && btns[0])
    if (TutorialManager* tutorial = TutorialManager::Find())
      tutorial->StartRoutine(tutorial->ShowTutorial(&btns[0]->GetTransform(), {handPosition.x, handPosition.y, 0},
                                                    TutorialManager::Scale));
  // The scroll is set before GrowthOrder runs, because that compares the buttons' positions with
  // the view.
  if (scroller) scroller->SetNormalizedPosition({0, ScrollFor(lastOpen)});
  // A routine left from an earlier Show is stopped first, so two of them do not grow the same
  // buttons at once.
  spawning.Stop();
  spawning = StartRoutine(SpawningSeasons(GrowthOrder(lastOpen)));
}

// The seasons in view grow first, from the newest open one outwards, so that late in the game the
// player does not wait for the dozens below; the others follow in season order.
std::vector<engine::Button*> MapPageController::GrowthOrder(int32_t newestOpen) const {
  std::vector<std::pair<size_t, engine::Button*>> inView;
  std::vector<engine::Button*> others;
  const engine::Transform* view =
      scroller ? (scroller->viewport ? scroller->viewport : &scroller->GetTransform()) : nullptr;
  for (size_t i = 0; i < btns.size(); ++i) {
    engine::Button* btn = btns[i];
    if (!btn) continue;
    // Without a scroller there is no view to test against, and all buttons are sorted by distance.
    bool seen = true;
    if (view) {
      const float y = view->InverseTransformPoint(btn->GetTransform().Position()).y;
      const float reach = btn->GetTransform().Size().y;
      // The margin of one button height on both sides also takes in buttons that are cut by the
      // edge or just past it.
      seen = y > view->RectMin().y - reach && y < view->RectMax().y + reach;
    }
    // Subtracted as signed numbers, since a season below the newest one would wrap around in
    // size_t: season 2 with newest 5 gives 3.
    const auto distance = static_cast<size_t>(std::abs(static_cast<int64_t>(i) - newestOpen));
    if (seen)
      inView.emplace_back(distance, btn);
    else
      others.push_back(btn);
  }
  // Stable, so of two seasons equally far away the lower comes first: with 5 as the newest the
  // order is 5, 4, 6, 3, 7.
  std::stable_sort(inView.begin(), inView.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<engine::Button*> order;
  for (const auto& [distance, btn] : inView) order.push_back(btn);
  order.insert(order.end(), others.begin(), others.end());
  return order;
}

void MapPageController::Hide() {
  SceneBehaviourUI::Hide();
  EndTutorial();
}

// Leaving the map ends the hand at the first season: the button goes back to its place on the path.
void MapPageController::EndTutorial() {
  if (btns.empty() || !btns[0]) return;
  if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->EndTutorialOf(&btns[0]->GetTransform(), true);
}

// The rule of GetMyPart was made for a map of 42 seasons; on a longer map it can leave the season out
// of view, or under the ad button in the view's lower corner, and then the map centres it instead.
float MapPageController::ScrollFor(int32_t season) const {
  const float part = GetMyPart(season);
  if (!scroller || !seasonsRoot || season < 0 || static_cast<size_t>(season) >= btns.size()) return part;
  const engine::Transform& view = scroller->viewport ? *scroller->viewport : scroller->GetTransform();
  const float height = view.Size().y;
  const float slack = seasonsRoot->SizeDelta().y - height;
  // Content no taller than the view has nothing to scroll, and the division below needs a positive
  // slack.
  if (slack <= 0) return part;
  const float y = PlaceOnPath(static_cast<size_t>(season)).y;
  const float half = rowHeight / 2;
  // The lowest visible height in content units, raised by whatever the ad button covers in this
  // column.
  const float bottom = part * slack + AdButtonCover(view, static_cast<size_t>(season));
  if (y - half >= bottom && y + half <= part * slack + height) return part;
  // Puts the season's centre at mid-view, held within the ends of the scroll. For 80 seasons with
  // the default sizes the content is 6640 high; in a view of 1920 the slack is 4720. Season 30
  // lies at y 2930, while its part of 0.8 would start the view at 3776, so the result is (2930 -
  // 960) / 4720, about 0.42.
  return std::clamp((y - height / 2) / slack, 0.0f, 1.0f);
}

// How far up from the view's bottom edge the ad button reaches over the column of a season's button
// (0 when the button stands beside it, or there is no ad button).
float MapPageController::AdButtonCover(const engine::Transform& view, size_t season) const {
  const engine::Button* adsBtn = ads.Button();
  if (!adsBtn || !adsBtn->GameObject().ActiveInHierarchy() || !btns[season]) return 0;
  const auto ad = adsBtn->GetTransform().WorldCorners();
  const auto area = view.WorldCorners();
  const engine::Vector3 scale = view.LossyScale();
  // The corners are in world units and are divided by this scale to compare them with path places;
  // a collapsed view cannot be converted and counts as uncovered.
  if (scale.x <= 0 || scale.y <= 0) return 0;
  // The path's places are measured from the content's centre line, which is the view's.
  const float centre = (area[0].x + area[2].x) / 2;
  const float x = PlaceOnPath(season).x;
  const float halfWidth = btns[season]->GetTransform().Size().x / 2;
  if (x + halfWidth < (ad[0].x - centre) / scale.x || x - halfWidth > (ad[2].x - centre) / scale.x) return 0;
  return std::max(0.0f, (ad[1].y - area[0].y) / scale.y);
}

float MapPageController::GetMyPart(int32_t index) {
  if (index < 7) return 0.1f;
  if (index < 22) return 0.4f;
  if (index < 35) return 0.8f;
  return 1.0f;
}

// The order is taken by value so that the routine owns the list across its waits. Each wait
// separates the starts of two growths, not the end of one from the start of the next.
engine::Routine MapPageController::SpawningSeasons(std::vector<engine::Button*> order) {
  for (engine::Button* btn : order) {
    Tween::ScaleTo(&btn->GetTransform(), {1, 1, 1}, scaleSpeed, true, false);
    co_await engine::WaitRealtime{kSpawnDelay};
  }
}

void MapPageController::ShowEndAnimation() {
  SceneBehaviourUI::ShowEndAnimation();
  if (NewSeasonUnlocked) StartRoutine(NewSeasonUnlockedEffect());
}

engine::Routine MapPageController::NewSeasonUnlockedEffect() {
  co_await engine::WaitRealtime{kUnlockDelay};
  // Cleared only after the wait, so a Show that comes during it still paints the lock. The current
  // season is likewise read after the wait.
  NewSeasonUnlocked = false;
  const auto current = static_cast<size_t>(Progress().currentSeasonIndex());
  if (current < btns.size() && btns[current])
    if (auto* image = btns[current]->GetComponent<engine::Image>()) {
      image->sprite = Progress().CurrentSeason().icon;
      image->SetNativeSize();
    }
}

void MapPageController::OpenSeason(int32_t index) {
  // Recorded before the lock check, so taps on locked seasons are counted too; season 3 is sent as
  // "OpenSeason_3".
  GameAnalyticsManager::Click(PageAddress, std::string(OpenSeasonEvent) + "_" + std::to_string(index));
  if (!IsOpen(index)) return;
  AudioManager::Instance()->SFX.PlayClick();
  // Gives the back key a step that closes the level list and leaves the map in place.
  BackManager::Instance()->AddAction([] { SelectLevelPageController::Instance()->Hide(); });
  SelectLevelPageController::Instance()->Show(index);
}

}  // namespace TavroWordGame

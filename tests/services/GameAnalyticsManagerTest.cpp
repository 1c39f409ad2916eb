#include "services/GameAnalyticsManager.h"

#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/services/Analytics.h"
#include "support/TempFolder.h"

using TavroWordGame::GameAnalyticsManager;

TEST(GameAnalyticsManager, AClickIsTheDesignEventClickedOnPageEvent) {
  TempFolder folder;
  engine::Paths::SetDataDir(folder.Path());
  engine::Analytics::Reset();
  GameAnalyticsManager::Init();
  EXPECT_TRUE(engine::Analytics::IsInitialized());
  GameAnalyticsManager::Click("Map", "OpenSeason_" + std::to_string(3));
  GameAnalyticsManager::Click("RatePopUp", "Answer_True");
  ASSERT_EQ(engine::Analytics::Events().size(), 2u);
  EXPECT_EQ(engine::Analytics::Events()[0].name, "ClickedOn:Map:OpenSeason_3");
  EXPECT_EQ(engine::Analytics::Events()[1].name, "ClickedOn:RatePopUp:Answer_True");
  engine::Analytics::Reset();
  engine::Paths::Reset();
}

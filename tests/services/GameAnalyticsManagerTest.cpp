#include "services/GameAnalyticsManager.h"

#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "support/FreshProcessTest.h"

using TavroWordGame::GameAnalyticsManager;

// The format alone, with names of the test's own: each page's events are checked where the page is
// played (the rating pop-up's in the result page's test, for instance).
class GameAnalyticsManagerTest : public FreshProcessTest {};

TEST_F(GameAnalyticsManagerTest, AClickIsTheDesignEventClickedOnPageEvent) {
  GameAnalyticsManager::Init();
  EXPECT_TRUE(engine::Analytics::IsInitialized());
  GameAnalyticsManager::Click("SomePage", "SomeButton_7");
  GameAnalyticsManager::Click("OtherPage", "Other");
  ASSERT_EQ(engine::Analytics::Events().size(), 2u);
  EXPECT_EQ(engine::Analytics::Events()[0].name, "ClickedOn:SomePage:SomeButton_7");
  EXPECT_EQ(engine::Analytics::Events()[1].name, "ClickedOn:OtherPage:Other");
  EXPECT_EQ(GameAnalyticsManager::EventName("SomePage", "SomeButton_7"), "ClickedOn:SomePage:SomeButton_7");
}

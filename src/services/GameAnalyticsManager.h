#pragma once
#include <string>
#include <string_view>

namespace TavroWordGame {

// The one way the game records a player's action: the design event "ClickedOn:<page>:<event>".
class GameAnalyticsManager {
 public:
  static void Init();
  static void Click(std::string_view _page, std::string_view _over);
  static std::string EventName(std::string_view page, std::string_view event);
};

}  // namespace TavroWordGame

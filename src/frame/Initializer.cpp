#include "frame/Initializer.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/services/TrustedClock.h"
#include "frame/PageBehaviour.h"
#include "frame/PageChanger.h"
#include "services/GameAnalyticsManager.h"
#include "services/IAPManager.h"
#include "toolkit/IntegerText.h"

using namespace engine;
using namespace TavroWordGame;

TAVRO_COMPONENT(Initializer);

namespace {

constexpr float kStartEventDelay = 0.4f;
// No time limit: an answer may come whenever it comes, and the game runs on meanwhile; a request
// still running when the game ends is cancelled with it. The body cap stays.
const HttpRequest::Options kRequestOptions{std::chrono::milliseconds(0), std::chrono::milliseconds(0), 4096};

// The start of a server's text, safe to put on one log line.
std::string Excerpt(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string shown;
  for (char c : text.substr(0, kShown)) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test,
    // turning UTF-8 text into question marks.
    const auto byte = static_cast<unsigned char>(c);
    shown += (byte < 0x20 || byte == 0x7F) ? '?' : c;
  }
  return text.size() > kShown ? shown + "…" : shown;
}

// Trailing slashes are cut because GameStatePath begins with one: "host//" gives
// "host/Tavro/tavrowall.txt". An empty setting, or one of slashes alone, gives an empty string,
// which CheckGameState takes as no server to ask.
std::string GameStateUrl() {
  std::string server = Settings::Get("configServer");
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server.empty() ? std::string() : server + Initializer::GameStatePath;
}

}  // namespace

void Initializer::Awake() {
  GameAnalyticsManager::Init();
  if (IAPManager* purchases = IAPManager::Instance()) purchases->InitStoreIAP();
  // A splash page that cannot be made must not keep the game-state check from starting.
  try {
    PageChanger::ChangePage(PagesEnum::Splash);
  } catch (const PageError& error) {
    Log::Error(std::string("the splash page cannot be shown: ") + error.what());
  }
  gameStateCheck = StartRoutine(CheckGameState());
}

void Initializer::Start() { StartRoutine(SendStartEvent()); }

Routine Initializer::SendStartEvent() {
  co_await WaitRealtime{kStartEventDelay};
  GameAnalyticsManager::Click(PlayedGame, PlayedGame);
}

Routine Initializer::CheckGameState() {
  const std::string url = GameStateUrl();
  std::unique_ptr<HttpRequest> request;
  if (url.empty())
    Log::Warning("no configuration server is set (configServer); the stored game state decides");
  else
    request = HttpRequest::Get(url, kRequestOptions);
  while (request && !request->IsDone()) co_await EndOfFrame{};

  if (!request || request->IsError()) {
    if (request && request->GetResult() == HttpRequest::Result::DataProcessingError)
      Log::Warning("the game state from " + url + " is ignored: " + request->Error());
    if (PlayerPrefs::GetInt(GameStateKEY, 0) == 1) ApplicationQuit();
    co_return;
  }

  HearServerDate(*request);
  const std::string& body = request->Body();
  if (!body.empty()) {
    const std::optional<int32_t> state = IntegerText::ParseInt32(body);
    if (!state) {
      Log::Error("the game state from " + url + " is not a 32-bit integer: \"" + Excerpt(body) + "\"");
      co_return;
    }
    PlayerPrefs::SetInt(GameStateKEY, *state);
  }
  PlayerPrefs::Save();
  if (PlayerPrefs::GetInt(GameStateKEY, 0) == 1)
    ApplicationQuit();
  else
    Log::Info("<Color=green>Application is Correct</Color>");
}

void Initializer::HearServerDate(const HttpRequest& request) {
  // Only the configuration server's own answer dates the game: not an error page, not whatever
  // another address answers after a redirect.
  const bool own = request.Status() >= 200 && request.Status() < 300 && !request.Redirected();
  if (!own || !request.Date()) return;
  TrustedClock::Shared().HearServer(*request.Date());
}

void Initializer::ApplicationQuit() {
  Log::Info("<Color=Red>Application Is Quit</Color>");
  Application::Quit();
}

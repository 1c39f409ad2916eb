#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/routine/Routine.h"
#include "engine/services/DesktopNotifier.h"
#include "engine/services/PushService.h"

namespace engine {
class Button;
class Component;
class HttpRequest;
class SceneObject;
}  // namespace engine

namespace TavroWordGame {

// The push service on the desktop. A subscribed topic's messages are a small JSON document on the
// configuration server, fetched on the engine's request worker every "pushPollSeconds" (a setting):
//   {"messages": [{"id": "...", "priority": "high", "data": {"key": "value"},
//                  "notification": {"title": "...", "body": "..."}}, ...]}
// Each message is delivered once by its id, across runs; one with a notification is also shown on
// the desktop while the player allows it. A reply's new messages, up to MaxMessages at a poll, are
// handed on and then recorded together in one commit; the rest come at the next polls. The
// registration token is random and kept in the preference store, and so is the player's one answer
// to the permission question, which is asked in the window. Everything runs on frame routines of
// the host component and ends with it.
class LocalPushService final : public engine::PushService {
 public:
  enum class PermissionAnswer { Ask, Grant, Refuse, None };

  static constexpr const char* TokenKEY = "PushRegistrationToken";
  static constexpr const char* PermissionKEY = "PushPermission";  // 1 allowed, 0 refused
  // The digests of the delivered ids, 16 hexadecimal digits each, oldest first.
  static constexpr const char* DeliveredKEY = "PushDeliveredDigests";
  static constexpr const char* OldDeliveredKEY = "PushDeliveredIds";  // earlier: a JSON array of the ids
  static constexpr const char* MessagesPath = "/Tavro/push/";         // + topic + ".json"
  static constexpr size_t MaxBodyBytes = size_t{16} * 1024;
  static constexpr size_t MaxMessages = 50;  // handed on at one poll; the rest at the next ones
  // The newest digests kept: more than a reply of MaxBodyBytes can hold (a message takes at least
  // 11 bytes), so a message still on the server is never forgotten and delivered again.
  static constexpr size_t KeptDelivered = 1500;

  LocalPushService(engine::Component& host, std::string appName, std::unique_ptr<engine::DesktopNotifier> notifier);
  ~LocalPushService() override;
  LocalPushService(const LocalPushService&) = delete;
  LocalPushService& operator=(const LocalPushService&) = delete;

  void CheckAndFixDependenciesAsync(std::function<void(engine::DependencyStatus)> continuation) override;
  uint64_t AddMessageReceived(MessageHandler handler) override;
  uint64_t AddTokenReceived(TokenHandler handler) override;
  void RemoveMessageReceived(uint64_t id) override;
  void RemoveTokenReceived(uint64_t id) override;
  engine::PushTask SubscribeAsync(const std::string& topic) override;
  engine::PushTask RequestPermissionAsync() override;
  void SetTokenRegistrationOnInitEnabled(bool enabled) override;

  // Ask shows the question in the window; Grant and Refuse answer it at once (and are remembered);
  // None leaves it unanswered, as where no one can answer (the headless backend, by default).
  void SetPermissionAnswer(PermissionAnswer answer) { answer_ = answer; }
  void SetNotifier(std::unique_ptr<engine::DesktopNotifier> notifier) { notifier_ = std::move(notifier); }
  bool PermissionGranted() const;
  engine::SceneObject* PermissionDialog() const { return dialog_.Get(); }
  engine::Button* PermissionButton(bool allow) const;
  // The messages' address for a topic, or "" without a configuration server.
  static std::string MessagesUrl(const std::string& topic);
  // Firebase's rule for topic names: 1 to 900 of A-Z a-z 0-9 - _ . ~ %.
  static bool IsValidTopic(const std::string& topic);
  // What is wrong with a reply, with the level its log line takes.
  using Problem = std::pair<engine::LogLevel, std::string>;
  // Hands on the new messages of a reply's body from url, at most MaxMessages, and records them;
  // what is wrong with the body goes to the log.
  void Receive(std::string_view body, const std::string& url);
  // Every well-formed message of a reply's body; what is wrong with the body or a message goes to
  // problems (each naming url).
  static std::vector<engine::PushMessage> ReadDocument(std::string_view body, const std::string& url,
                                                       std::vector<Problem>& problems);

 private:
  engine::Routine Later(std::function<void()> action);  // on the next frame
  engine::Routine PollMessages(std::string url);
  engine::Routine AskPermission(engine::PushTask task);
  void HandleReply(const engine::HttpRequest& request, const std::string& url);
  // The first MaxMessages of messages not delivered before.
  std::vector<engine::PushMessage> Fresh(std::vector<engine::PushMessage> messages);
  void Deliver(const std::vector<engine::PushMessage>& messages);
  void ReportProblems(const std::vector<Problem>& problems);
  void CloseDialog();
  void LoadDelivered();
  bool WasDelivered(const std::string& messageId) const;
  void SaveDelivered() const;

  engine::Component& host_;
  std::string appName_;
  std::unique_ptr<engine::DesktopNotifier> notifier_;
  uint64_t nextHandlerId_ = 1;
  std::map<uint64_t, MessageHandler> messageHandlers_;
  std::map<uint64_t, TokenHandler> tokenHandlers_;
  PermissionAnswer answer_;
  engine::WeakRef<engine::SceneObject> dialog_;
  std::vector<std::string> subscribed_;
  std::vector<uint64_t> delivered_;  // digests, oldest first
  bool deliveredLoaded_ = false;
  std::vector<Problem> lastProblems_;
};

}  // namespace TavroWordGame

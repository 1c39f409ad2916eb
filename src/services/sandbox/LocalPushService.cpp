/*
 * Imitates a push service on the desktop by polling a JSON document for each subscribed topic on
 * the configuration server. SubscribeAsync starts a PollMessages routine, whose replies pass
 * through HandleReply, Receive, ReadDocument and Fresh to Deliver, which shows notifications and
 * calls the message handlers. Digests of delivered ids are kept in PlayerPrefs, so a message that
 * stays in the document is not handed out at every poll. The registration token and the permission
 * answer are kept there too. Results reach callers through routines of the host component, at
 * least one frame after the call.
 */
#include "services/sandbox/LocalPushService.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Utf.h"
#include "engine/net/HttpRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/serialization/Base64.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "services/sandbox/ServiceDialog.h"

using namespace engine;

namespace TavroWordGame {
namespace {

using ServiceDialog::AddLabel;
using ServiceDialog::MakeButton;
using ServiceDialog::MakeRect;

using Json = nlohmann::ordered_json;  // keeps a message's data pairs in the order it gives them

constexpr float kDefaultPollSeconds = 120;
constexpr float kShortestPollSeconds = 0.1f;

// The whole text must be a number: "30" gives 30 seconds, while "30s" leaves end at the "s" and
// falls back to 120, as does "0.05", which is under the minimum. The lower bound keeps a tiny or
// negative setting from polling without pause.
float PollSeconds() {
  const std::string text = Settings::Get("pushPollSeconds", "");
  char* end = nullptr;
  const float seconds = text.empty() ? kDefaultPollSeconds : std::strtof(text.c_str(), &end);
  if (text.empty() || (end && *end == '\0' && seconds >= kShortestPollSeconds)) return seconds;
  Log::Warning("setting \"pushPollSeconds\" is \"" + text + "\", not a number of seconds of at least 0.1; " +
               std::to_string(static_cast<int>(kDefaultPollSeconds)) + " is used");
  return kDefaultPollSeconds;
}

// A random registration token: 32 bytes from the system's random source, as hexadecimal.
std::string NewToken() {
  std::random_device source;
  std::string token;
  constexpr const char* kHex = "0123456789abcdef";
  // Each round keeps the low 8 bits of one draw and writes them as two digits, high half first, so
  // the token has 64 characters.
  for (int i = 0; i < 32; ++i) {
    const auto byte = static_cast<unsigned>(source()) & 0xFFu;
    token += kHex[byte >> 4];
    token += kHex[byte & 0xFu];
  }
  return token;
}

// A text field of a message: absent reads as empty; any other kind than a string is an error.
bool ReadText(const Json& object, const char* key, std::string& out, std::string& problem) {
  // An absent or null field leaves out as it was, which is empty for the fresh messages read here.
  // The caller has to check fields it cannot do without, as ReadMessage does for the id.
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) {
    problem = std::string("\"") + key + "\" is not a text";
    return false;
  }
  out = found->get<std::string>();
  return true;
}

// A message id as a fixed-size record: 64-bit FNV-1a.
uint64_t Digest(std::string_view id) {
  uint64_t hash = 0xcbf29ce484222325ull;
  // The cast to unsigned char matters: where char is signed, a byte above 0x7f would otherwise be
  // sign-extended and change the upper bits of the hash. The product wraps modulo 2^64, as
  // unsigned arithmetic does.
  for (const char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

constexpr size_t kDigestDigits = 16;

std::string DigestsText(const std::vector<uint64_t>& digests) {
  std::string text;
  text.reserve(digests.size() * kDigestDigits);
  char digits[kDigestDigits + 1];
  for (const uint64_t digest : digests) {
    // Zero padding gives every digest the same width, so the text needs no separators: 1 becomes
    // "0000000000000001". ReadDigests cuts the text by that width.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(digest));
    text += digits;
  }
  return text;
}

// The digests a stored text holds; nothing when it is not such a text.
std::optional<std::vector<uint64_t>> ReadDigests(const std::string& text) {
  // With only hexadecimal digits in whole groups of 16, stoull below can neither fail nor
  // overflow. A text of 32 digits gives two digests, one of 20 is refused, and an empty one gives
  // an empty list. Capital letters are refused too, since DigestsText writes small ones.
  if (text.size() % kDigestDigits != 0 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
    return std::nullopt;
  std::vector<uint64_t> digests;
  for (size_t at = 0; at < text.size(); at += kDigestDigits)
    digests.push_back(std::stoull(text.substr(at, kDigestDigits), nullptr, 16));
  return digests;
}

// Fills message field by field and stops at the first fault, with the reason in problem. After
// false the message may be half filled, so the caller must drop it. An id is the one field that
// has to be there.
bool ReadMessage(const Json& entry, PushMessage& message, std::string& problem) {
  if (!entry.is_object()) {
    problem = "an entry is not an object";
    return false;
  }
  if (!ReadText(entry, "id", message.messageId, problem)) return false;
  if (message.messageId.empty() || message.messageId.size() > 200) {
    problem = "a message has no id of 1 to 200 characters";
    return false;
  }
  const std::pair<const char*, std::string*> texts[] = {{"type", &message.messageType},
                                                        {"priority", &message.priority},
                                                        {"from", &message.from},
                                                        {"to", &message.to},
                                                        {"collapseKey", &message.collapseKey},
                                                        {"error", &message.error},
                                                        {"errorDescription", &message.errorDescription}};
  for (const auto& [key, field] : texts)
    if (!ReadText(entry, key, *field, problem)) return false;
  if (const auto ttl = entry.find("timeToLive"); ttl != entry.end()) {
    // The unsigned test refuses negative and fractional numbers, and the limit of 2,419,200
    // seconds keeps the value well within the signed type it is read as.
    if (!ttl->is_number_unsigned() || ttl->get<uint64_t>() > 28ull * 24 * 3600) {
      problem = "\"timeToLive\" is not a number of seconds up to 28 days";
      return false;
    }
    message.timeToLive = std::chrono::seconds(ttl->get<int64_t>());
  }
  std::string raw;
  if (!ReadText(entry, "rawData", raw, problem)) return false;
  if (entry.contains("rawData")) {
    // The decoder's exception becomes an ordinary problem text, so a badly encoded entry costs
    // that entry and not the whole reply.
    try {
      message.rawData = Base64::Decode(raw);
    } catch (const std::exception&) {
      problem = "\"rawData\" is not Base64";
      return false;
    }
  }
  if (const auto data = entry.find("data"); data != entry.end()) {
    if (!data->is_object()) {
      problem = "\"data\" is not an object";
      return false;
    }
    for (const auto& [key, value] : data->items()) {
      if (!value.is_string()) {
        problem = "data \"" + Log::Plain(key) + "\" is not a text";
        return false;
      }
      message.data.emplace_back(key, value.get<std::string>());
    }
  }
  if (const auto note = entry.find("notification"); note != entry.end()) {
    if (!note->is_object()) {
      problem = "\"notification\" is not an object";
      return false;
    }
    // Built aside and attached when all its texts were read. An empty object still counts as a
    // notification, because Deliver asks whether one is present, not whether it has a title.
    PushNotification notification;
    const std::pair<const char*, std::string*> parts[] = {{"title", &notification.title},
                                                          {"tag", &notification.tag},
                                                          {"body", &notification.body},
                                                          {"clickAction", &notification.clickAction},
                                                          {"sound", &notification.sound}};
    for (const auto& [key, field] : parts)
      if (!ReadText(*note, key, *field, problem)) return false;
    message.notification = std::move(notification);
  }
  return true;
}

}  // namespace

// The permission question needs somebody to answer it: without a running engine and an interactive
// backend the answer starts as None, and RequestPermissionAsync then finishes without opening a
// dialog.
LocalPushService::LocalPushService(Component& host, std::string appName, std::unique_ptr<DesktopNotifier> notifier)
    : host_(host),
      appName_(std::move(appName)),
      notifier_(std::move(notifier)),
      answer_(Engine::IsRunning() && Engine::Current().GetBackend().Interactive() ? PermissionAnswer::Ask
                                                                                  : PermissionAnswer::None) {}

LocalPushService::~LocalPushService() {
  // Routines that reach into this service must not outlive it.
  host_.StopAllRoutines();
  CloseDialog();
}

std::string LocalPushService::MessagesUrl(const std::string& topic) {
  // Slashes at the end of the address are dropped before the path is added. Without an address the
  // result is empty, which SubscribeAsync takes as "no server".
  std::string server = Settings::Get("configServer");
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server.empty() ? std::string() : server + MessagesPath + topic + ".json";
}

bool LocalPushService::IsValidTopic(const std::string& topic) {
  // The accepted characters matter beyond the name itself, since MessagesUrl puts the topic into
  // the address unescaped; a slash or a question mark would change which document is asked for.
  if (topic.empty() || topic.size() > 900) return false;
  return std::all_of(topic.begin(), topic.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~' || c == '%';
  });
}

// Puts an action off to the next frame, so a caller first gets its task back and can attach to it
// before it completes or faults. The action is taken by value because the routine outlives the
// call.
Routine LocalPushService::Later(std::function<void()> action) {
  co_await engine::NextFrame{};
  action();
}

void LocalPushService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  // The messages come from the configuration server: without its address nothing can arrive.
  const DependencyStatus status =
      Settings::Get("configServer").empty() ? DependencyStatus::UnavailableMissing : DependencyStatus::Available;
  host_.StartRoutine(Later([continuation = std::move(continuation), status] { continuation(status); }));
}

uint64_t LocalPushService::AddMessageReceived(MessageHandler handler) {
  // Both handler lists draw from one counter, so an id is never shared between them. The id is
  // used as the key here and stepped on in the return.
  messageHandlers_[nextHandlerId_] = std::move(handler);
  return nextHandlerId_++;
}

uint64_t LocalPushService::AddTokenReceived(TokenHandler handler) {
  tokenHandlers_[nextHandlerId_] = std::move(handler);
  return nextHandlerId_++;
}

void LocalPushService::RemoveMessageReceived(uint64_t id) { messageHandlers_.erase(id); }
void LocalPushService::RemoveTokenReceived(uint64_t id) { tokenHandlers_.erase(id); }

PushTask LocalPushService::SubscribeAsync(const std::string& topic) {
  PushTask task;
  const std::string url = MessagesUrl(topic);
  if (!IsValidTopic(topic)) {
    host_.StartRoutine(Later([task] {
      task.Fault({{true, PushError::InvalidTopicName, "a topic is 1 to 900 of the letters A-Z a-z 0-9 - _ . ~ %"}});
    }));
  } else if (url.empty()) {
    host_.StartRoutine(Later([task] {
      task.Fault({{true, PushError::NoConfigurationServer, "no configuration server is set"}});
    }));
  } else if (std::find(subscribed_.begin(), subscribed_.end(), topic) != subscribed_.end()) {
    host_.StartRoutine(Later([task] { task.Complete(); }));
  } else {
    // Recorded before polling starts, so a second subscription to the same topic completes without
    // a second loop fetching the same document.
    subscribed_.push_back(topic);
    host_.StartRoutine(Later([task] { task.Complete(); }));
    host_.StartRoutine(PollMessages(url));
  }
  return task;
}

void LocalPushService::SetTokenRegistrationOnInitEnabled(bool enabled) {
  // Switching off does nothing here: a stored token stays stored and is not announced.
  if (!enabled) return;
  std::string token = PlayerPrefs::GetString(TokenKEY);
  if (token.empty()) {
    token = NewToken();
    PlayerPrefs::SetString(TokenKEY, token);
    PlayerPrefs::Save();
  }
  host_.StartRoutine(Later([this, token] {
    // The loop runs over a copy, so a handler may add or remove handlers without invalidating the
    // iteration. Handlers are looked up when the routine runs, so one added right after this call
    // is still told the token.
    const auto handlers = tokenHandlers_;
    for (const auto& [id, handler] : handlers) handler(token);
  }));
}

bool LocalPushService::PermissionGranted() const { return PlayerPrefs::GetInt(PermissionKEY, 0) == 1; }

PushTask LocalPushService::RequestPermissionAsync() {
  PushTask task;
  // The question is asked once: the answer stands for every later run.
  if (PlayerPrefs::HasKey(PermissionKEY) || answer_ == PermissionAnswer::None) {
    host_.StartRoutine(Later([task] { task.Complete(); }));
    return task;
  }
  // A preset answer is stored as if the player had given it, and no dialog opens. The None case
  // above stores nothing, so the question stays open for a later run.
  if (answer_ != PermissionAnswer::Ask) {
    PlayerPrefs::SetInt(PermissionKEY, answer_ == PermissionAnswer::Grant ? 1 : 0);
    PlayerPrefs::Save();
    host_.StartRoutine(Later([task] { task.Complete(); }));
    return task;
  }
  host_.StartRoutine(AskPermission(task));
  return task;
}

// Opens the dialog and waits, frame by frame, for a button or for the dialog to vanish. The shared
// number is -1 while unanswered, 1 for allowed and 0 for refused, the latter two being the values
// stored in the preferences.
Routine LocalPushService::AskPermission(PushTask task) {
  CloseDialog();
  SceneObject* root = ServiceDialog::MakeRoot("PushPermissionDialog");
  SceneObject* panel = MakeRect("Panel", root, {0, 0}, {880, 560});
  panel->AddComponent<Image>()->color = {0.97f, 0.95f, 1, 1};
  AddLabel(MakeRect("Title", panel, {0, 190}, {800, 110}), u"اعلان‌ها", 68, {0.16f, 0.19f, 0.33f, 1});
  AddLabel(MakeRect("Question", panel, {0, 40}, {800, 170}),
           u"اجازه می‌دهید " + Utf8ToUtf16(appName_) + u" خبرهای تازه را با اعلان به شما بگوید؟", 46,
           {0.16f, 0.19f, 0.33f, 1});
  // Shared with the buttons, which may outlive this routine.
  const auto answer = std::make_shared<int>(-1);
  MakeButton("Allow", panel, {190, -160}, {340, 130}, u"اجازه می‌دهم", {0.16f, 0.5f, 0.26f, 1})
      ->onClick.AddListener([answer] { *answer = 1; });
  MakeButton("Refuse", panel, {-190, -160}, {340, 130}, u"نه", {0.42f, 0.43f, 0.52f, 1})->onClick.AddListener([answer] {
    *answer = 0;
  });
  dialog_ = root;

  while (*answer < 0 && dialog_) co_await engine::NextFrame{};
  if (*answer >= 0) {
    PlayerPrefs::SetInt(PermissionKEY, *answer);
    PlayerPrefs::Save();
  }
  // A dialog closed by something else (a new scene) leaves the question for the next run.
  CloseDialog();
  // The task completes for a refusal and for a vanished dialog as well. It says that asking is
  // over; the answer itself is read through PermissionGranted.
  task.Complete();
}

// Finds a button by its path in the open dialog, so the object names must match those
// AskPermission gives. Null when no dialog is open.
Button* LocalPushService::PermissionButton(bool allow) const {
  SceneObject* dialog = dialog_.Get();
  SceneObject* button = dialog ? dialog->Find(allow ? "Panel/Allow" : "Panel/Refuse") : nullptr;
  return button ? button->GetComponent<Button>() : nullptr;
}

void LocalPushService::CloseDialog() {
  if (SceneObject* dialog = dialog_.Get()) SceneObject::Destroy(dialog);
  dialog_ = nullptr;
}

// Runs without an end of its own until the host stops it. The address is taken by value because
// the caller's string is gone after the first suspension. A round starts its request, waits for
// it, handles the reply and only then waits the interval, so one topic never has two requests
// under way.
Routine LocalPushService::PollMessages(std::string url) {
  const HttpRequest::Options options{std::chrono::seconds(5), std::chrono::seconds(10), MaxBodyBytes};
  const float interval = PollSeconds();
  while (true) {
    const std::unique_ptr<HttpRequest> request = HttpRequest::Get(url, options);
    while (!request->IsDone()) {
      co_await engine::NextFrame{};
      while (auto problem = notifier_->TakeProblem()) Log::Warning("desktop notifications: " + *problem);
    }
    HandleReply(*request, url);
    co_await WaitRealtime{interval};
  }
}

void LocalPushService::ReportProblems(const std::vector<Problem>& problems) {
  // A reply that stays wrong, or a server that stays away, is reported when it starts, not at every poll.
  if (problems == lastProblems_) return;
  // An empty list is remembered too: after a good reply the same fault counts as new and is logged
  // again.
  lastProblems_ = problems;
  for (const auto& [level, text] : problems) Log::Write(level, text);
}

void LocalPushService::HandleReply(const HttpRequest& request, const std::string& url) {
  if (!request.IsError()) {
    Receive(request.Body(), url);
    return;
  }
  // No connection is how an offline game lives; a server that answers wrongly is a fault.
  const bool offline = request.GetResult() == HttpRequest::Result::ConnectionError;
  ReportProblems({{offline ? LogLevel::Info : LogLevel::Warning,
                   "push messages cannot be fetched from " + url + ": " + request.Error()}});
}

void LocalPushService::Receive(std::string_view body, const std::string& url) {
  std::vector<Problem> problems;
  // Valid messages are delivered even when other entries of the same reply were faulty.
  // ReportProblems is called afterwards even without problems, since that resets what it
  // remembers.
  if (const std::vector<PushMessage> fresh = Fresh(ReadDocument(body, url, problems)); !fresh.empty()) Deliver(fresh);
  ReportProblems(problems);
}

std::vector<PushMessage> LocalPushService::ReadDocument(std::string_view body, const std::string& url,
                                                        std::vector<Problem>& problems) {
  Json document;
  try {
    document = Json::parse(body);
  } catch (const Json::exception&) {
    problems.emplace_back(LogLevel::Warning, "push messages from " + url + " are ignored: the reply is not JSON");
    return {};
  }
  // find is called on an object only. For any other kind of document the end iterator stands in,
  // and the test below refuses it before it is dereferenced.
  const auto messages = document.is_object() ? document.find("messages") : document.end();
  if (!document.is_object() || messages == document.end() || !messages->is_array()) {
    problems.emplace_back(LogLevel::Warning,
                          "push messages from " + url + " are ignored: the reply has no \"messages\" list");
    return {};
  }
  std::vector<PushMessage> read;
  for (const Json& entry : *messages) {
    PushMessage message;
    std::string problem;
    if (!ReadMessage(entry, message, problem)) {
      problems.emplace_back(LogLevel::Warning, "a push message from " + url + " is ignored: " + problem);
      continue;
    }
    read.push_back(std::move(message));
  }
  return read;
}

// Picks the messages not delivered before, in document order. The stored digests must be loaded
// first, or everything already delivered would look new after a restart.
std::vector<PushMessage> LocalPushService::Fresh(std::vector<PushMessage> messages) {
  LoadDelivered();
  std::vector<PushMessage> fresh;
  for (PushMessage& message : messages) {
    // Messages beyond the limit are not recorded as delivered, so a later poll picks them up if
    // the document still lists them.
    if (fresh.size() == MaxMessages) break;
    // A document may name an id twice; it is still one message.
    const bool repeated = std::any_of(fresh.begin(), fresh.end(),
                                      [&](const PushMessage& taken) { return taken.messageId == message.messageId; });
    if (!repeated && !WasDelivered(message.messageId)) fresh.push_back(std::move(message));
  }
  return fresh;
}

void LocalPushService::Deliver(const std::vector<PushMessage>& messages) {
  // Handed on first and recorded after, all in one commit: a stop before the commit brings these
  // messages again at the next start instead of losing them. The commit is not synced here; the
  // store's next sync (a level's end, the exit) makes it durable.
  for (const PushMessage& message : messages) {
    if (message.notification && PermissionGranted()) {
      const std::string& title = message.notification->title;
      notifier_->Show(title.empty() ? appName_ : title, message.notification->body);
    }
    // Copied for each message, so a handler removed while one message is handed out is no longer
    // called for the next.
    const auto handlers = messageHandlers_;
    for (const auto& [id, handler] : handlers) handler(message);
  }
  // New digests go to the end and the surplus leaves from the front, so the oldest are forgotten
  // first: three above KeptDelivered means the first three go. A forgotten id would count as new
  // if the document still named it.
  for (const PushMessage& message : messages) delivered_.push_back(Digest(message.messageId));
  if (delivered_.size() > KeptDelivered)
    delivered_.erase(delivered_.begin(), delivered_.end() - static_cast<std::ptrdiff_t>(KeptDelivered));
  SaveDelivered();
}

// Compares digests, not ids, so two ids with equal digests would count as one message.
bool LocalPushService::WasDelivered(const std::string& messageId) const {
  return std::find(delivered_.begin(), delivered_.end(), Digest(messageId)) != delivered_.end();
}

void LocalPushService::LoadDelivered() {
  if (deliveredLoaded_) return;
  // Set before reading, so the preferences are read once per service even when they turn out
  // unusable. A later load would overwrite or double the digests gathered since.
  deliveredLoaded_ = true;
  if (PlayerPrefs::HasKey(DeliveredKEY)) {
    if (auto digests = ReadDigests(PlayerPrefs::GetString(DeliveredKEY)))
      delivered_ = std::move(*digests);
    else
      Log::Error(std::string("preference \"") + DeliveredKEY + "\" is not a list of digests; it starts again empty");
    return;
  }
  // Reached when the current key is absent: the ids under the old key, a JSON list, are turned
  // into digests. The old key stays until SaveDelivered replaces it, so stopping before that loses
  // nothing.
  const std::string stored = PlayerPrefs::GetString(OldDeliveredKEY);
  if (stored.empty()) return;
  // With exceptions switched off, broken JSON yields a discarded value, which is no array and so
  // ends in the same error branch.
  const nlohmann::json ids = nlohmann::json::parse(stored, nullptr, false);
  if (!ids.is_array()) {
    Log::Error(std::string("preference \"") + OldDeliveredKEY + "\" is not a list of ids; it starts again empty");
    return;
  }
  for (const auto& id : ids)
    if (id.is_string()) delivered_.push_back(Digest(id.get<std::string>()));
}

void LocalPushService::SaveDelivered() const {
  // Groups the new list and the removal of the old key into one transaction, so the conversion is
  // not left half done.
  PlayerPrefs::Transaction saving;
  PlayerPrefs::SetString(DeliveredKEY, DigestsText(delivered_));
  if (PlayerPrefs::HasKey(OldDeliveredKEY)) PlayerPrefs::DeleteKey(OldDeliveredKEY);
}

}  // namespace TavroWordGame

/*
 * Connects a component to the push service and logs what the service delivers. Awake makes the
 * service, Start has it check its dependencies, and only the status Available leads on to
 * InitializeFirebase, which adds the handlers and sends the requests. Request results end in
 * LogTaskCompletion, while messages are turned into text by GetFirebaseMessageString. OnDestroy
 * takes the handlers off again by the ids kept from adding them.
 */
#include "services/FirebaseNotificationManager.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Utf.h"
#include "engine/services/FreedesktopNotifier.h"
#include "toolkit/Singleton.h"

using namespace engine;
using TavroWordGame::LocalPushService;

TAVRO_COMPONENT(FirebaseNotificationManager);

namespace {

// A time span as days, hours, minutes and seconds: "00:00:00", "1.02:03:04".
std::string TimeSpanText(std::chrono::seconds span) {
  long long total = span.count();
  const bool negative = total < 0;
  // The sign is taken off first and printed once in front, since the remainders of a negative
  // total would each be negative: -90 becomes "-00:01:30".
  if (negative) total = -total;
  // For 93784 seconds: 1 day, 26 hours % 24 = 2, 1563 minutes % 60 = 3, and 4 seconds, printed as
  // "1.02:03:04". Below one day the day part is left out.
  const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
  char text[64];
  if (days > 0)
    std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", days, hours, minutes, seconds);
  else
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "", hours, minutes, seconds);
  return text;
}

}  // namespace

void FirebaseNotificationManager::Author(Fields& f) { f("topic", topic); }

FirebaseNotificationManager* FirebaseNotificationManager::Instance() {
  return TavroWordGame::Singleton::FoundOrMade(instance, "Firebase Notification");
}

void FirebaseNotificationManager::Awake() {
  instance = this;
  const std::string appName = Utf16ToUtf8(AppName);
  // Made here and not in Start, because Start and Service() both dereference it without a test.
  // The component owns the service, which is destroyed with it.
  service = std::make_unique<LocalPushService>(*this, appName, MakeFreedesktopNotifier(appName));
}

void FirebaseNotificationManager::Start() {
  service->CheckAndFixDependenciesAsync([this](DependencyStatus status) {
    // Kept for every outcome, so the reason for a failed check can still be read after the log
    // entry.
    dependencyStatus = status;
    if (status == DependencyStatus::Available)
      InitializeFirebase();
    else
      Log::Error(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
  });
}

void FirebaseNotificationManager::InitializeFirebase() {
  // Both handlers are added before the subscription is requested, so that nothing it brings in
  // arrives without a receiver.
  messageHandler = service->AddMessageReceived([this](const PushMessage& message) { OnMessageReceived(message); });
  tokenHandler = service->AddTokenReceived([this](const std::string& token) { OnTokenReceived(token); });
  // The continuation captures nothing and calls a static method, so it does not depend on the
  // component still being there when the result comes.
  service->SubscribeAsync(topic).ContinueWith([](const PushTask& task) { LogTaskCompletion(task, "SubscribeAsync"); });
  Log::Info("Firebase Messaging Initialized");
  service->RequestPermissionAsync().ContinueWith(
      [](const PushTask& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
  // True means that the handlers are in place and the requests were made, not that the
  // subscription or the permission was granted.
  isFirebaseInitialized = true;
  service->SetTokenRegistrationOnInitEnabled(true);
}

void FirebaseNotificationManager::OnDestroy() {
  // The handlers capture this, so they must not be called once the component is gone.
  service->RemoveMessageReceived(messageHandler);
  service->RemoveTokenReceived(tokenHandler);
}

// The token identifies the player's device to the service: its arrival is logged, never its value.
void FirebaseNotificationManager::OnTokenReceived(const std::string&) { Log::Info("Received Registration Token: "); }

void FirebaseNotificationManager::OnMessageReceived(const PushMessage& message) {
  Log::Info(GetFirebaseMessageString(message));
}

bool FirebaseNotificationManager::LogTaskCompletion(const PushTask& task, const std::string& operation) {
  // Cancellation and errors are tested before completion, so a task that also reports itself
  // completed after such an end is not logged as a success.
  if (task.IsCanceled()) {
    Log::Info(operation + " canceled.");
    return false;
  }
  if (task.IsFaulted()) {
    Log::Info(operation + " encounted an error.");
    for (const PushTask::Error& error : task.Errors()) {
      // Only errors raised by the service have a code to name; others are logged with their text
      // alone.
      const std::string prefix = error.fromService ? std::string("Error.") + PushErrorName(error.code) + ": " : "";
      Log::Info(prefix + error.text);
    }
    return false;
  }
  if (task.IsCompleted()) {
    Log::Info(operation + " completed");
    return true;
  }
  // A task in none of the three states is still under way: nothing is logged and the result is
  // false.
  return false;
}

std::string FirebaseNotificationManager::GetFirebaseMessageString(const PushMessage& message) {
  std::string text;
  // Both helpers append to text by reference, so the order of the calls below is the order of the
  // lines.
  auto line = [&text](const std::string& entry) { text += entry + "\n"; };
  // The fields come from the server: none may start a line of its own or turn a line around.
  auto field = [&line](const std::string& label, const std::string& value) { line(label + Log::Plain(value)); };
  line("############# Firebase Message #############");
  field("Message Id: ", message.messageId);
  field("Message Type: ", message.messageType);
  field("Priority: ", message.priority);
  field("From: ", message.from);
  field("To: ", message.to);
  field("Collapse Key: ", message.collapseKey);
  field("Error: ", message.error);
  field("Error Description: ", message.errorDescription);
  line("Time To Live: " + TimeSpanText(message.timeToLive));
  // The bytes' default text form names their type, not their contents.
  line(std::string("Raw Data: ") + (message.rawData ? "System.Byte[]" : ""));
  line(std::string("Notification Opened: ") + (message.notificationOpened ? "True" : "False"));
  // One line per entry: key "level" with value "5" gives "Key=level , valeu=5". Key and value both
  // pass through Log::Plain, as they come from the server too.
  for (const auto& [key, value] : message.data) line("Key=" + Log::Plain(key) + " , valeu=" + Log::Plain(value));
  // The notification part is optional; a message with data alone has none of these lines.
  if (message.notification) {
    field(".Notification Title: ", message.notification->title);
    field(".Notification Tag: ", message.notification->tag);
    field(".Notification Body: ", message.notification->body);
    field(".Notification ClickAction: ", message.notification->clickAction);
    field(".Notification Sound: ", message.notification->sound);
  }
  line("############# End #############");
  return text;
}

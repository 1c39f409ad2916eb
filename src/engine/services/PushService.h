#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The narrow interface of a push-message service with topics: a dependency check, registration
// tokens, topic subscription, a permission to show notifications, and received messages. Every
// answer comes later, through a callback or a task's continuation, on the main thread.

// Whether the service's parts can be used; the name of each value is what the log shows.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// The service's own error codes.
enum class PushError { Unknown, InvalidTopicName, NoConfigurationServer };
const char* PushErrorName(PushError error);

// The state of one asynchronous operation, shared by the service that ends it and whoever waits.
class PushTask {
 public:
  enum class Status { Running, RanToCompletion, Faulted, Canceled };
  struct Error {
    bool fromService = true;  // the service's own kind of error, with its code; else another failure
    PushError code = PushError::Unknown;
    std::string text;
  };

  PushTask();
  Status GetStatus() const;
  bool IsCanceled() const { return GetStatus() == Status::Canceled; }
  bool IsFaulted() const { return GetStatus() == Status::Faulted; }
  bool IsCompleted() const { return GetStatus() != Status::Running; }  // ended in any way
  // Every error of a faulted task, its nested ones included (already flat).
  const std::vector<Error>& Errors() const;

  // Runs once the task has ended; at once when it already has.
  void ContinueWith(std::function<void(const PushTask&)> continuation) const;

  void Complete() const { End(Status::RanToCompletion, {}); }
  void Fault(std::vector<Error> errors) const { End(Status::Faulted, std::move(errors)); }
  void Cancel() const { End(Status::Canceled, {}); }

 private:
  struct State;
  void End(Status status, std::vector<Error> errors) const;
  std::shared_ptr<State> state_;
};

struct PushNotification {
  std::string title, tag, body, clickAction, sound;
};

// One received message. Empty texts stand for values the message does not carry.
struct PushMessage {
  std::string messageId, messageType, priority, from, to, collapseKey, error, errorDescription;
  std::chrono::seconds timeToLive{0};
  std::optional<std::vector<uint8_t>> rawData;
  bool notificationOpened = false;
  std::vector<std::pair<std::string, std::string>> data;  // in the order the message gives them
  std::optional<PushNotification> notification;
};

class PushService {
 public:
  using MessageHandler = std::function<void(const PushMessage&)>;
  using TokenHandler = std::function<void(const std::string&)>;

  virtual ~PushService() = default;
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  // Each returns an id for the removal.
  virtual uint64_t AddMessageReceived(MessageHandler handler) = 0;
  virtual uint64_t AddTokenReceived(TokenHandler handler) = 0;
  virtual void RemoveMessageReceived(uint64_t id) = 0;
  virtual void RemoveTokenReceived(uint64_t id) = 0;
  virtual PushTask SubscribeAsync(const std::string& topic) = 0;
  virtual PushTask RequestPermissionAsync() = 0;
  virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
};

}  // namespace engine

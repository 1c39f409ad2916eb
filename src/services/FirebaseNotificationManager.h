#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "services/sandbox/LocalPushService.h"

// Connects the game to the push service: checks that the service can be used, registers for
// messages and registration tokens, subscribes to one topic, asks once for the permission to show
// notifications, and writes every received message to the log in a fixed multi-line form. No
// message changes the game's state; the service itself shows the notifications.
class FirebaseNotificationManager : public engine::Component {
 public:
  static constexpr const char16_t* AppName = u"تاورو";

  void Author(engine::Fields& f) override;

  bool isFirebaseInitialized = false;
  std::string topic = "TestTopic";
  engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;

  // The one in the scene, else a new object "Firebase Notification" that lives through scene loads.
  static FirebaseNotificationManager* Instance();

  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const engine::PushMessage& message);
  // Logs how an operation of the service ended; true only when it completed normally.
  static bool LogTaskCompletion(const engine::PushTask& task, const std::string& operation);
  static std::string GetFirebaseMessageString(const engine::PushMessage& message);

  TavroWordGame::LocalPushService& Service() { return *service; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeFirebase();

  static inline engine::WeakRef<FirebaseNotificationManager> instance;
  std::unique_ptr<TavroWordGame::LocalPushService> service;
  uint64_t messageHandler = 0;
  uint64_t tokenHandler = 0;
};

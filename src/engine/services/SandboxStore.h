#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/services/PurchaseService.h"

namespace engine {

class SceneObject;
class Button;

// The local purchase service: registered consumable products, and a confirm/cancel dialog in the
// window for each purchase. Tests script the answer instead (complete, cancel, fail, or never).
// Answers come on a later frame, or when a dialog button is pressed; one purchase runs at a time.
class SandboxStore final : public StoreController {
 public:
  enum class Answer { Dialog, Complete, Cancel, Fail, Never };
  enum class InitializeAnswer { Succeed, Fail, Never };

  static SandboxStore& Instance();

  // Answers on the next frame: OnInitialized (then every purchase still pending is delivered again)
  // or OnInitializeFailed.
  void Initialize(StoreListener& listener, std::vector<std::string> consumableIds);
  // The listener goes away: nothing more is delivered to it.
  void Disconnect(const StoreListener& listener);

  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& productId) override;

  // Scripting, for tests and tools.
  void SetPurchaseAnswer(Answer answer) { answer_ = answer; }
  void SetInitializeAnswer(InitializeAnswer answer) { initializeAnswer_ = answer; }
  // Delivers a completed purchase now, as the store does with one finished outside the game.
  void DeliverCompletedPurchase(const std::string& productId);
  const std::vector<std::string>& Products() const { return products_; }
  const std::vector<std::string>& Consumed() const { return consumed_; }  // oldest first
  const std::vector<std::string>& Pending() const { return pending_; }
  bool IsPurchasing() const { return inFlight_.has_value(); }
  SceneObject* Dialog() const { return dialog_.Get(); }
  Button* DialogButton(bool buy) const;
  // Forgets everything: products, pending purchases, the listener and the scripted answers.
  void Reset();

 private:
  SandboxStore() = default;
  // Runs action on the next frame, unless the store has been reconnected or reset by then.
  void NextFrameIfConnected(std::function<void()> action);
  void Finish(const std::string& productId, Answer answer);
  void Fail(const std::string& productId, PurchaseFailureReason reason);
  void ShowDialog(const std::string& productId);
  void CloseDialog();
  bool IsRegistered(const std::string& productId) const;

  StoreListener* listener_ = nullptr;
  bool ready_ = false;
  uint64_t connection_ = 0;  // counts Initialize/Disconnect/Reset, so late answers to an old listener are dropped
  std::vector<std::string> products_;
  std::vector<std::string> pending_;
  std::vector<std::string> consumed_;
  std::optional<std::string> inFlight_;
  Answer answer_ = Answer::Dialog;
  InitializeAnswer initializeAnswer_ = InitializeAnswer::Succeed;
  WeakRef<SceneObject> dialog_;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/services/PurchaseService.h"

namespace engine {
class SceneObject;
class Button;
}  // namespace engine

namespace TavroWordGame {

// The local purchase service: registered consumable products, and a confirm/cancel dialog in the
// window for each purchase. Tests script the answer instead (complete, cancel, fail, or never).
// Answers come on a later frame, or when a dialog button is pressed; one purchase runs at a time.
// As a real store does, it keeps every completed purchase until it is consumed, in a file of its
// own in the player's data folder, and delivers it again at each initialisation until then. A
// damaged file is kept aside (every one of them), the purchases still whole in it are recovered,
// and the player is told. The game's one is SandboxServices::Store().
class SandboxStore final : public engine::PurchaseService, public engine::StoreController {
 public:
  enum class Answer { Dialog, Complete, Cancel, Fail, Never };
  enum class InitializeAnswer { Succeed, Fail, Never };
  // The moments a test may stop the process at: a completed purchase has been written to the
  // store's file and its listener has not heard yet; the listener asked to consume a purchase and
  // the file has not forgotten it yet.
  enum class FaultPoint { PurchaseRecorded, BeforeConsuming };

  static constexpr const char* FileName = "sandbox-store.json";
  // What the player reads when the file of kept purchases was damaged, for NoticeSeconds.
  static constexpr float NoticeSeconds = 10;
  static constexpr const char16_t* UnreadableMessage =
      u"فهرست خریدهای فروشگاه آسیب دیده بود و شاید همه خریدها خوانده نشده باشند. نسخه‌ای از آن در پوشه بازی نگه داشته شد.";

  SandboxStore() = default;
  SandboxStore(const SandboxStore&) = delete;
  SandboxStore& operator=(const SandboxStore&) = delete;

  // Answers on the next frame.
  void Initialize(engine::StoreListener& listener, std::vector<engine::ProductDefinition> products) override;
  void Disconnect(const engine::StoreListener& listener) override;

  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const engine::PurchaseReceipt& receipt) override;

  // Scripting, for tests and tools.
  void SetPurchaseAnswer(Answer answer) { answer_ = answer; }
  void SetInitializeAnswer(InitializeAnswer answer) { initializeAnswer_ = answer; }
  // Runs at each FaultPoint (a test may end the process there).
  void SetFaultHook(std::function<void(FaultPoint)> hook) { faultHook_ = std::move(hook); }
  // Records a completed purchase and delivers it now, as the store does with one finished outside
  // the game.
  void DeliverCompletedPurchase(const std::string& productId);
  const std::vector<engine::ProductDefinition>& Products() const { return products_; }
  const std::vector<std::string>& Consumed() const { return consumed_; }  // product ids, oldest first
  const std::vector<engine::PurchaseReceipt>& Pending();
  bool IsPurchasing() const { return inFlight_.has_value(); }
  engine::SceneObject* Dialog() const { return dialog_.Get(); }
  // The notice of a damaged file, shown once the listener is connected.
  engine::SceneObject* Notice() const { return notice_.Get(); }
  engine::Button* DialogButton(bool buy) const;
  // Forgets everything in memory: products, the listener and the scripted answers. The file stays;
  // the next use reads it again (from the data folder of that moment).
  void Reset();

 private:
  // Runs action on the next frame, unless the store has been reconnected or reset by then.
  void NextFrameIfConnected(std::function<void()> action);
  void Finish(const std::string& productId, Answer answer);
  void Fail(const std::string& productId, engine::PurchaseFailureReason reason);
  void Deliver(const engine::PurchaseReceipt& receipt);
  void ShowDialog(const std::string& productId);
  void CloseDialog();
  const engine::ProductDefinition* FindProduct(const std::string& productId) const;
  void Fault(FaultPoint point) const;

  // The pending purchases of the file in the current data folder, read on first use.
  std::vector<engine::PurchaseReceipt>& PendingFromFile();
  void KeepDamagedFile(const std::filesystem::path& path, const std::string& text, const std::string& problem);
  void ShowUnreadableNotice();
  void WritePending();
  std::filesystem::path FilePath() const;

  engine::StoreListener* listener_ = nullptr;
  bool ready_ = false;
  uint64_t connection_ = 0;  // counts Initialize/Disconnect/Reset, so late answers to an old listener are dropped
  std::vector<engine::ProductDefinition> products_;
  std::optional<std::vector<engine::PurchaseReceipt>> pending_;
  std::filesystem::path pendingFile_;
  std::vector<std::string> consumed_;
  std::optional<std::string> inFlight_;
  bool inFlightUnanswered_ = false;  // scripted never to answer
  Answer answer_ = Answer::Dialog;
  InitializeAnswer initializeAnswer_ = InitializeAnswer::Succeed;
  std::function<void(FaultPoint)> faultHook_;
  engine::WeakRef<engine::SceneObject> dialog_;
  engine::WeakRef<engine::SceneObject> notice_;
  bool unreadableFile_ = false;  // the file was damaged and the player is not told yet
};

}  // namespace TavroWordGame

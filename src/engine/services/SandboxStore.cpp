/*
 * Runs a purchase store inside the process and gives purchase failure reasons their names. A
 * purchase waits in inFlight_ while it is being answered, moves to pending_ once completed and to
 * consumed_ once confirmed. Initialize has to have succeeded before a purchase is accepted; until
 * then it is refused. Scripted answers and refusals go through NextFrameIfConnected and the
 * dialog's buttons check the same connection_ number, so Initialize, Disconnect and Reset cut off
 * whatever was still on its way.
 */
#include "engine/services/SandboxStore.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

constexpr Vector2 kCanvasSize{1080, 1920};

SceneObject* MakeRect(const char* name, SceneObject* parent, Vector2 position, Vector2 size) {
  SceneObject* object = SceneObject::Create(name, parent);
  Transform& t = object->GetTransform();
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
  return object;
}

TextLabel* AddText(SceneObject* object, std::u16string text, float fontSize, Color color) {
  auto* label = object->AddComponent<TextLabel>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

// x is the offset within the parent; at -190 and 190 two buttons 340 wide leave a gap of 40
// between them.
Button* MakeButton(const char* name, SceneObject* parent, float x, const char16_t* caption, Color color) {
  SceneObject* object = MakeRect(name, parent, {x, -170}, {340, 120});
  object->AddComponent<Image>()->color = color;
  auto* button = object->AddComponent<Button>();
  SceneObject* label = MakeRect("Label", object, {0, 0}, {340, 120});
  AddText(label, caption, 48, Color::White());
  return button;
}

}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      break;
  }
  // Unknown and values outside the enumeration end here.
  return "Unknown";
}

SandboxStore& SandboxStore::Instance() {
  static SandboxStore store;
  return store;
}

// The connection number is taken at the time of the call and compared a frame later. An action
// queued at connection 3 is dropped if Disconnect has made it 4 by then. An action that does run
// finds listener_ set and need not test it first.
void SandboxStore::NextFrameIfConnected(std::function<void()> action) {
  // The lambda captures nothing and gets its values as parameters, because a coroutine copies its
  // parameters into its own frame, while captures would die with the temporary lambda at the end
  // of this statement.
  RoutineScheduler::Current().Start(
      [](SandboxStore* store, uint64_t connection, std::function<void()> run) -> Routine {
        co_await NextFrame{};
        if (store->connection_ == connection && store->listener_) run();
      }(this, connection_, std::move(action)),
      nullptr);
}

// Starts over for a new listener: an open dialog closes and a purchase in flight ends without an
// answer, but pending_ is kept for delivery. The connection is counted up before the answer is
// queued, so that the answer carries the new number.
void SandboxStore::Initialize(StoreListener& listener, std::vector<std::string> consumableIds) {
  CloseDialog();
  listener_ = &listener;
  ready_ = false;
  inFlight_.reset();
  ++connection_;
  products_ = std::move(consumableIds);
  // With no answer ready_ stays false, and purchases are refused as PurchasingUnavailable.
  if (initializeAnswer_ == InitializeAnswer::Never) return;
  NextFrameIfConnected([this] {
    // An empty product list fails even when success is scripted, and its reason wins over a
    // scripted failure.
    if (initializeAnswer_ == InitializeAnswer::Fail || products_.empty()) {
      listener_->OnInitializeFailed(products_.empty() ? InitializationFailureReason::NoProductsAvailable
                                                      : InitializationFailureReason::PurchasingUnavailable);
      return;
    }
    // Set before the listener hears of it, so a purchase it starts inside OnInitialized is not
    // refused.
    ready_ = true;
    const uint64_t connection = connection_;
    listener_->OnInitialized(*this);
    // Purchases finished but never confirmed, in an earlier session, come again.
    const auto unconfirmed = pending_;
    // Delivery puts each identifier back into pending_, so the list is emptied first and walked
    // from a copy; otherwise one pending "a" would become two.
    pending_.clear();
    for (const auto& id : unconfirmed)
      if (connection_ == connection) DeliverCompletedPurchase(id);
  });
}

// A call from a listener that has already been replaced does nothing, so its late departure cannot
// cut off its successor.
void SandboxStore::Disconnect(const StoreListener& listener) {
  if (listener_ != &listener) return;
  CloseDialog();
  listener_ = nullptr;
  ready_ = false;
  inFlight_.reset();
  ++connection_;
}

bool SandboxStore::IsRegistered(const std::string& productId) const {
  return std::find(products_.begin(), products_.end(), productId) != products_.end();
}

// A refusal is reported on the next frame and leaves a purchase already in flight untouched. The
// checks run in order: a store that is not ready reports that first, even for an unknown product.
void SandboxStore::InitiatePurchase(const std::string& productId) {
  if (!listener_) {
    Log::Warning("sandbox store: a purchase of \"" + productId + "\" with no listener is ignored");
    return;
  }
  // A dialog closed by something else (a scene load) has ended its purchase.
  if (inFlight_ && answer_ == Answer::Dialog && !dialog_) inFlight_.reset();
  std::optional<PurchaseFailureReason> refusal;
  if (!ready_)
    refusal = PurchaseFailureReason::PurchasingUnavailable;
  else if (inFlight_)
    refusal = PurchaseFailureReason::ExistingPurchasePending;
  else if (!IsRegistered(productId))
    refusal = PurchaseFailureReason::ProductUnavailable;
  if (refusal) {
    NextFrameIfConnected([this, productId, reason = *refusal] { listener_->OnPurchaseFailed(productId, reason); });
    return;
  }
  inFlight_ = productId;
  switch (answer_) {
    case Answer::Dialog:
      ShowDialog(productId);
      return;
    // inFlight_ stays set, so later purchases are refused as ExistingPurchasePending until the
    // store is reconnected or reset, or the answer is switched to Dialog.
    case Answer::Never:
      return;
    case Answer::Complete:
    case Answer::Cancel:
    case Answer::Fail:
      // The answer is copied now; scripting another one before the next frame does not change this
      // purchase.
      NextFrameIfConnected([this, productId, answer = answer_] { Finish(productId, answer); });
  }
}

// inFlight_ is cleared before the listener is told, so it can start its next purchase from inside
// the callback.
void SandboxStore::Finish(const std::string& productId, Answer answer) {
  inFlight_.reset();
  if (answer == Answer::Complete)
    DeliverCompletedPurchase(productId);
  else
    Fail(productId,
         answer == Answer::Cancel ? PurchaseFailureReason::UserCancelled : PurchaseFailureReason::PaymentDeclined);
}

void SandboxStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
  if (listener_) listener_->OnPurchaseFailed(productId, reason);
}

// The purchase is recorded as pending before the listener sees it, so the listener can also
// confirm it from inside ProcessPurchase.
void SandboxStore::DeliverCompletedPurchase(const std::string& productId) {
  pending_.push_back(productId);
  if (!listener_ || !ready_) return;  // kept until the next initialisation
  if (listener_->ProcessPurchase(productId) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(productId);
}

// Removes one entry only: with "a" pending twice, one confirmation leaves the other. An identifier
// that is not pending is ignored.
void SandboxStore::ConfirmPendingPurchase(const std::string& productId) {
  const auto it = std::find(pending_.begin(), pending_.end(), productId);
  if (it == pending_.end()) return;
  pending_.erase(it);
  consumed_.push_back(productId);
}

void SandboxStore::ShowDialog(const std::string& productId) {
  CloseDialog();
  // A root of its own, made last, is drawn over everything and takes every press.
  SceneObject* root = SceneObject::Create("SandboxStoreDialog");
  Transform& t = root->GetTransform();
  t.SetAnchorMin({0, 0});
  t.SetAnchorMax({0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta(kCanvasSize);
  root->AddComponent<Image>()->color = {0, 0, 0, 0.6f};

  SceneObject* panel = MakeRect("Panel", root, {0, 0}, {860, 560});
  panel->AddComponent<Image>()->color = {0.96f, 0.96f, 0.96f, 1};
  SceneObject* message = MakeRect("Message", panel, {0, 90}, {780, 300});
  AddText(message, u"Sandbox store\n\nBuy \"" + Utf8ToUtf16(productId) + u"\"?", 44, {0.1f, 0.1f, 0.1f, 1});

  const uint64_t connection = connection_;
  auto answerWith = [this, connection, productId](Answer answer) {
    return [this, connection, productId, answer] {
      // A press on a dialog from an earlier connection does nothing.
      if (connection_ != connection) return;
      // Closed before Finish, because the listener may start another purchase there, whose new
      // dialog must stay open.
      CloseDialog();
      Finish(productId, answer);
    };
  };
  MakeButton("Buy", panel, -190, u"Buy", {0.18f, 0.6f, 0.3f, 1})->onClick.AddListener(answerWith(Answer::Complete));
  MakeButton("Cancel", panel, 190, u"Cancel", {0.55f, 0.55f, 0.55f, 1})
      ->onClick.AddListener(answerWith(Answer::Cancel));
  dialog_ = root;
}

// The paths repeat the object names given in ShowDialog and must change with them. Null when no
// dialog is open.
Button* SandboxStore::DialogButton(bool buy) const {
  SceneObject* dialog = dialog_.Get();
  SceneObject* button = dialog ? dialog->Find(buy ? "Panel/Buy" : "Panel/Cancel") : nullptr;
  return button ? button->GetComponent<Button>() : nullptr;
}

// The reference is weak: a dialog already destroyed elsewhere reads as null, and only the
// reference is cleared.
void SandboxStore::CloseDialog() {
  if (SceneObject* dialog = dialog_.Get()) SceneObject::Destroy(dialog);
  dialog_ = nullptr;
}

void SandboxStore::Reset() {
  CloseDialog();
  listener_ = nullptr;
  ready_ = false;
  // Counted up rather than set to zero, so that it cannot match the number an action still waiting
  // holds.
  ++connection_;
  products_.clear();
  pending_.clear();
  consumed_.clear();
  inFlight_.reset();
  answer_ = Answer::Dialog;
  initializeAnswer_ = InitializeAnswer::Succeed;
}

}  // namespace engine

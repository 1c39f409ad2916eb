#pragma once
#include <string>
#include <vector>

namespace engine {

// The narrow interface of an in-app purchase service for consumable products. Every answer comes
// later, on the main thread, through the listener.

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

// The reason as its name, e.g. "UserCancelled".
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// What the listener did with a completed purchase: consumed it, or keeps it pending until it
// confirms it (a pending purchase is delivered again at the next initialisation).
enum class PurchaseProcessingResult { Complete, Pending };

// A completed purchase as the store keeps it until it is consumed. The transaction identifier is
// the store's own and never repeats, so a purchase delivered twice can be told from a second one.
struct PurchaseReceipt {
  std::string productId;
  std::string transactionId;
  bool operator==(const PurchaseReceipt&) const = default;
};

// A product to register: its identifier, and the title and price text the store's own screens show.
struct ProductDefinition {
  std::string id;
  std::u16string title;
  std::u16string price;
};

class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Consumes the purchase: the store forgets it and never delivers it again.
  virtual void ConfirmPendingPurchase(const PurchaseReceipt& receipt) = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // A completed purchase: a new one, or one delivered again because it was never consumed.
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseReceipt& receipt) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

// The service itself, as the game reaches it (engine::Provider<PurchaseService>): a real store or a
// stand-in registers how to find it, so the purchase manager names neither.
class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // Answers later: OnInitialized (then every purchase still pending is delivered again) or
  // OnInitializeFailed.
  virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
  // The listener goes away: nothing more is delivered to it.
  virtual void Disconnect(const StoreListener& listener) = 0;
};

}  // namespace engine

#pragma once
#include <string>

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

class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const std::string& productId) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

}  // namespace engine

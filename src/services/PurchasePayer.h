#pragma once
#include <string>

namespace TavroWordGame {

// Who pays a bought coin pack. The purchase manager knows product identifiers only; the player
// database's store record knows what each pack gives, implements this and says where it is found
// (engine::Provider<PurchasePayer>). A purchase is consumed at the store only after Pay returned
// true, and Pay stores the coins together with the mark that this transaction is paid, so a
// purchase delivered again (the game was stopped before it was consumed) is never paid twice.
class PurchasePayer {
 public:
  virtual ~PurchasePayer() = default;
  // The coins of the pack sold as productId, with the paid mark of transactionId; a transaction
  // marked paid before is not paid again. True once both are durable, in the store's file and in
  // its last good copy. False (logged) when no pack is sold under productId or the payment is not
  // durable yet (a store that cannot be written, or lives in memory): the purchase stays with the
  // store, which delivers it again at the next start.
  virtual bool Pay(const std::string& productId, const std::string& transactionId) = 0;
  // Marks are kept for good: a store that failed to forget a consumed purchase may bring it again.
  virtual bool IsPaid(const std::string& transactionId) const = 0;
};

}  // namespace TavroWordGame

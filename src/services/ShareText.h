#pragma once
#include <string>

namespace TavroWordGame {

// The text that goes with a shared screenshot, which is also the address of the game's page in the
// store. The player database's share record implements it, and the database says where it is found
// (engine::Provider<const ShareText>); it is read at the moment of sharing.
class ShareText {
 public:
  virtual ~ShareText() = default;
  virtual std::u16string ShareBody() const = 0;
};

}  // namespace TavroWordGame

#pragma once

namespace TavroWordGame {

// A record of the player database that takes part in its start: Init once, then Load from the
// preference store. Save writes every key of the record.
class IDBItem {
 public:
  virtual ~IDBItem() = default;
  virtual void Init() = 0;
  virtual void Save() = 0;
  virtual void Load() = 0;
};

}  // namespace TavroWordGame

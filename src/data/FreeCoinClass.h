#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/IDBItem.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Fields.h"

namespace TavroWordGame {

// One-time offers of free coins (follow a page, join a channel); each remembers whether it paid.
class FreeCoinClass : public IDBItem {
 public:
  static constexpr std::string_view KEY = "FreeCoin_";

  class ItemClass : public IDBItem {
   public:
    std::string name;  // the offer's identity: its key is "FreeCoin_" + name
    engine::Sprite icon;
    int32_t reward = 0;
    std::u16string msg;  // in display form, as the label shows it
    bool gived = false;
    std::string openLink;

    std::string Key() const { return std::string(KEY) + name; }

    void Author(engine::Fields& f);

    void Init() override {}
    // gived is true only when the key holds 1.
    void Load() override;
    // Writes the paid flag, 1 or 0.
    void Save() override;
  };

  std::vector<ItemClass> Items;

  void Author(engine::Fields& f) { f("Items", Items); }

  void Init() override {}
  void Load() override;
  void Save() override;
};

}  // namespace TavroWordGame

#pragma once
#include "data/IDBItem.h"
#include "engine/core/Fields.h"

namespace TavroWordGame {

// A place kept for achievements: it holds nothing yet and stays out of the database's start.
class AchivementsClass : public IDBItem {
 public:
  void Author(engine::Fields&) {}
  void Init() override {}
  void Save() override {}
  void Load() override {}
};

}  // namespace TavroWordGame

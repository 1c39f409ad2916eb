#pragma once
#include <string>
#include <vector>

#include "content/ExtraWordDatabase.h"
#include "content/SeasonGameClass.h"

namespace TavroWordGame {

// Writes content in the form ContentLoader reads. seasons.json keeps one level a line so that a
// change to the content shows as a readable diff.
class ContentWriter {
 public:
  static std::string SeasonsToJson(const std::vector<SeasonGameClass>& seasons);
  static std::string PackToText(const ExtraWordDatabase::PackWordClass& pack);
};

}  // namespace TavroWordGame

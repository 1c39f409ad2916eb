/*
 * Joins file, entry and message with colons, leaving out an empty entry.
 */
#include "content/ContentError.h"

namespace TavroWordGame {

std::string ContentError::Describe() const {
  std::string text = file;
  if (!entry.empty()) text += ": " + entry;
  return text + ": " + message;
}

}  // namespace TavroWordGame

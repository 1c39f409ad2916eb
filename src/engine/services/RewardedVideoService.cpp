/*
 * Turns an ad's result into its name; a value outside the enumeration also reads "Failed".
 */
#include "engine/services/RewardedVideoService.h"

namespace engine {

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      return "Finished";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Failed:
      break;
  }
  return "Failed";
}

}  // namespace engine

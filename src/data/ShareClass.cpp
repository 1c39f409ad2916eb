/*
 * Forwards the share request to the platform's native screenshot-sharing helper.
 */
#include "data/ShareClass.h"

#include "services/AndroidNativeHelper.h"

namespace TavroWordGame {

void ShareClass::Call() const { ZintarEngine::AndroidNativeHelper::ShareScreenShotNS({}); }

}  // namespace TavroWordGame

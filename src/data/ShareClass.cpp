#include "data/ShareClass.h"

#include "screens/AndroidNativeHelper.h"

namespace TavroWordGame {

void ShareClass::Call() const { ZintarEngine::AndroidNativeHelper::ShareScreenShotNS({}); }

}  // namespace TavroWordGame

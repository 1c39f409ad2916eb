#pragma once
#include "toolkit/SceneBehaviourHelper.h"

namespace TavroWordGame {

// Base of a scene component that stands in the scene and is only ever found there, never made: the
// general helpers' scene singleton (Instance() is the one made last, or else the first in the scene).
template <class T>
using SceneBehaviourSingleton = ZintarEngine::SceneBehaviourHelper::SceneBehaviourSingleton<T>;

}  // namespace TavroWordGame

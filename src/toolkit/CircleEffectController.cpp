/*
 * Awake caches the image and transform and starts the first run; Update then moves, retargets and
 * fades the bubble, and calls StartBubble again when the alpha is used up. The position and color
 * fields are the master copies, written out every frame, so a change made directly on the
 * transform or image does not last.
 */
#include "toolkit/CircleEffectController.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace Kivra::UI::Effect {

TAVRO_COMPONENT(CircleEffectController);

void CircleEffectController::Author(Fields& f) {
  f("XSpawnRange", XSpawnRange)("YPoints", YPoints)("moveSpeedRange", moveSpeedRange);
  f("changeXMoveRate", changeXMoveRate)("alphaSpeedRange", alphaSpeedRange);
}

void CircleEffectController::Awake() {
  img = GetComponent<Image>();
  tr = &GetTransform();
  if (!img) {
    Log::Warning("bubble \"" + GameObject().PathName() + "\" has no image and does nothing");
    return;
  }
  // Decoration must never catch a press meant for the buttons around it.
  img->raycastTarget = false;
  // Read once to keep the image's own red, green and blue; StartBubble resets only the alpha.
  color = img->GetColor();
  StartBubble();
}

void CircleEffectController::StartBubble() {
  position = {Random::Range(XSpawnRange.x, XSpawnRange.y), YPoints.x};
  tr->SetLocalPosition({position.x, position.y, 0});
  moveSpeed = Random::Range(moveSpeedRange.x, moveSpeedRange.y);
  targetX = Random::Range(XSpawnRange.x, XSpawnRange.y);
  changeXMoveLastTime = Time::GameTime();
  color.a = 1;
  img->SetColor(color);
  alphaSpeed = Random::Range(alphaSpeedRange.x, alphaSpeedRange.y);
}

void CircleEffectController::Update() {
  if (!img) return;
  const float u = Time::UnscaledDeltaTime();
  // Each step covers a share of the remaining distance, so the bubble slows as it nears its
  // target: speed 5 and a 0.02 s frame close a tenth of the gap.
  position.x = Mathf::Lerp(position.x, targetX, moveSpeed * u);
  position.y = Mathf::Lerp(position.y, YPoints.y, moveSpeed * u);
  tr->SetLocalPosition({position.x, position.y, 0});
  if (Time::GameTime() > changeXMoveLastTime + changeXMoveRate) {
    changeXMoveLastTime = Time::GameTime();
    targetX = Random::Range(XSpawnRange.x, XSpawnRange.y);
  }
  color.a -= alphaSpeed * u;
  img->SetColor(color);
  if (color.a <= 0) StartBubble();
}

}  // namespace Kivra::UI::Effect

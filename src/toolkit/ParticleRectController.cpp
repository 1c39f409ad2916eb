#include "toolkit/ParticleRectController.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

using namespace engine;

TAVRO_COMPONENT(ParticleRectController);

namespace {

// A random element of a list that is not empty.
template <class T>
const T& RandomElement(const std::vector<T>& list) {
  return list[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(list.size())))];
}

}  // namespace

void ParticleRectController::Author(Fields& f) {
  f("moveSpeed", moveSpeed)("alphaSpeed", alphaSpeed)("scale", scale);
  f("sprites", sprites)("colors", colors)("infiniteMove", infiniteMove);
}

void ParticleRectController::Awake() {
  rectSize = GetTransform().Size();
  SceneObject& self = GameObject();
  items.reserve(self.ChildCount());
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    SceneObject* child = self.Child(i);
    auto* image = child->GetComponent<Image>();
    if (!image) {
      Log::Warning("particle \"" + child->PathName() + "\" has no image and stays still");
      continue;
    }
    // Decoration must never catch a press meant for the buttons around it.
    image->raycastTarget = false;
    items.push_back({image, &child->GetTransform(), 0, 0, {}});
    Spawn(items.back(), false);
  }
}

void ParticleRectController::Spawn(ItemClass& item, bool respawn) {
  item.tr->SetLocalPosition({0, 0, 0});
  const float s = Random::Range(scale.x, scale.y);
  item.tr->SetLocalScale({s, s, 0});
  if (respawn) item.img->SetColor(item.img->GetColor().WithAlpha(1));
  if (!sprites.empty()) item.img->sprite = RandomElement(sprites);
  if (!colors.empty()) item.img->SetColor(RandomElement(colors));
  item.moveSpeed = Random::Range(moveSpeed.x, moveSpeed.y);
  item.alphaSpeed = Random::Range(alphaSpeed.x, alphaSpeed.y);
  item.target = RandomTarget(respawn);
}

Vector3 ParticleRectController::RandomTarget(bool respawn) const {
  const float halfWidth = rectSize.x / 2, halfHeight = rectSize.y / 2;
  const float x = Random::Range(-halfWidth, halfWidth);
  // A drifting particle heads for the top or the bottom edge, so it crosses the whole half of the
  // rectangle while it fades instead of stopping at some point inside.
  if (infiniteMove && respawn) return {x, Random::Value() > 0.5f ? -halfHeight : halfHeight, 0};
  return {x, Random::Range(-halfHeight, halfHeight), 0};
}

void ParticleRectController::Update() {
  const float dt = Time::DeltaTime();
  for (ItemClass& item : items) {
    colorTemp = item.img->GetColor();
    colorTemp.a = Mathf::Lerp(colorTemp.a, 0.0f, item.alphaSpeed * dt);
    item.img->SetColor(colorTemp);
    item.tr->SetLocalPosition(Mathf::MoveTowards(item.tr->LocalPosition(), item.target, item.moveSpeed * dt));
    if (colorTemp.a < AlphaMin) Spawn(item, true);
  }
}

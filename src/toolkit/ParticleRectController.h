#pragma once
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

// Sparkles over a background: every child image of the rectangle starts at its centre, drifts toward
// a random point of the rectangle while it fades, and comes back at the centre with new random looks
// once it has faded. It runs by itself every frame; the particles never take the pointer.
class ParticleRectController : public engine::Component {
 public:
  static constexpr float AlphaMin = 0.01f;

  struct ItemClass {
    engine::Image* img = nullptr;
    engine::Transform* tr = nullptr;
    float alphaSpeed = 0;
    float moveSpeed = 0;
    engine::Vector3 target;
  };

  void Author(engine::Fields& f) override;

  engine::Vector2 moveSpeed{10, 20};
  engine::Vector2 alphaSpeed{0.5f, 1};
  engine::Vector2 scale{1, 2};
  std::vector<engine::Sprite> sprites;
  std::vector<engine::Color> colors;
  bool infiniteMove = false;

  const std::vector<ItemClass>& Items() const { return items; }
  engine::Vector2 RectSize() const { return rectSize; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Spawn(ItemClass& item, bool respawn);
  engine::Vector3 RandomTarget(bool respawn) const;

  std::vector<ItemClass> items;
  engine::Vector2 rectSize;
  engine::Color colorTemp;
};

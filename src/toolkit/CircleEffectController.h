#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Kivra::UI::Effect {

// One rising bubble on a background: it starts at a random x on the bottom line, rises toward the
// top line while it wanders sideways, fades out and starts again. It moves and fades on unscaled
// time, so it goes on while the game is paused; its sideways turns follow the game clock.
class CircleEffectController : public engine::Component {
 public:
  void Author(engine::Fields& f) override;

  engine::Vector2 XSpawnRange{-100, 100};
  engine::Vector2 YPoints{-50, 50};
  engine::Vector2 moveSpeedRange{5, 10};
  float changeXMoveRate = 0.4f;
  engine::Vector2 alphaSpeedRange{0.1f, 0.3f};

  engine::Vector2 Position() const { return position; }
  float Alpha() const { return color.a; }
  float AlphaSpeed() const { return alphaSpeed; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void StartBubble();

  engine::Image* img = nullptr;
  engine::Transform* tr = nullptr;
  float changeXMoveLastTime = 0;
  float alphaSpeed = 0;
  float moveSpeed = 0;
  float targetX = 0;
  engine::Vector2 position;
  engine::Color color;
};

}  // namespace Kivra::UI::Effect

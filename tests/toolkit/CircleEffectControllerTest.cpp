/*
 * Steps a headless engine by hand at 1/60 s a frame to check how a bubble rises, fades and
 * restarts, and what still moves while the time scale is zero. Both tests get their bubble from
 * the fixture, then read its local position and alpha back between frames. The first runs a
 * simulated minute and takes a rise in alpha as the sign of a restart; the second compares
 * successive sideways moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"
#include "toolkit/CircleEffectController.h"

using namespace engine;
using Kivra::UI::Effect::CircleEffectController;

namespace {

class CircleEffect : public FreshProcessTest {
 protected:
  // The engine member is already built here, so its construction cannot use up numbers from this
  // seed.
  void SetUp() override { Random::Seed(11); }

  CircleEffectController* Make() {
    SceneObject* object = SceneObject::Create("Bubble");
    object->AddComponent<Image>()->color = {0.5f, 0.8f, 1, 0.4f};
    auto owned = std::make_unique<CircleEffectController>();
    CircleEffectController* bubble = owned.get();
    bubble->XSpawnRange = {-300, 300};
    bubble->YPoints = {-800, 800};
    bubble->moveSpeedRange = {0.2f, 0.4f};
    // The ranges are set before creation runs, because the first test expects the bubble on its
    // bottom line before any frame is stepped.
    object->AttachDeferred(std::move(owned));
    object->RunCreation(*bubble);
    return bubble;
  }
  static Vector3 Local(const CircleEffectController& bubble) { return bubble.GetTransform().LocalPosition(); }

  TestEngine test{1.0f / 60.0f};
};

}  // namespace

TEST_F(CircleEffect, ABubbleRisesFadesAndRestartsOnTheBottomLine) {
  CircleEffectController* bubble = Make();
  EXPECT_EQ(Local(*bubble).y, -800.0f);
  EXPECT_EQ(bubble->Alpha(), 1.0f);
  EXPECT_EQ(bubble->GetComponent<Image>()->GetColor(), (Color{0.5f, 0.8f, 1, 1})) << "its own colour, fully opaque";
  EXPECT_FALSE(bubble->GetComponent<Image>()->raycastTarget);

  int restarts = 0;
  float lastY = Local(*bubble).y, lastAlpha = bubble->Alpha();
  double bornAt = 0;
  // 3600 frames make 60 s, so lives of at most about 10 s give the six restarts expected below.
  for (int frame = 1; frame <= 60 * 60; ++frame) {
    test.Step();
    const Vector3 p = Local(*bubble);
    ASSERT_GE(p.x, -300.0f);
    ASSERT_LE(p.x, 300.0f);
    ASSERT_GE(p.y, -800.0f);
    ASSERT_LT(p.y, 800.0f) << "it never passes the top line";
    if (bubble->Alpha() > lastAlpha) {
      ++restarts;
      EXPECT_EQ(p.y, -800.0f) << "restarted on the bottom line, below the top one";
      const double lived = frame / 60.0 - bornAt;
      // The slack of 0.05 s is three frames, since a restart is only seen on a frame boundary.
      EXPECT_GE(lived, 1 / 0.3 - 0.05) << "a bubble lives between about 3.3 and 10 seconds";
      EXPECT_LE(lived, 1 / 0.1 + 0.05);
      bornAt = frame / 60.0;
    } else {
      EXPECT_GE(p.y, lastY) << "it only rises between restarts";
    }
    lastY = p.y;
    lastAlpha = bubble->Alpha();
  }
  EXPECT_GE(restarts, 6);
}

TEST_F(CircleEffect, WhileTheGameIsPausedItRisesAndFadesButDoesNotTurn) {
  CircleEffectController* bubble = Make();
  Time::SetTimeScale(0);
  test.Step();
  const float x0 = Local(*bubble).x, y0 = Local(*bubble).y, a0 = bubble->Alpha();
  test.Step(59);
  EXPECT_GT(Local(*bubble).y, y0);
  EXPECT_LT(bubble->Alpha(), a0);
  // With no new sideways target the x approaches one fixed value: its steps only shrink.
  std::vector<float> xs{x0};
  for (int i = 0; i < 20; ++i) {
    test.Step();
    xs.push_back(Local(*bubble).x);
  }
  // Starts at 2 because two moves need three samples; the 1e-4 allows for float rounding.
  for (size_t i = 2; i < xs.size(); ++i)
    EXPECT_LE(std::fabs(xs[i] - xs[i - 1]), std::fabs(xs[i - 1] - xs[i - 2]) + 1e-4f);
}

/*
 * Steps a particle controller over a rectangle of child images and follows each particle through
 * its life: it moves to a target, fades, and on respawn starts again from the centre with a new
 * look. Make builds the scene and starts the controller, then the tests advance the engine at 60
 * frames a second and read Items(). A respawn is recognised by a rise in alpha between two frames,
 * since fading only lowers it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "support/TestEngine.h"
#include "toolkit/ParticleRectController.h"

using namespace engine;

namespace {

class ParticleRect : public ::testing::Test {
 protected:
  // A fixed seed repeats the same random draws on each run, so checks that count respawns or wait
  // for every look to turn up cannot pass once and fail the next time.
  void SetUp() override { Random::Seed(7); }

  // A 400 x 200 rectangle with `count` child images, and the controller made once its fields are set.
  ParticleRectController* Make(int count, const std::function<void(ParticleRectController&)>& configure = {}) {
    SceneObject* rect = SceneObject::Create("Sparkles");
    rect->GetTransform().SetSizeDelta({400, 200});
    for (int i = 0; i < count; ++i)
      SceneObject::Create("P" + std::to_string(i), rect)->AddComponent<Image>()->color = {1, 1, 1, 1};
    // The controller must not be created before configure has set its fields, so it is built
    // loose, handed to the object by AttachDeferred and started by RunCreation. The raw pointer is
    // taken first because owned is empty after the move.
    auto owned = std::make_unique<ParticleRectController>();
    ParticleRectController* controller = owned.get();
    if (configure) configure(*controller);
    rect->AttachDeferred(std::move(owned));
    rect->RunCreation(*controller);
    return controller;
  }
  static float Alpha(const ParticleRectController::ItemClass& item) { return item.img->GetColor().a; }

  TestEngine test{1.0f / 60.0f};
};

}  // namespace

TEST_F(ParticleRect, ARectangleWithoutChildrenDoesNothing) {
  ParticleRectController* controller = Make(0);
  test.Step(30);
  EXPECT_TRUE(controller->Items().empty());
  EXPECT_EQ(controller->RectSize(), (Vector2{400, 200}));
}

TEST_F(ParticleRect, AtAFadeRateOfTwoAParticleRespawnsAfter136Frames) {
  ParticleRectController* controller = Make(1, [](ParticleRectController& c) {
    // Both ends of the range are equal, which leaves the random draw a single possible value and
    // makes the frame count exact.
    c.alphaSpeed = {2, 2};
    c.moveSpeed = {0, 0};
  });
  // This reference is held across all the steps below, so the test relies on the controller
  // keeping its item list in place.
  const auto& item = controller->Items().at(0);
  test.Step();
  EXPECT_NEAR(Alpha(item), 1.0f - 2.0f / 60.0f, 1e-5f) << "a 30th of the alpha goes each frame";
  // Each frame keeps 29/30 of the alpha. After 135 frames about 0.0103 is left; frame 136 would
  // leave about 0.0099, and that is the frame that respawns.
  test.Step(134);
  EXPECT_GT(Alpha(item), ParticleRectController::AlphaMin) << "135 frames";
  EXPECT_LT(Alpha(item), 0.011f);
  test.Step();
  EXPECT_EQ(Alpha(item), 1.0f) << "respawned, fully opaque, at frame 136 (about 2.3 s)";
}

TEST_F(ParticleRect, EveryParticleStaysInsideItsRectangleAndComesBackAtTheCentre) {
  for (const bool infiniteMove : {false, true}) {
    SCOPED_TRACE(infiniteMove ? "drifting" : "plain");
    ParticleRectController* controller = Make(12, [&](ParticleRectController& c) {
      c.alphaSpeed = {1.5f, 3};
      c.moveSpeed = {200, 600};
      c.infiniteMove = infiniteMove;
    });
    // Starts at 2, above any real alpha, so the first frame is not taken for a respawn.
    std::vector<float> lastAlpha(controller->Items().size(), 2.0f);
    int respawns = 0;
    for (int frame = 0; frame < 600; ++frame) {
      test.Step();
      for (size_t i = 0; i < controller->Items().size(); ++i) {
        const auto& item = controller->Items()[i];
        const Vector3 p = item.tr->LocalPosition();
        // The centre is the origin, so a 400 x 200 rectangle reaches 200 to each side and 100 up
        // and down.
        ASSERT_LE(std::fabs(p.x), 200.0f);
        ASSERT_LE(std::fabs(p.y), 100.0f);
        ASSERT_LE(std::fabs(item.target.x), 200.0f);
        ASSERT_LE(std::fabs(item.target.y), 100.0f);
        if (Alpha(item) > lastAlpha[i]) {
          ++respawns;
          // Exact equality also means that the particle does not move in the frame in which it
          // respawns.
          EXPECT_EQ(p, (Vector3{0, 0, 0})) << "a faded particle comes back at the centre";
          EXPECT_EQ(Alpha(item), 1.0f);
          if (infiniteMove) {
            EXPECT_EQ(std::fabs(item.target.y), 100.0f) << "it drifts to the top or bottom edge";
          }
        }
        lastAlpha[i] = Alpha(item);
      }
    }
    // The slowest rate, 1.5, keeps 0.975 of the alpha a frame and fades to 0.01 in about 182
    // frames. Each of the 12 particles therefore respawns at least three times in 600 frames, and
    // the faster ones push the total over 36.
    EXPECT_GT(respawns, 12 * 3);
  }
}

TEST_F(ParticleRect, AParticleThatReachedItsTargetStaysThereUntilItFades) {
  ParticleRectController* controller = Make(1, [](ParticleRectController& c) {
    c.alphaSpeed = {0.5f, 0.5f};
    // Fast enough for three frames to reach any target: the corners lie about 224 units from the
    // centre.
    c.moveSpeed = {5000, 5000};
  });
  const auto& item = controller->Items().at(0);
  const Vector3 target = item.target;
  test.Step(3);
  EXPECT_EQ(item.tr->LocalPosition(), target);
  // At a fade rate of 0.5 about 0.42 of the alpha is left after these 103 frames, so no respawn
  // can move the particle away.
  test.Step(100);
  EXPECT_EQ(item.tr->LocalPosition(), target);
  EXPECT_GT(Alpha(item), ParticleRectController::AlphaMin);
}

TEST_F(ParticleRect, RespawnedParticlesTakeTheirLooksFromTheLists) {
  // Each tint has its own alpha, so the match below also shows where the alpha comes from. All of
  // them lie far above a faded particle's, so a respawn still shows as a rise.
  const std::vector<Color> tints{{1, 0, 0, 0.9f}, {0, 1, 0, 0.8f}, {0, 0, 1, 0.7f}};
  std::vector<Sprite> looks;
  for (int i = 0; i < 5; ++i) looks.push_back({"fx/look" + std::to_string(i)});
  ParticleRectController* controller = Make(6, [&](ParticleRectController& c) {
    c.alphaSpeed = {4, 6};
    c.colors = tints;
    c.sprites = looks;
    c.scale = {0.5f, 1.5f};
  });
  std::vector<int> tintsSeen(tints.size()), looksSeen(looks.size());
  std::vector<float> lastAlpha(controller->Items().size(), 2.0f);
  for (int frame = 0; frame < 900; ++frame) {
    test.Step();
    for (size_t i = 0; i < controller->Items().size(); ++i) {
      const auto& item = controller->Items()[i];
      if (Alpha(item) > lastAlpha[i]) {
        const auto tint = std::find(tints.begin(), tints.end(), item.img->GetColor());
        ASSERT_NE(tint, tints.end()) << "a respawned particle takes one of the tints, alpha included";
        ++tintsSeen[static_cast<size_t>(tint - tints.begin())];
        const auto look = std::find(looks.begin(), looks.end(), item.img->sprite);
        ASSERT_NE(look, looks.end());
        ++looksSeen[static_cast<size_t>(look - looks.begin())];
        const Vector3 s = item.tr->LocalScale();
        EXPECT_EQ(s.x, s.y);
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 1.5f);
      }
      lastAlpha[i] = Alpha(item);
    }
  }
  // At rates of 4 to 6 a particle lasts at most about 67 frames, which gives the six of them
  // nearly 80 draws in 900 frames. A random index that could not reach the first or last entry
  // would leave a zero here.
  for (int seen : tintsSeen) EXPECT_GT(seen, 0);
  for (int seen : looksSeen) EXPECT_GT(seen, 0);
}

TEST_F(ParticleRect, WithoutAColourListARespawnedParticleKeepsItsColourFullyOpaque) {
  ParticleRectController* controller = Make(1, [](ParticleRectController& c) { c.alphaSpeed = {5, 5}; });
  const auto& item = controller->Items().at(0);
  // Half-transparent on purpose: a respawn that merely restored this colour would show 0.5, not
  // the expected 1.
  item.img->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
  std::optional<Color> respawned;
  // The limit turns a respawn that never comes into a failed assertion instead of an endless loop.
  for (int frame = 0; frame < 200 && !respawned; ++frame) {
    const float before = Alpha(item);
    test.Step();
    if (Alpha(item) > before) respawned = item.img->GetColor();
  }
  ASSERT_TRUE(respawned);
  EXPECT_EQ(*respawned, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(ParticleRect, ParticlesNeverCatchThePointer) {
  ParticleRectController* controller = Make(3);
  // No frame has been stepped, so the flag must already be off once creation has run.
  for (const auto& item : controller->Items()) EXPECT_FALSE(item.img->raycastTarget);
}

/*
 * Checks that an Animator plays the states of a controller file on an object and its children, and
 * that AnimationController refuses malformed files. Play applies the pose of time 0 at once, and
 * later frames advance the state time and write the sampled values to transforms, canvas groups,
 * images and active flags. The fixture's engine moves 0.25 s a step, so expected values are worked
 * out from the number of steps since Play. The last tests parse and load controllers without the
 * fixture.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Room for float rounding in sampled values. Angles use a wider 1e-2.
constexpr float kTolerance = 1e-4f;

// An object with a child and a leaf below it, animated by "Animations/Probe".
class AnimatorTest : public FreshProcessTest {
 protected:
  // The position is set before any Play, since the first one takes it as the rest position that
  // the offsets are added to.
  AnimatorTest() {
    root->GetTransform().SetAnchoredPosition({10, 20});
    child->AddComponent<CanvasGroup>();
    leafImage = leaf->AddComponent<Image>();
    animator = root->AddComponent<Animator>();
    animator->controller = "Animations/Probe";
  }

  // Members are made in this order: the assets and the engine must be there before the objects
  // below are created, and on the way out they are destroyed after the fields that follow.
  ScopedAssets assets{TAVRO_TEST_FIXTURES "/frame"};
  TestEngine test{0.25f};
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* child = SceneObject::Create("Child", root);
  SceneObject* leaf = SceneObject::Create("Leaf", child);
  Image* leafImage = nullptr;
  Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, APlayedStateFollowsItsKeysFrameByFrame) {
  animator->Play("Move");
  // The pose of time 0 at once.
  EXPECT_EQ(root->GetTransform().LocalScale(), (Vector3{0, 0, 1}));
  EXPECT_FALSE(leaf->ActiveSelf());
  EXPECT_EQ(leafImage->color, (Color{1, 0, 0, 1}));

  test.Step();  // the first frame after Play: 0.25 s
  EXPECT_NEAR(root->GetTransform().LocalScale().x, 0.5f, kTolerance);
  EXPECT_NEAR(root->GetTransform().LocalScale().y, 1.0f, kTolerance);
  // The offset reaches 100 at 1 s, so a quarter of the way gives 25 and x is 35.
  EXPECT_NEAR(root->GetTransform().AnchoredPosition().x, 10 + 25, kTolerance) << "offsets add to the rest position";
  EXPECT_NEAR(root->GetTransform().AnchoredPosition().y, 20 - 12.5f, kTolerance);
  EXPECT_NEAR(child->GetTransform().LocalEulerAngles().z, 22.5f, 1e-2f);
  EXPECT_NEAR(child->GetComponent<CanvasGroup>()->alpha, 0.25f, kTolerance) << "alpha goes to the canvas group";
  EXPECT_FALSE(leaf->ActiveSelf()) << "active is held until its next key";

  test.Step();  // 0.5 s
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_NEAR(root->GetTransform().LocalScale().y, 2.0f, kTolerance);
  const Color half = leafImage->color;
  EXPECT_NEAR(half.r, 0.5f, kTolerance);
  EXPECT_NEAR(half.b, 0.5f, kTolerance);
  // Alpha runs from 1 to 128/255, about 0.502. Halfway it has lost half of the difference, which
  // leaves about 0.751.
  EXPECT_NEAR(half.a, 1 - 0.5f * (1 - 128.0f / 255.0f), kTolerance);

  test.Step(2);  // 1 s: the end, held
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(root->GetTransform().LocalScale(), (Vector3{1, 1, 3}));
  EXPECT_NEAR(root->GetTransform().AnchoredPosition().x, 110, kTolerance);
  // Steps past the end change nothing: the time stays at the duration of 1 s and the last pose is
  // held.
  test.Step(3);
  EXPECT_FLOAT_EQ(animator->StateTime(), 1);
  EXPECT_NEAR(root->GetTransform().AnchoredPosition().x, 110, kTolerance);
}

TEST_F(AnimatorTest, PlayingAgainRestartsFromTheFirstKey) {
  animator->Play("Move");
  test.Step(2);
  EXPECT_NEAR(animator->StateTime(), 0.5f, kTolerance);
  // Played while the object is displaced. If the position of this moment were taken as the new
  // rest, the offsets would pile up with each replay.
  animator->Play("Move");
  EXPECT_FLOAT_EQ(animator->StateTime(), 0);
  EXPECT_EQ(root->GetTransform().LocalScale(), (Vector3{0, 0, 1}));
  EXPECT_NEAR(root->GetTransform().AnchoredPosition().x, 10, kTolerance)
      << "the rest position is kept from the first play";
  test.Step();
  EXPECT_NEAR(animator->StateTime(), 0.25f, kTolerance);
}

TEST_F(AnimatorTest, ScaledStatesStopAtTimeScaleZeroAndUnscaledOnesGoOn) {
  Time::SetTimeScale(0);
  animator->Play("Move");
  // A second of frames passes, but scaled time stands still. The state counts as playing all the
  // same, as it has not reached its end.
  test.Step(4);
  EXPECT_FLOAT_EQ(animator->StateTime(), 0);
  EXPECT_TRUE(animator->IsPlaying());

  // The mode is read while the state runs: no new Play is needed, and the next two steps add 2 x
  // 0.25 = 0.5 s from where it stood.
  animator->updateMode = "unscaled";
  test.Step(2);
  EXPECT_NEAR(animator->StateTime(), 0.5f, kTolerance);
}

TEST_F(AnimatorTest, ALoopingStateWrapsAround) {
  animator->Play("Spin");
  // The time left over is carried into the next round, 0.5 - 0.4 = 0.1 s, so a loop does not drift
  // by restarting at 0.
  test.Step(2);  // 0.5 s into a 0.4 s loop
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_NEAR(animator->StateTime(), 0.1f, kTolerance);
  EXPECT_NEAR(root->GetTransform().LocalEulerAngles().z, 10, 1e-2f);
}

TEST_F(AnimatorTest, AnUnknownStateIsReportedOnceAndChangesNothing) {
  animator->Play("Spin");
  test.Step();
  // Capturing starts after the valid Play. The two failed ones must give one line together, so
  // that a wrong name used often does not flood the log.
  LogCapture log;
  animator->Play("Dance");
  animator->Play("Dance");
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("\"Dance\""));
  EXPECT_EQ(animator->CurrentState(), "Spin");
  // The running state is neither stopped nor restarted by the unknown name: it keeps the 0.25 s it
  // had.
  EXPECT_NEAR(animator->StateTime(), 0.25f, kTolerance);
}

TEST_F(AnimatorTest, AMissingTargetIsReportedOnceAndTheRestPlays) {
  LogCapture log;
  // Only the track whose target cannot be found is left out, and the warning is not repeated on
  // the second Play.
  animator->Play("Lost");
  animator->Play("Lost");
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_EQ(root->GetTransform().LocalScale(), Vector3::One());
}

TEST_F(AnimatorTest, ADefaultStatePlaysWheneverTheAnimatorIsEnabled) {
  SceneObject* other = SceneObject::Create("Other");
  // Inactive while it is set up, so that the animator is first enabled with its controller already
  // named and can start the default state.
  other->SetActive(false);
  auto* withDefault = other->AddComponent<Animator>();
  withDefault->controller = "Animations/ProbeDefault";
  other->SetActive(true);
  EXPECT_EQ(withDefault->CurrentState(), "Idle");
  EXPECT_EQ(other->GetTransform().LocalScale(), (Vector3{0.5f, 0.5f, 1}));
  withDefault->Play("Grow");
  test.Step(2);
  // Turning the object off and on returns it to Idle and does not resume Grow.
  other->SetActive(false);
  other->SetActive(true);
  EXPECT_EQ(withDefault->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, AGraphicWithoutACanvasGroupFadesItsOwnColour) {
  SceneObject* plain = SceneObject::Create("Plain");
  auto* image = plain->AddComponent<Image>();
  image->color = {0.2f, 0.4f, 0.6f, 1};
  auto* fader = plain->AddComponent<Animator>();
  fader->controller = "Animations/Page";  // the shipped page controller fades the content's alpha
  // Replaces the fixture's assets before Play, because the Page controller is one of the game's
  // own.
  ScopedAssets shipped{TAVRO_SOURCE_ASSETS};
  fader->Play("Hide");
  test.Step();  // 0.25 of 0.3 s
  // Alpha falls evenly from 1 to 0 in 0.3 s, so after 0.25 s about 0.167 is left.
  EXPECT_NEAR(image->color.a, 1 - 0.25f / 0.3f, kTolerance);
  EXPECT_NEAR(image->color.g, 0.4f, kTolerance) << "only the alpha changes";
}

TEST(AnimationController, MalformedFilesAreRejectedWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // The files are valid JSON with one mistake in each, and the reason must point to it. In the
  // second the key times go from 1 back to 0.5, in the third a scale is a single number, and in
  // the fourth the number 1 does not pass for true.
  const Case cases[] = {
      {R"({"states": {"S": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}}})", "unknown property \"size\""},
      {R"({"states": {"S": {"tracks": [{"property": "alpha", "keys": [[1, 1], [0.5, 0]]}]}}})", "ascending"},
      {R"({"states": {"S": {"tracks": [{"property": "scale", "keys": [[0, 1]]}]}}})", "keys[0]: expected a scale"},
      {R"({"states": {"S": {"tracks": [{"property": "active", "keys": [[0, 1]]}]}}})", "expected true or false"},
      {R"({"states": {"S": {"tracks": [{"property": "alpha", "keys": []}]}}})", "non-empty \"keys\""},
      {R"({"states": {"S": {"loop": true}}})", "looping state needs a duration"},
      {R"({"updateMode": "fast", "states": {}})", "\"updateMode\""},
      {R"({"defaultState": "Idle", "states": {}})", "default state \"Idle\""},
      {R"({"states": {"S": {"speed": 2}}})", "unknown key \"speed\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Only std::runtime_error is caught. A syntax error from the JSON library is of another type,
    // so a badly typed case cannot pass for a refusal.
    try {
      AnimationController::Parse(nlohmann::json::parse(c.json), "Test");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

TEST(AnimationController, AMissingControllerIsLoggedAndPlaysNothing) {
  TestEngine test;
  LogCapture log;
  auto* animator = SceneObject::Create("A")->AddComponent<Animator>();
  animator->controller = "Animations/NoSuchController";
  // A missing file must not throw out of Play: it is logged, and the animator stays idle.
  animator->Play("Show");
  EXPECT_TRUE(log.Contains("NoSuchController"));
  EXPECT_FALSE(animator->IsPlaying());
}

TEST(AnimationController, EveryShippedControllerLoads) {
  LogCapture log;
  int loaded = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TAVRO_SOURCE_ASSETS) / "Animations")) {
    // Load takes the path without its extension, hence the stem of the file name.
    const std::string path = "Animations/" + entry.path().stem().string();
    SCOPED_TRACE(path);
    EXPECT_NE(AnimationController::Load(path), nullptr);
    ++loaded;
  }
  // Guards against an empty folder, for which the loop would check nothing and still pass.
  EXPECT_GT(loaded, 0);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  const auto page = AnimationController::Load("Animations/Page");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->UpdateMode(), AnimatorUpdateMode::Unscaled) << "pages animate in real time";
  for (const char* state : {"Show", "Hide"}) {
    ASSERT_NE(page->FindState(state), nullptr) << state;
    EXPECT_LE(page->FindState(state)->duration, 0.65f) << "within the page's show and hide wait";
  }
}

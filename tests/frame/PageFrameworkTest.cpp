/*
 * Steps page objects frame by frame through creation, showing, hiding and page changes. The page
 * classes below wrap a real page base and count how often its hooks run, so a test can tell a wait
 * that ended from one that was cut short. The fixture points the Home and Splash places at two of
 * them and puts the earlier getters back afterwards. Show() and Hide() start their animation at
 * once, and the matching end hook runs only after enough frames have been stepped.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "frame/BackManager.h"
#include "frame/CanvasManager.h"
#include "frame/FrameAssets.h"
#include "frame/PageChanger.h"
#include "frame/SceneBehaviourMinimalUI.h"
#include "frame/SceneBehaviourUI.h"
#include "frame/UIHelper.h"
#include "support/FreshProcessTest.h"

using namespace engine;
using namespace TavroWordGame;
using Roots = CanvasManager::RootsEnum;

namespace {

// A page that counts its hooks.
template <class T, template <class> class Base>
class CountingPage : public Base<T> {
 public:
  int inits = 0, showEnds = 0, hideEnds = 0;
  Animator* Content() const { return this->animator; }

 protected:
  void Init() override {
    Base<T>::Init();
    ++inits;
  }
  void ShowEndAnimation() override {
    Base<T>::ShowEndAnimation();
    ++showEnds;
  }
  void HideEndAnimation() override {
    Base<T>::HideEndAnimation();
    ++hideEnds;
  }
};

}  // namespace

class FrameTestPage : public CountingPage<FrameTestPage, SceneBehaviourUI> {
 public:
  static constexpr const char* PageAddress = "Test/Page";
  PagesEnum Page() const override { return PagesEnum::Home; }
};
class FrameTestOtherPage : public CountingPage<FrameTestOtherPage, SceneBehaviourUI> {
 public:
  static constexpr const char* PageAddress = "Test/Other";
  PagesEnum Page() const override { return PagesEnum::Splash; }
  Roots RootType() const override { return Roots::OverlayPages; }
};
// Shares the Pages root with FrameTestPage but gives no place of its own through Page(), so the
// tests reach it directly and not through PageChanger.
class FrameTestUnderPage : public CountingPage<FrameTestUnderPage, SceneBehaviourUI> {
 public:
  static constexpr const char* PageAddress = "Test/Under";
};
class FrameTestPopUp : public CountingPage<FrameTestPopUp, SceneBehaviourMinimalUI> {
 public:
  static constexpr const char* PageAddress = "Test/PopUp";
};
// Has no PageAddress, so Instance() has nothing to make it from and throws PageError unless one is
// already in the scene.
class FrameTestNoTemplate : public SceneBehaviourUI<FrameTestNoTemplate> {};

TAVRO_COMPONENT(FrameTestPage);
TAVRO_COMPONENT(FrameTestOtherPage);
TAVRO_COMPONENT(FrameTestUnderPage);
TAVRO_COMPONENT(FrameTestPopUp);

namespace {

// Frame length in seconds. Run() divides by it and adds 0.5 before the cast, so a quotient a hair
// under a whole number is not cut down: Run(1) gives 20 steps.
constexpr float kFrame = 0.05f;

class PageFrameworkTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    // Register() hands back the getter it replaces; keeping it is what lets TearDown() undo the
    // change.
    previousHome_ = PageChanger::Register(PagesEnum::Home, [] { return FrameTestPage::Instance(); });
    previousSplash_ = PageChanger::Register(PagesEnum::Splash, [] { return FrameTestOtherPage::Instance(); });
  }
  // The game's pages come back (the page table is this file's own change).
  void TearDown() override {
    PageChanger::Register(PagesEnum::Home, previousHome_);
    PageChanger::Register(PagesEnum::Splash, previousSplash_);
  }

  // Frames of real time.
  void Run(float seconds) { test.Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Declared before the engine, so the assets are set up first and torn down last.
  FrameAssets assets;
  TestEngine test{kFrame};

 private:
  PageChanger::PageGetter previousHome_, previousSplash_;
};

// Follows the animator pointer directly, so it must not be called for a page with no animator,
// such as the hand-made one in the bare page test.
template <class Page>
SceneObject& Content(Page* page) {
  return page->Content()->GameObject();
}

}  // namespace

TEST_F(PageFrameworkTest, APageIsMadeOnceFromItsTemplateAndPlacedOnItsRoot) {
  FrameTestPage* page = FrameTestPage::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(FrameTestPage::Instance(), page);
  EXPECT_EQ(page->inits, 1);
  Transform* root = CanvasManager::Instance()->GetRoot(Roots::Pages);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(page->GameObject().Parent(), &root->Owner());
  const Transform& t = page->GetTransform();
  EXPECT_EQ(t.AnchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(t.AnchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(t.SizeDelta(), (Vector2{0, 0}));
  EXPECT_EQ(t.LocalScale(), Vector3::One());
  EXPECT_EQ(t.WorldCorners(), root->WorldCorners()) << "the page covers its root";
  EXPECT_FALSE(page->show());
  EXPECT_FALSE(Content(page).ActiveSelf());

  FrameTestOtherPage* splash = FrameTestOtherPage::Instance();
  EXPECT_EQ(splash->GameObject().Parent(), &CanvasManager::Instance()->overlayPopUpsRoot->Owner());
  int canvases = 0;
  // Adds 1 for each root object that carries a CanvasManager; two pages on different roots must
  // still share one canvas.
  for (size_t i = 0; i < test.Engine().GetScene().RootCount(); ++i)
    canvases += test.Engine().GetScene().Root(i)->GetComponent<CanvasManager>() != nullptr;
  EXPECT_EQ(canvases, 1);
}

TEST_F(PageFrameworkTest, APageAlreadyInTheSceneIsUsedAsItIs) {
  auto* mine = SceneObject::Create("Mine")->AddComponent<FrameTestPage>();
  EXPECT_EQ(FrameTestPage::Instance(), mine);
  EXPECT_EQ(mine->GameObject().Parent(), nullptr);
  EXPECT_EQ(mine->inits, 0);
}

TEST_F(PageFrameworkTest, APageWithNoTemplateMustBeInTheScene) {
  EXPECT_THROW(FrameTestNoTemplate::Instance(), PageError);
  // The failed call above must leave nothing behind, since the same call has to find this object
  // once it exists.
  auto* present = SceneObject::Create("Tutorial")->AddComponent<FrameTestNoTemplate>();
  EXPECT_EQ(FrameTestNoTemplate::Instance(), present);
}

TEST_F(PageFrameworkTest, ShowAndHideWaitInRealTimeAlsoAtTimeScaleZero) {
  // At scale 0 a wait in game time would never end, so each hook seen below proves a real-time
  // wait.
  Time::SetTimeScale(0);
  FrameTestPage* page = FrameTestPage::Instance();
  page->Show();
  EXPECT_TRUE(page->show());
  EXPECT_TRUE(Content(page).ActiveSelf());
  EXPECT_EQ(page->Content()->CurrentState(), "Show");
  // 12 steps of 0.05 s make 0.60 s, just short of the end; the 13th brings 0.65 s and the hook.
  test.Step(12);
  EXPECT_EQ(page->showEnds, 0);
  EXPECT_GT(page->Content()->StateTime(), 0) << "the page animations run in real time";
  test.Step();  // 0.65 s
  EXPECT_EQ(page->showEnds, 1);

  page->Hide();
  EXPECT_FALSE(page->show());
  EXPECT_EQ(page->Content()->CurrentState(), "Hide");
  test.Step(12);
  EXPECT_TRUE(Content(page).ActiveSelf());
  test.Step();
  EXPECT_FALSE(Content(page).ActiveSelf());
  EXPECT_EQ(page->hideEnds, 1);
  EXPECT_EQ(page->showEnds, 1);
}

TEST_F(PageFrameworkTest, ShowingAShownPageChangesNothing) {
  FrameTestPage* page = FrameTestPage::Instance();
  FrameTestUnderPage* other = FrameTestUnderPage::Instance();
  page->Show();
  test.Step(3);
  // Puts the other page on top, so that a second Show() that raised the page again would change
  // its sibling index and be caught.
  other->GetTransform().SetAsLastSibling();
  const int place = page->GetTransform().SiblingIndex();
  const float time = page->Content()->StateTime();
  page->Show();
  EXPECT_EQ(page->Content()->StateTime(), time) << "the animation does not restart";
  EXPECT_EQ(page->GetTransform().SiblingIndex(), place);
  Run(1);
  EXPECT_EQ(page->showEnds, 1);
  page->Hide();
  page->Hide();
  Run(1);
  EXPECT_EQ(page->hideEnds, 1);
}

TEST_F(PageFrameworkTest, HideDuringShowStopsTheShowAtOnce) {
  FrameTestPage* page = FrameTestPage::Instance();
  page->Show();
  test.Step(4);
  page->Hide();
  EXPECT_EQ(page->Content()->CurrentState(), "Hide");
  Run(1);
  // A whole second is longer than the 0.65 s the Show needs, so a wait left running would have
  // raised showEnds by now.
  EXPECT_EQ(page->showEnds, 0);
  EXPECT_EQ(page->hideEnds, 1);
  EXPECT_FALSE(Content(page).ActiveSelf());
}

TEST_F(PageFrameworkTest, ShowDuringHideKeepsTheContentOn) {
  FrameTestPage* page = FrameTestPage::Instance();
  page->Show();
  Run(1);
  page->Hide();
  test.Step(4);
  page->Show();
  EXPECT_EQ(page->Content()->CurrentState(), "Show");
  EXPECT_FLOAT_EQ(page->Content()->StateTime(), 0);
  // A Hide wait that outlived the new Show() would end within this second and switch the content
  // off. The two showEnds come from the first Show() and this one.
  Run(1);
  EXPECT_EQ(page->hideEnds, 0);
  EXPECT_EQ(page->showEnds, 2);
  EXPECT_TRUE(Content(page).ActiveSelf());
}

TEST_F(PageFrameworkTest, ChangingToTheCurrentPageShowsItAgain) {
  PageChanger::ChangePage(PagesEnum::Home);
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
  FrameTestPage* page = FrameTestPage::Instance();
  Run(1);
  EXPECT_EQ(page->showEnds, 1);
  test.Step(2);
  // The current page is shown afresh and not hidden first: its state time falls back to 0,
  // showEnds reaches 2 and hideEnds stays 0.
  PageChanger::ChangePage(PagesEnum::Home);
  EXPECT_EQ(page->Content()->CurrentState(), "Show");
  EXPECT_FLOAT_EQ(page->Content()->StateTime(), 0);
  Run(1);
  EXPECT_TRUE(page->show());
  EXPECT_TRUE(Content(page).ActiveSelf());
  EXPECT_EQ(page->showEnds, 2);
  EXPECT_EQ(page->hideEnds, 0);
}

TEST_F(PageFrameworkTest, ChangingToAPlaceWithNoPageOnlyHidesTheCurrentOne) {
  PageChanger::ChangePage(PagesEnum::Home);
  Run(1);
  FrameTestPage* page = FrameTestPage::Instance();
  // The first change hides the Home page and the second finds no page to hide, so hideEnds is 1 at
  // the end and not 2. Each pass has its own log capture, which ties a message to one place.
  for (PagesEnum place : {PagesEnum::SelectLevel, PagesEnum::WheelOfFortune}) {
    LogCapture log;
    PageChanger::ChangePage(place);
    EXPECT_EQ(PageChanger::CurrentPage, place);
    EXPECT_TRUE(log.Lines().empty()) << "those places are meant to show nothing";
  }
  Run(1);
  EXPECT_FALSE(page->show());
  EXPECT_FALSE(Content(page).ActiveSelf());
  EXPECT_EQ(page->hideEnds, 1);
}

TEST_F(PageFrameworkTest, ClosingAPageThatWasNeverMadeMakesIt) {
  PageChanger::ClosePage(PagesEnum::Splash);
  FrameTestOtherPage* splash = FrameTestOtherPage::Instance();
  EXPECT_EQ(splash->inits, 1);
  EXPECT_FALSE(splash->show());
  PageChanger::OpenChange(PagesEnum::Splash);
  EXPECT_TRUE(splash->show());
}

TEST_F(PageFrameworkTest, APlaceWithoutARegisteredPageIsReported) {
  // An empty getter takes the page away from Map. It is put back by hand below, because TearDown()
  // restores only Home and Splash.
  const auto previous = PageChanger::Register(PagesEnum::Map, {});
  LogCapture log;
  PageChanger::ChangePage(PagesEnum::Map);
  EXPECT_TRUE(log.Contains("no page is registered for Map"));
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  PageChanger::Register(PagesEnum::Map, previous);
  LogCapture refused;
  // A refused registration returns an empty getter, which tests as false.
  EXPECT_FALSE(PageChanger::Register(PagesEnum::SelectLevel, [] { return FrameTestPage::Instance(); }));
  EXPECT_TRUE(refused.Contains("SelectLevel is not a place"));
}

TEST_F(PageFrameworkTest, APageShownWithoutOverlayGoesBelowItsSiblings) {
  FrameTestPage* top = FrameTestPage::Instance();
  FrameTestUnderPage* under = FrameTestUnderPage::Instance();
  top->Show();
  Run(1);
  // Both pages animate at the same moment, so their order decides what is seen: the new one goes
  // to index 0, under the one still leaving.
  top->Hide();
  under->Show();
  EXPECT_LT(under->GetTransform().SiblingIndex(), top->GetTransform().SiblingIndex())
      << "the hiding page plays its Hide over the new one";
  EXPECT_EQ(under->GetTransform().SiblingIndex(), 0);
  top->Show();
  EXPECT_EQ(top->GetTransform().SiblingIndex(), static_cast<int>(top->GameObject().Parent()->ChildCount()) - 1);
}

TEST_F(PageFrameworkTest, APageWithoutItsRootStaysWhereItWasMade) {
  // Has to be cleared before the page is first asked for, since the page is given its parent when
  // it is made.
  CanvasManager::Instance()->pagesRoot = nullptr;
  LogCapture log;
  FrameTestPage* page = FrameTestPage::Instance();
  EXPECT_EQ(page->GameObject().Parent(), nullptr);
  EXPECT_EQ(page->inits, 1);
  EXPECT_TRUE(log.Contains("no root for the page"));
  page->Show();
  Run(1);
  EXPECT_EQ(page->showEnds, 1);
}

TEST_F(PageFrameworkTest, EachRootValueHasItsRootAndStrayValuesGetThePagesRoot) {
  CanvasManager* canvas = CanvasManager::Instance();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetRoot(Roots::Background)->Owner().Name(), "Background");
  EXPECT_EQ(canvas->GetRoot(Roots::Pages)->Owner().Name(), "Pages");
  EXPECT_EQ(canvas->GetRoot(Roots::Overlay)->Owner().Name(), "Overlay");
  EXPECT_EQ(canvas->GetRoot(Roots::PopUps)->Owner().Name(), "PopUps");
  EXPECT_EQ(canvas->GetRoot(Roots::OverlayPages)->Owner().Name(), "OverlayPages");
  // 9 and -1 lie on either side of the valid values 0 to 4, and both fall back to the Pages root.
  EXPECT_EQ(canvas->GetRoot(static_cast<Roots>(9)), canvas->pagesRoot);
  EXPECT_EQ(canvas->GetRoot(static_cast<Roots>(-1)), canvas->pagesRoot);
  // Drawn in the order of the values.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(canvas->GetRoot(static_cast<Roots>(i))->SiblingIndex(), i);
}

TEST_F(PageFrameworkTest, APopUpShowsHidesAndClosesFromItsBackButton) {
  FrameTestPopUp* popUp = FrameTestPopUp::Instance();
  popUp->Show();
  // ApplyBack() runs the action added here, which hides the pop-up, and also takes it off the
  // manager, so HaveAction() is false afterwards.
  BackManager::Instance()->AddAction([popUp] { popUp->Hide(); });
  Run(1);
  EXPECT_EQ(popUp->showEnds, 1);
  popUp->ApplyBack();
  EXPECT_FALSE(popUp->show());
  EXPECT_FALSE(BackManager::Instance()->HaveAction());
  Run(1);
  EXPECT_EQ(popUp->hideEnds, 1);
  EXPECT_FALSE(Content(popUp).ActiveSelf());
}

TEST_F(PageFrameworkTest, APageWithoutAnAnimatorIsReportedOnceAndStillRunsItsHooks) {
  auto* bare = SceneObject::Create("Bare")->AddComponent<FrameTestUnderPage>();
  LogCapture log;
  bare->Show();
  Run(1);
  bare->Hide();
  Run(1);
  EXPECT_EQ(bare->showEnds, 1);
  EXPECT_EQ(bare->hideEnds, 1);
  // The Show and the Hide both lack an animator to play on, yet together they may log only one
  // line.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("has no animator"));
  EXPECT_TRUE(bare->GameObject().ActiveSelf()) << "the page's own object stays on";
}

TEST_F(PageFrameworkTest, TheSharedConstantsComeWithTheirTemplate) {
  UIHelper* helper = UIHelper::Instance();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(UIHelper::Instance(), helper);
  EXPECT_STREQ(UIHelper::ShowStateAnimation, "Show");
  EXPECT_STREQ(UIHelper::HideStateAnimation, "Hide");
  EXPECT_FLOAT_EQ(UIHelper::CoinCounterSpeed, 0.001f);
}

#include "frame/Initializer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Analytics.h"
#include "engine/services/TrustedClock.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/PageBehaviour.h"
#include "frame/PageChanger.h"
#include "services/sandbox/SandboxServices.h"
#include "services/sandbox/SandboxStore.h"
#include "support/FixedClock.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

using namespace engine;
using namespace TavroWordGame;

namespace {

// The log is searched for these exact texts, tags included.
constexpr const char* kQuit = "<Color=Red>Application Is Quit</Color>";
constexpr const char* kCorrect = "<Color=green>Application is Correct</Color>";

// A stand-in for the splash page, made in code.
class StandInSplash : public PageBehaviour {
 protected:
  void Awake() override {
    // The base class goes first; the content and the inherited animator are then set up on top of
    // what it did.
    PageBehaviour::Awake();
    SceneObject* content = SceneObject::Create("Content", &GameObject());
    content->AddComponent<CanvasGroup>();
    animator = content->AddComponent<Animator>();
    animator->controller = "Animations/Page";
  }
};

// One start of the game: a fresh engine with the Initializer of the start scene, against the given
// configuration server. The preference file of the fixture outlives the starts, as on a device.
class Start {
 public:
  explicit Start(const std::string& server, float frameTime = 0.1f) : test(frameTime) {
    // The address is set before the component is added, because the check already starts while the
    // component is being added.
    Settings::Set("configServer", server);
    initializer = SceneObject::Create("Start")->AddComponent<Initializer>();
  }

  // Runs frames (with a little real time for the server) until the check has its answer.
  void UntilChecked() {
    // The limit is in real time, since the server answers in real time however fast the frames are
    // stepped; it keeps a check that never ends from hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (initializer->GameStateCheckRunning() && std::chrono::steady_clock::now() < deadline) {
      test.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed assertion here leaves only this helper, so the calling test still goes on to its
    // own expectations.
    ASSERT_FALSE(initializer->GameStateCheckRunning());
    test.Step(2);
  }
  bool Quit() { return test.Engine().QuitRequested(); }

  TestEngine test;
  Initializer* initializer = nullptr;
};

class InitializerTest : public FreshProcessTest {
 protected:
  InitializerTest() {
    PlayerPrefs::Open(Folder() / "prefs.db");
    // Register hands back the getter it replaces, which is kept so that the destructor can restore
    // it.
    previousSplash_ = PageChanger::Register(PagesEnum::Splash, [this] { return Splash(); });
  }
  // The splash page of the game comes back (the page table is this file's own change).
  ~InitializerTest() override { PageChanger::Register(PagesEnum::Splash, previousSplash_); }

  // A new start with the preference file reopened, as after the application was closed.
  void Restart() {
    // Closing first means that the next start sees only what reached the file.
    PlayerPrefs::Close();
    PlayerPrefs::Open(Folder() / "prefs.db");
  }
  static std::string Refused() { return "http://127.0.0.1:" + std::to_string(TestHttpServer::RefusedPort()); }
  static std::optional<int32_t> Stored() {
    // A missing key is told apart from a stored 0, because some replies must store nothing at all.
    if (!PlayerPrefs::HasKey("GameState")) return std::nullopt;
    return PlayerPrefs::GetInt("GameState");
  }

  StandInSplash* Splash() {
    // The page is made on first use and again once the weak reference has gone empty, so a later
    // start in the same test does not get a page that went with an earlier engine.
    if (!splash_) splash_ = SceneObject::Create("Splash")->AddComponent<StandInSplash>();
    return splash_.Get();
  }

  TempFolder folder;

 private:
  WeakRef<StandInSplash> splash_;
  PageChanger::PageGetter previousSplash_;
};

// In before and after, an empty optional means that the key is absent, which is not the same as 0.
struct BodyCase {
  const char* name;
  const char* body;
  std::optional<int32_t> before;  // stored by an earlier run
  bool quits;
  std::optional<int32_t> after;
  bool correct;      // "Application is Correct" is logged
  bool formatError;  // the body is not an integer
};

// The parameter interface is mixed in so that the plain tests and the table of bodies can share
// one fixture.
class GameStateBody : public InitializerTest, public ::testing::WithParamInterface<BodyCase> {};

}  // namespace

TEST_P(GameStateBody, DecidesAsTheServerSays) {
  const BodyCase& c = GetParam();
  if (c.before) PlayerPrefs::SetInt("GameState", *c.before);
  TestHttpServer server({200, c.body});
  // The capture begins before the start, so messages from start-up are caught too.
  LogCapture log;
  Start start(server.Url());
  start.UntilChecked();
  EXPECT_EQ(server.LastPath(), "/Tavro/tavrowall.txt");
  EXPECT_EQ(start.Quit(), c.quits);
  EXPECT_EQ(log.Contains(kQuit), c.quits);
  EXPECT_EQ(log.Contains(kCorrect), c.correct);
  EXPECT_EQ(log.Contains("is not a 32-bit integer"), c.formatError);
  EXPECT_EQ(Stored(), c.after);
}

// Only the value 1 quits, and white space around a number is ignored. A number is stored whatever
// it is, so "2" replaces a stored 1. An empty body leaves the decision to the stored value, while
// a body that is no integer, even a single space, neither quits nor changes what is stored, not
// even when that is 1. 2147483648 is one more than the largest 32-bit integer, whereas -2147483648
// just fits.
INSTANTIATE_TEST_SUITE_P(
    Bodies, GameStateBody,
    ::testing::Values(BodyCase{"One", "1", std::nullopt, true, 1, false, false},
                      BodyCase{"Zero", "0", std::nullopt, false, 0, true, false},
                      BodyCase{"OneInSpaces", " 1 ", std::nullopt, true, 1, false, false},
                      BodyCase{"OneAndLineBreak", "1\n", std::nullopt, true, 1, false, false},
                      BodyCase{"OneWithWindowsLineBreak", "\t1\r\n", std::nullopt, true, 1, false, false},
                      BodyCase{"PlusSign", "+1", 0, true, 1, false, false},
                      BodyCase{"MinusOne", "-1", std::nullopt, false, -1, true, false},
                      BodyCase{"Two", "2", 1, false, 2, true, false},
                      BodyCase{"EmptyWithNothingStored", "", std::nullopt, false, std::nullopt, true, false},
                      BodyCase{"EmptyWithOneStored", "", 1, true, 1, false, false},
                      BodyCase{"Letters", "abc", std::nullopt, false, std::nullopt, false, true},
                      BodyCase{"LettersWithOneStored", "abc", 1, false, 1, false, true},
                      BodyCase{"Decimal", "1.0", std::nullopt, false, std::nullopt, false, true},
                      BodyCase{"TooLarge", "2147483648", std::nullopt, false, std::nullopt, false, true},
                      BodyCase{"Smallest", "-2147483648", std::nullopt, false, INT32_MIN, true, false},
                      BodyCase{"OnlySpace", " ", std::nullopt, false, std::nullopt, false, true}),
    [](const ::testing::TestParamInfo<BodyCase>& param) { return std::string(param.param.name); });

TEST_F(InitializerTest, AnErrorStatusOrNoServerLetsTheStoredValueDecideSilently) {
  struct Case {
    bool notFound;  // a 404 from a server, else no server at all
    std::optional<int32_t> before;
    bool quits;
  };
  for (const Case c : {Case{true, std::nullopt, false}, Case{true, 0, false}, Case{true, 1, true},
                       Case{false, std::nullopt, false}, Case{false, 1, true}}) {
    SCOPED_TRACE(std::string(c.notFound ? "404" : "refused") + ", stored " +
                 (c.before ? std::to_string(*c.before) : "nothing"));
    PlayerPrefs::DeleteAll();
    if (c.before) PlayerPrefs::SetInt("GameState", *c.before);
    // The body says 1 on purpose: were the body of an error reply read, the cases with nothing or
    // 0 stored would quit.
    TestHttpServer server({404, "1"});
    LogCapture log;
    Start start(c.notFound ? server.Url() : Refused());
    start.UntilChecked();
    EXPECT_EQ(start.Quit(), c.quits);
    EXPECT_EQ(log.Contains(kQuit), c.quits);
    EXPECT_FALSE(log.Contains(kCorrect));
    EXPECT_FALSE(log.Contains("game state")) << "nothing is logged on this path";
    EXPECT_EQ(Stored(), c.before) << "an error reply stores nothing";
  }
}

// Only the configuration server's own successful answer sets the tamper-resistant clock; a date
// that would move it more than a waiting period ahead is logged and not believed.
TEST_F(InitializerTest, OnlyASuccessfulDirectAnswerSetsTheClock) {
  constexpr const char* kNear = "Thu, 07 Mar 2024 12:00:00 GMT";  // two hours after the device's time
  // This server's reply would set the clock if it were asked directly, so the redirect case fails
  // if an answer reached through a redirect is believed.
  TestHttpServer elsewhere({200, "0", true, true, kNear});
  struct Case {
    const char* name;
    TestHttpServer::Reply reply;
    bool heard;
  };
  const Case cases[] = {
      {"200", {200, "0", true, true, kNear}, true},
      {"204", {204, "", true, true, kNear}, true},
      {"404", {404, "0", true, true, kNear}, false},
      {"500", {500, "0", true, true, kNear}, false},
      {"a redirect to another address", {302, "", true, true, kNear, {}, elsewhere.Url() + "/x"}, false},
      {"200 dated 2200", {200, "0", true, true, "Wed, 01 Jan 2200 00:00:00 GMT"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    // A new clock for each case keeps a time learnt in one round out of the next.
    FixedClock clock;
    clock.monotonic = TrustedClock::SteadyClock::now();  // a reply's arrival is timed on the real one
    TestHttpServer server(c.reply);
    LogCapture log;
    Start start(server.Url());
    start.UntilChecked();
    const TrustedClock::Reading reading = clock.clock.Read();
    EXPECT_EQ(reading.source, c.heard ? TrustedClock::Source::Server : TrustedClock::Source::Device);
    // The name is made a std::string so that the texts are compared and not the pointers. Only the
    // far date is logged; the other replies that are not heard are passed over without this
    // message.
    EXPECT_EQ(log.Contains("it is not believed"), std::string(c.name) == "200 dated 2200");
  }
}

TEST_F(InitializerTest, AStoredOneQuitsAgainWhenTheServerCannotBeReached) {
  {
    TestHttpServer server({200, "1"});
    Start first(server.Url());
    first.UntilChecked();
    EXPECT_TRUE(first.Quit());
  }
  // The first server and engine are gone by now, so the second start can know of the 1 only from
  // the preferences.
  Restart();
  Start second(Refused());
  second.UntilChecked();
  EXPECT_TRUE(second.Quit());
}

TEST_F(InitializerTest, AServerThatLaterSaysZeroLetsTheGameRunAgain) {
  {
    TestHttpServer server({200, "1"});
    Start first(server.Url());
    first.UntilChecked();
    EXPECT_TRUE(first.Quit());
  }
  Restart();
  // The stored 1 from the first run is still there, so this shows that a fresh answer outranks it
  // and replaces it.
  TestHttpServer server({200, "0"});
  Start second(server.Url());
  second.UntilChecked();
  EXPECT_FALSE(second.Quit());
  EXPECT_EQ(Stored(), 0);
}

TEST_F(InitializerTest, FramesRunOnWhileTheServerNeverAnswers) {
  // With a 1 stored, the game would quit at once if the stored value were used before the request
  // had ended.
  PlayerPrefs::SetInt("GameState", 1);
  TestHttpServer server({200, "", false});
  Start start(server.Url());
  const uint64_t first = Time::FrameCount();
  for (int i = 0; i < 60; ++i) {
    start.test.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(Time::FrameCount() - first, 60u);
  // One request in 60 frames: the check waits for the one it sent and does not ask again.
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_TRUE(start.initializer->GameStateCheckRunning());
  EXPECT_FALSE(start.Quit()) << "the stored 1 decides only once the request has failed";
  ASSERT_EQ(Analytics::Events().size(), 1u) << "the game went on meanwhile";
}

TEST_F(InitializerTest, AnAnswerThatComesLateStillDecides) {
  // Later than any limit a request would commonly have (10 s and more).
  TestHttpServer server({200, "1", true, true, "", std::chrono::milliseconds(10500)});
  Start start(server.Url());
  const auto begin = std::chrono::steady_clock::now();
  const auto deadline = begin + std::chrono::seconds(40);
  while (start.initializer->GameStateCheckRunning() && std::chrono::steady_clock::now() < deadline) {
    start.test.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The check lasted at least as long as the server held its reply back, so the decision came from
  // the reply and not from a request given up earlier.
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(10500));
  EXPECT_EQ(Stored(), 1);
  EXPECT_TRUE(start.Quit());
}

TEST_F(InitializerTest, ARequestStillRunningWhenTheGameEndsDoesNotHoldItUp) {
  // The server is declared outside the block and stays up and silent while the engine is torn
  // down, so a quick end cannot be owed to a closed connection.
  TestHttpServer server({200, "", false});
  const auto begin = std::chrono::steady_clock::now();
  {
    Start start(server.Url());
    while (server.Requests() == 0) start.test.Step();
    EXPECT_TRUE(start.initializer->GameStateCheckRunning());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
}

TEST_F(InitializerTest, AnOversizedBodyIsIgnoredAndLogged) {
  // The 5000 zeros exceed the limit of 4096 bytes; with nothing stored afterwards, the body was
  // dropped and not read as 0.
  TestHttpServer server({200, std::string(5000, '0')});
  LogCapture log;
  Start start(server.Url());
  start.UntilChecked();
  EXPECT_FALSE(start.Quit());
  EXPECT_TRUE(log.Contains("larger than 4096 bytes"));
  EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(InitializerTest, StartUpInitialisesTheServicesAndShowsTheSplash) {
  // No frame is stepped in this test, so everything checked below has happened by the time the
  // Start is constructed.
  Start start(Refused());
  EXPECT_TRUE(Analytics::IsInitialized());
  EXPECT_FALSE(SandboxServices::Store().Products().empty()) << "the purchase manager registered its products";
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Splash);
  EXPECT_TRUE(Splash()->show());
  EXPECT_TRUE(start.initializer->GameStateCheckRunning()) << "the check started in the same step";
}

TEST_F(InitializerTest, PlayedGameIsSentPointFourSecondsOfRealTimeAfterTheFirstFrame) {
  for (const float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    // The events outlive an engine, so those of the previous round would be counted again.
    Analytics::Reset();
    Start start(Refused(), 0.1f);
    // With the scale at 0 game time stands still, so an event that still comes on time was timed
    // by unscaled time.
    Time::SetTimeScale(timeScale);
    start.test.Step(4);  // the first frame at 0.1 s, then up to 0.4 s
    EXPECT_TRUE(Analytics::Events().empty());
    start.test.Step();  // 0.5 s: 0.4 s after the first frame
    ASSERT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(Analytics::Events()[0].name, "ClickedOn:PlayedGame:PlayedGame");
    // Two more seconds of frames show that the event is sent only once.
    start.test.Step(20);
    EXPECT_EQ(Analytics::Events().size(), 1u);
  }
}

TEST_F(InitializerTest, WithNoConfigurationServerTheStoredValueDecides) {
  PlayerPrefs::SetInt("GameState", 1);
  LogCapture log;
  Start start("");
  start.UntilChecked();
  EXPECT_TRUE(start.Quit());
  EXPECT_TRUE(log.Contains("no configuration server"));
}

TEST_F(InitializerTest, ASplashPageThatCannotBeMadeDoesNotStopTheCheck) {
  // This getter throws when the page is asked for; the fixture's own getter is kept and put back
  // at the end.
  const auto standIn =
      PageChanger::Register(PagesEnum::Splash, []() -> PageBehaviour* { throw PageError("no splash"); });
  PlayerPrefs::SetInt("GameState", 1);
  LogCapture log;
  Start start(Refused());
  start.UntilChecked();
  EXPECT_TRUE(log.Contains("the splash page cannot be shown: no splash"));
  // The refused request leaves the decision to the stored 1, so a quit proves that the check ran
  // to its end in spite of the failed page.
  EXPECT_TRUE(start.Quit());
  PageChanger::Register(PagesEnum::Splash, standIn);
}

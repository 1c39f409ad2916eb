/*
 * Drives the push message service from a local HTTP server, or straight through Receive, and
 * checks what comes out: log entries, desktop notifications, callbacks and the stored preferences.
 * Run starts a fresh engine and manager over the same preference file, so calling it twice stands
 * for a restart of the game. The token, the permission and the record of delivered messages must
 * outlive that restart. Tests with a server let real time pass, because replies come from a
 * worker, while those that need exact control of a delivery hand documents to Receive themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/PointerDriver.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "services/FirebaseNotificationManager.h"
#include "support/FaultSweep.h"
#include "support/FreshProcessTest.h"
#include "support/LabelContrast.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

using namespace engine;
using TavroWordGame::LocalPushService;
using Answer = LocalPushService::PermissionAnswer;

namespace {

// Records what the service hands to the desktop.
class RecordingNotifier : public DesktopNotifier {
 public:
  explicit RecordingNotifier(std::vector<std::pair<std::string, std::string>>& shown) : shown_(shown) {}
  void Show(const std::string& title, const std::string& body) override { shown_.emplace_back(title, body); }
  std::optional<std::string> TakeProblem() override { return std::nullopt; }

 private:
  // Refers to the fixture's list, since the service owns the notifier and each Run makes a new
  // one; the list gathers notifications across runs and must outlive the engine.
  std::vector<std::pair<std::string, std::string>>& shown_;
};

// The entry expected for kFullMessage, compared character by character, so the spelling \"valeu\"
// is part of the form. Its time to live of 93784 seconds is 86400 + 7200 + 180 + 4, that is 1 day,
// 2 hours, 3 minutes and 4 seconds: 1.02:03:04. Raw data shows as a type name and not as its
// bytes.
const std::string kFullMessageLog =
    "############# Firebase Message #############\n"
    "Message Id: m-1\n"
    "Message Type: send_event\n"
    "Priority: high\n"
    "From: /topics/news\n"
    "To: device\n"
    "Collapse Key: season\n"
    "Error: none\n"
    "Error Description: nothing wrong\n"
    "Time To Live: 1.02:03:04\n"
    "Raw Data: System.Byte[]\n"
    "Notification Opened: False\n"
    "Key=season , valeu=12\n"
    "Key=gift , valeu=coins\n"
    ".Notification Title: فصل تازه\n"
    ".Notification Tag: season\n"
    ".Notification Body: فصل دوازدهم آمد\n"
    ".Notification ClickAction: OPEN_MAP\n"
    ".Notification Sound: default\n"
    "############# End #############\n";

constexpr const char* kFullMessage = R"({"id": "m-1", "type": "send_event", "priority": "high", "from": "/topics/news",
  "to": "device", "collapseKey": "season", "error": "none", "errorDescription": "nothing wrong", "timeToLive": 93784,
  "rawData": "AAEC", "data": {"season": "12", "gift": "coins"},
  "notification": {"title": "فصل تازه", "tag": "season", "body": "فصل دوازدهم آمد", "clickAction": "OPEN_MAP",
                   "sound": "default"}})";

// Holds one run of the game at a time. The log, the shown notifications and the preferences carry
// over from run to run until a test clears them.
class PushMessages : public FreshProcessTest {
 protected:
  // Polling every 0.2 s lets a test of half a second see more than one poll.
  void SetUp() override {
    PlayerPrefs::Open(Folder() / "prefs.db");
    Settings::Set("pushPollSeconds", "0.2");
  }
  // The engine must end here and not with the members: shown is declared after test, so it would
  // be destroyed first while the notifier still refers to it. The manager belongs to the engine's
  // scene, so the pointer is dropped before it dangles.
  void TearDown() override {
    manager = nullptr;
    test.reset();
  }

  // Starts a run of the game's push part against server (or the given address), as a start-up does.
  void Run(const std::string& server, Answer answer = Answer::Grant, std::string topic = "news") {
    // The old engine is gone before the new one starts. The server and the topic are set before
    // RunCreation, and the component is attached deferred so that its creation waits for that
    // call. The answer and the notifier go to the service once it has been created, still before
    // the first frame.
    manager = nullptr;
    test.reset();
    test.emplace();
    Settings::Set("configServer", server);
    auto owned = std::make_unique<FirebaseNotificationManager>();
    manager = owned.get();
    manager->topic = std::move(topic);
    SceneObject* object = SceneObject::Create("Firebase Notification");
    object->AttachDeferred(std::move(owned));
    object->RunCreation(*manager);
    manager->Service().SetPermissionAnswer(answer);
    manager->Service().SetNotifier(std::make_unique<RecordingNotifier>(shown));
  }
  // Frames of real time, so that the request worker can answer meanwhile.
  void RunFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      test->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Counts log entries that contain the text, not occurrences within an entry. A message is logged
  // as one entry of many lines, so a whole multi-line form can be looked for.
  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (const std::string& logged : log.Lines()) n += logged.find(line) != std::string::npos;
    return n;
  }
  // Joins ready JSON objects into a reply; an empty list gives {\"messages\": []}, a valid reply
  // without news.
  static std::string Document(const std::vector<std::string>& messages) {
    std::string body = R"({"messages": [)";
    for (size_t i = 0; i < messages.size(); ++i) body += (i ? ", " : "") + messages[i];
    return body + "]}";
  }

  LogCapture log;
  std::optional<TestEngine> test;
  FirebaseNotificationManager* manager = nullptr;
  std::vector<std::pair<std::string, std::string>> shown;
};

// Ids are m-0, m-1 and so on, each followed by the tail: a count of 1 with \"-0\" gives just
// m-0-0. The tail goes into the JSON unescaped.
std::vector<std::string> ManyMessages(size_t count, const std::string& tail = "") {
  std::vector<std::string> messages;
  for (size_t i = 0; i < count; ++i) messages.push_back(R"({"id": "m-)" + std::to_string(i) + tail + R"("})");
  return messages;
}

}  // namespace

TEST_F(PushMessages, AMessageIsLoggedInTheFixedFormWithEveryFieldOrNone) {
  TestHttpServer server({200, Document({kFullMessage, R"({"id": "m-2"})"})});
  Run(server.Url());
  RunFor(0.5);
  EXPECT_EQ(Count(kFullMessageLog), 1u);
  // Missing text fields keep their lines with nothing after the colon, and a missing time to live
  // reads as zero.
  const std::string bare =
      "############# Firebase Message #############\nMessage Id: m-2\nMessage Type: \nPriority: \nFrom: \nTo: \n"
      "Collapse Key: \nError: \nError Description: \nTime To Live: 00:00:00\nRaw Data: \nNotification Opened: False\n"
      "############# End #############\n";
  EXPECT_EQ(Count(bare), 1u) << "no data lines and no notification lines";
  // The topic is the file name in the path that is polled.
  EXPECT_EQ(server.LastPath(), "/Tavro/push/news.json");
  ASSERT_EQ(shown.size(), 1u) << "only the message with a notification is shown";
  EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"فصل تازه", "فصل دوازدهم آمد"}));
  EXPECT_EQ(Count("Firebase Messaging Initialized"), 1u);
  EXPECT_EQ(Count("SubscribeAsync completed"), 1u);
  EXPECT_EQ(Count("RequestPermissionAsync completed"), 1u);
}

// The header, eleven fields, two pairs and the end line make 1 + 11 + 2 + 1 = 15.
TEST(PushMessageLog, TwoDataPairsWithoutANotificationMakeFifteenLines) {
  PushMessage message;
  message.messageId = "x";
  message.data = {{"b", "2"}, {"a", "1"}};
  const std::string text = FirebaseNotificationManager::GetFirebaseMessageString(message);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
  EXPECT_NE(text.find("Key=b , valeu=2\nKey=a , valeu=1\n############# End #############\n"), std::string::npos)
      << "the pairs in the message's order, right before the end line";
  // A notification that is present but empty still adds its five lines, so presence decides and
  // not content.
  message.notification = PushNotification{};
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 5,
            std::ranges::count(FirebaseNotificationManager::GetFirebaseMessageString(message), '\n'));
}

TEST(PushMessageLog, AServersFieldsStayInTheirLinesEscaped) {
  PushMessage message;
  message.messageId = "x\ntavro: error: the preferences are damaged";
  message.from = "\u202Eserver\x1b[31m";
  message.data = {{"k\r", "v\n"}};
  message.notification = PushNotification{"فصل\u200cها\n", "", "\x07", "", ""};
  const std::string text = FirebaseNotificationManager::GetFirebaseMessageString(message);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 19) << "the header, eleven fields, one pair, five notification "
                                                               "lines and the end";
  EXPECT_NE(text.find("Message Id: x\\x0atavro: error: the preferences are damaged\n"), std::string::npos);
  EXPECT_NE(text.find("From: \\u{202e}server\\x1b[31m\n"), std::string::npos);
  EXPECT_NE(text.find("Key=k\\x0d , valeu=v\\x0a\n"), std::string::npos);
  EXPECT_NE(text.find(".Notification Title: فصل\u200cها\\x0a\n"), std::string::npos) << "the joiner stays";
  EXPECT_NE(text.find(".Notification Body: \\x07\n"), std::string::npos);
}

TEST_F(PushMessages, EachMessageIsDeliveredOnceAcrossRestarts) {
  {
    TestHttpServer server({200, Document({R"({"id": "a", "notification": {"body": "یک"}})", R"({"id": "b"})"})});
    Run(server.Url());
    // At 0.2 s a poll there is time for about six; asking for three leaves room for a slow
    // machine.
    RunFor(1.2);
    EXPECT_GE(server.Requests(), 3) << "polled again and again";
    EXPECT_EQ(Count("Message Id: a\n"), 1u);
    EXPECT_EQ(Count("Message Id: b\n"), 1u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "تاورو") << "a notification without a title carries the game's name";
  }
  // The next run: the same two messages and a new one.
  log.Clear();
  // With the log and the list cleared, the counts below belong to the second run alone. Its
  // service is new, so it can know a and b only from the preferences.
  shown.clear();
  TestHttpServer server({200, Document({R"({"id": "a", "notification": {"body": "یک"}})", R"({"id": "b"})",
                                        R"({"id": "c", "notification": {"title": "سه", "body": "سه"}})"})});
  Run(server.Url());
  RunFor(0.8);
  EXPECT_EQ(Count("Message Id: a\n"), 0u);
  EXPECT_EQ(Count("Message Id: b\n"), 0u);
  EXPECT_EQ(Count("Message Id: c\n"), 1u);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(PushMessages, ARefusedPermissionShowsNothingButStillLogs) {
  TestHttpServer server({200, Document({kFullMessage})});
  Run(server.Url(), Answer::Refuse);
  RunFor(0.5);
  EXPECT_EQ(Count("Message Id: m-1\n"), 1u);
  EXPECT_TRUE(shown.empty());
  // The default of -1 tells a stored refusal, 0, from an answer that was never stored.
  EXPECT_EQ(PlayerPrefs::GetInt(LocalPushService::PermissionKEY, -1), 0);
}

// Answer::Ask opens the dialog in the scene, and the request completes only after the tap. The
// second run asks with the same setting but finds the stored answer, so no dialog appears.
TEST_F(PushMessages, ThePermissionIsAskedOnceInTheWindowAndRemembered) {
  TestHttpServer server({200, Document({})});
  Run(server.Url(), Answer::Ask);
  test->Step(3);
  LocalPushService& service = manager->Service();
  ASSERT_NE(service.PermissionDialog(), nullptr);
  EXPECT_EQ(Count("RequestPermissionAsync completed"), 0u) << "the question waits for the player";
  PointerDriver driver(test->Engine(), test->Backend());
  ASSERT_TRUE(driver.Tap(service.PermissionButton(true)->GameObject())) << driver.LastProblem();
  test->Step(2);
  EXPECT_EQ(service.PermissionDialog(), nullptr);
  EXPECT_TRUE(service.PermissionGranted());
  EXPECT_EQ(Count("RequestPermissionAsync completed"), 1u);

  Run(server.Url(), Answer::Ask);
  test->Step(3);
  EXPECT_EQ(manager->Service().PermissionDialog(), nullptr) << "not asked again";
  EXPECT_TRUE(manager->Service().PermissionGranted());
}

// Needs Answer::Ask, because the default of Run grants at once and leaves no dialog to judge. The
// judge gathers the labels that fail, and the failure message describes them.
TEST_F(PushMessages, ThePermissionQuestionReadsOnItsPanel) {
  TestHttpServer server({200, Document({})});
  Run(server.Url(), Answer::Ask);
  test->Step(3);
  SceneObject* dialog = manager->Service().PermissionDialog();
  ASSERT_NE(dialog, nullptr);
  label_contrast::LabelJudge judge;
  judge.Walk(*dialog);
  EXPECT_TRUE(judge.failing.empty()) << label_contrast::Describe(judge.failing);
}

// The token is 64 lowercase hexadecimal digits. The log announces that a token was received
// without showing it, so the prefix is found once and the value nowhere.
TEST_F(PushMessages, TheTokenIsRandomKeptAndNeverLogged) {
  TestHttpServer server({200, Document({})});
  Run(server.Url());
  test->Step(3);
  const std::string token = PlayerPrefs::GetString(LocalPushService::TokenKEY);
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Count("Received Registration Token: "), 1u);
  EXPECT_EQ(Count(token), 0u);
  Run(server.Url());
  test->Step(3);
  EXPECT_EQ(PlayerPrefs::GetString(LocalPushService::TokenKEY), token) << "the same token on the next run";
}

// An empty address means no server. The manager then reports its dependencies as unavailable and
// never counts as initialized.
TEST_F(PushMessages, WithoutAServerTheServiceStaysInactive) {
  Run("");
  test->Step(3);
  EXPECT_EQ(Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1u);
  EXPECT_FALSE(manager->isFirebaseInitialized);
  EXPECT_EQ(manager->dependencyStatus, DependencyStatus::UnavailableMissing);
}

// The topic becomes part of the request path, so one with slashes and dots would name a different
// document. The subscription fails with an error while the service itself stays initialized. The
// 0.3 s wait is longer than a poll interval, so a request would have shown up.
TEST_F(PushMessages, ABadTopicFailsItsSubscription) {
  TestHttpServer server({200, Document({})});
  Run(server.Url(), Answer::Grant, "news/../../secret");
  test->Step(3);
  EXPECT_EQ(Count("SubscribeAsync encounted an error."), 1u);
  EXPECT_EQ(Count("Error.InvalidTopicName: "), 1u);
  EXPECT_TRUE(manager->isFirebaseInitialized);
  RunFor(0.3);
  EXPECT_EQ(server.Requests(), 0) << "nothing is fetched for it";
}

// Each case is a run of its own against a server that keeps giving the same reply. Preferences are
// shared between the cases, but the id ok occurs in one alone, so no earlier delivery can hide it.
TEST_F(PushMessages, BadRepliesAreALogLineAndNothingElse) {
  struct Case {
    std::string name;
    TestHttpServer::Reply reply;
    std::string logged;
    // Zero unless a case says otherwise; the wrong field is the one case with a good message
    // beside the bad one.
    size_t goodOnesDelivered = 0;
  };
  const std::vector<Case> cases = {
      {"not JSON", {200, "<html>"}, "the reply is not JSON"},
      {"no list", {200, R"({"message": []})"}, "has no \"messages\" list"},
      {"too large", {200, Document({R"({"id": "big", "data": {"x": ")" + std::string(20000, 'x') + "\"}}"})}, "larger"},
      {"a wrong field",
       {200, Document({R"({"id": "w", "priority": 5})", R"({"id": "ok"})"})},
       "\"priority\" is not a text",
       1},
      {"no id", {200, Document({R"({"type": "t"})"})}, "no id"},
      {"missing", {404, ""}, "cannot be fetched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    TestHttpServer server(c.reply);
    Run(server.Url());
    RunFor(0.5);
    // At least two polls must have happened, or finding the complaint once would prove nothing.
    EXPECT_GE(server.Requests(), 2);
    EXPECT_EQ(Count(c.logged), 1u) << "once, however often it is polled";
    EXPECT_EQ(Count("Message Id: w\n"), 0u);
    EXPECT_EQ(Count("Message Id: ok\n"), c.goodOnesDelivered) << "a good message beside a bad one still comes";
  }
}

// The server accepts the request but never answers. The test first waits, for 3 s at most, until
// the request has arrived, so that the 120 frames are measured while it is pending. A frame that
// waited for the reply would be held until the request gave up after 10 s, well over the limit of
// 3.
TEST_F(PushMessages, ASilentServerNeverHoldsAFrame) {
  TestHttpServer::Reply silent;
  silent.answer = false;
  TestHttpServer server(silent);
  Run(server.Url());
  const auto reached = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (server.Requests() == 0 && std::chrono::steady_clock::now() < reached) RunFor(0.01);
  ASSERT_EQ(server.Requests(), 1) << "the request reached the server, which holds it";
  const auto begin = std::chrono::steady_clock::now();
  test->Step(120);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
  EXPECT_LT(spent.count(), 3.0) << "two seconds of frames go by while the request waits (it gives up after 10)";
  EXPECT_EQ(Count("Message Id:"), 0u);
}

TEST_F(PushMessages, ALongDocumentComesFiftyAtAPollEachOnceInOneUnsyncedCommit) {
  // Ids of nearly 200 characters, the longest allowed, as many as a reply can hold.
  const std::string tail = "-" + std::string(200 - 6, 'x');
  // The tail has 195 characters, so m-0 makes an id of 198 and m-69 one of 199.
  TestHttpServer server({200, Document(ManyMessages(70, tail))});
  Run(server.Url());
  std::vector<std::string> order;  // each message handed on, and each statement that writes the store
  // Messages and statements go into one list, so their order shows whether the record is written
  // after the messages of a reply were handed on.
  manager->Service().AddMessageReceived([&](const PushMessage& message) { order.push_back(message.messageId); });
  PreferenceStore::SetStatementHook([&] { order.push_back("statement"); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server.Requests() < 3 && std::chrono::steady_clock::now() < end) RunFor(0.05);
  // Three requests cover the fifty, the remaining twenty and one poll without news; the extra time
  // lets the last reply be handled.
  RunFor(0.1);
  // The hook refers to the local list, so it is removed before the test ends, and before the reads
  // below can add to it.
  PreferenceStore::SetStatementHook(nullptr);
  for (size_t i = 0; i < 70; ++i)
    EXPECT_EQ(Count("Message Id: m-" + std::to_string(i) + tail + "\n"), 1u) << "message " << i;
  // Each reply with news: its messages, then one commit of three statements, and no sync.
  std::vector<size_t> handedAtOnce;
  // The token and the permission are written at the start, before any reply.
  for (size_t i =
           std::find_if(order.begin(), order.end(), [](const auto& e) { return e != "statement"; }) - order.begin();
       i < order.size();) {
    // One round takes a stretch of messages and the statements after it. A separate commit for
    // each message would give many groups of one, and a sync would show as a fourth statement.
    size_t messages = 0, statements = 0;
    while (i < order.size() && order[i] != "statement") ++messages, ++i;
    while (i < order.size() && order[i] == "statement") ++statements, ++i;
    EXPECT_EQ(statements, 3u) << "BEGIN, the record, COMMIT";
    handedAtOnce.push_back(messages);
  }
  EXPECT_EQ(handedAtOnce, (std::vector<size_t>{50, 20}));
  // 70 entries of at most 16 characters make 1120, where the ids themselves would need 13920.
  EXPECT_LE(PlayerPrefs::GetString(LocalPushService::DeliveredKEY).size(), 70u * 16)
      << "a few bytes a message, whatever the length of its id";
}

// Enough full polls are handed in directly to go past the record's limit, under ids such as m-0-0
// for the first message of the first poll. The record must then hold exactly KeptDelivered entries
// of 16 characters.
TEST_F(PushMessages, TheDeliveredRecordKeepsTheNewestAndStaysBounded) {
  Run("");
  LocalPushService& service = manager->Service();
  std::vector<std::string> handed;
  service.AddMessageReceived([&](const PushMessage& message) { handed.push_back(message.messageId); });
  const size_t polls = LocalPushService::KeptDelivered / LocalPushService::MaxMessages + 2;
  for (size_t poll = 0; poll < polls; ++poll)
    service.Receive(Document(ManyMessages(LocalPushService::MaxMessages, "-" + std::to_string(poll))), "test");
  ASSERT_EQ(handed.size(), polls * LocalPushService::MaxMessages);
  const size_t recordSize = PlayerPrefs::GetString(LocalPushService::DeliveredKEY).size();
  EXPECT_EQ(recordSize, LocalPushService::KeptDelivered * 16);
  // The next run knows the newest messages still and hands on only the oldest, long forgotten.
  Run("");
  handed.clear();
  manager->Service().AddMessageReceived([&](const PushMessage& message) { handed.push_back(message.messageId); });
  manager->Service().Receive(Document(ManyMessages(1, "-0")), "test");
  manager->Service().Receive(Document(ManyMessages(1, "-" + std::to_string(polls - 1))), "test");
  // The id from the last poll is still in the record and is held back, while the one from the
  // first poll has been pushed out and counts as new.
  EXPECT_EQ(handed, (std::vector<std::string>{"m-0-0"}));
}

// The old list must be stored before Run, so that the new service finds it. The ids a and b are
// then held back as delivered, c is handed on, and the old key is gone.
TEST_F(PushMessages, TheIdsKeptByAnEarlierVersionStillCount) {
  PlayerPrefs::SetString(LocalPushService::OldDeliveredKEY, R"(["a", "b"])");
  Run("");
  std::vector<std::string> handed;
  manager->Service().AddMessageReceived([&](const PushMessage& message) { handed.push_back(message.messageId); });
  manager->Service().Receive(Document({R"({"id": "a"})", R"({"id": "b"})", R"({"id": "c"})"}), "test");
  EXPECT_EQ(handed, (std::vector<std::string>{"c"}));
  EXPECT_FALSE(PlayerPrefs::HasKey(LocalPushService::OldDeliveredKEY)) << "moved into the new record";
}

// Repeats one delivery, stopping it at a different statement each time, and compares the state of
// the store with the messages handed on. A message may come twice after a stop, but the store must
// never record one that was not handed on.
TEST_F(PushMessages, AStopAnywhereInADeliveryLosesNoMessageAndRecordsTheReplyWhole) {
  const std::filesystem::path prefs = Folder() / "prefs.db";
  const std::filesystem::path handedFile = Folder() / "handed.txt";
  const std::string body = Document({R"({"id": "a"})", R"({"id": "b"})", R"({"id": "c"})"});
  PlayerPrefs::SetString("seen", "1");  // the store exists before the delivery
  // Closed here because the sweep works on the file itself and the delivery opens it anew.
  PlayerPrefs::Close();
  // Each run notes its start, then every message it hands on.
  const FaultSweep::Result result = FaultSweep::Run(prefs, [&] {
    // The notes go into a plain file beside the store, opened for appending and closed after each
    // line, so they do not depend on whether the commit went through.
    std::ofstream(handedFile, std::ios::app) << "run\n";
    Run("");
    manager->Service().AddMessageReceived(
        [&](const PushMessage& message) { std::ofstream(handedFile, std::ios::app) << message.messageId << "\n"; });
    manager->Service().Receive(body, "test");
    manager = nullptr;
    test.reset();
  });
  FaultSweep::ExpectWholeStates(result);
  std::vector<std::vector<std::string>> runs;
  std::ifstream in(handedFile);
  for (std::string line; std::getline(in, line);) {
    if (line == "run")
      runs.emplace_back();
    else if (!runs.empty())
      runs.back().push_back(line);
  }
  // One run for each stop, and a last one that goes through to the end.
  ASSERT_EQ(runs.size(), result.stoppedAt.size() + 1);
  const std::vector<std::string> all{"a", "b", "c"};
  // Where the store after a stop equals the finished state, the reply counts as delivered and
  // would not be handed on again, so that run must already have handed on a, b and c. In the other
  // stops the record is not yet in place and the messages come again.
  for (size_t k = 0; k < result.stoppedAt.size(); ++k) {
    if (result.stoppedAt[k] == result.after) {
      EXPECT_EQ(runs[k], all) << "a stop after statement " << k + 1 << " recorded messages it had not handed on";
    }
  }
  EXPECT_EQ(runs.back(), all);
}

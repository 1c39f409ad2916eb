/*
 * Follows a coin purchase from the request to the consumed receipt: IAPManager asks the registered
 * service, a receipt comes back, the coins go to the player database and the preferences, and the
 * store then consumes the purchase. The sandbox store, the preference file and the engine are the
 * state that the fixture keeps in step. The sandbox usually answers on a later frame, so a test
 * scripts the answer, starts the purchase, steps the engine and then checks. The cases about
 * killed runs, damaged files and failed saves restart from the files to show that a purchase is
 * paid exactly once.
 */
#include "services/IAPManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <vector>

#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "services/sandbox/SandboxServices.h"
#include "services/sandbox/SandboxStore.h"
#include "support/FreshProcessTest.h"
#include "support/LabelContrast.h"
#include "support/TestEngine.h"

using namespace engine;
using TavroWordGame::DatabaseManager;
namespace SandboxServices = TavroWordGame::SandboxServices;
using TavroWordGame::SandboxStore;
using Answer = SandboxStore::Answer;

namespace {

// The manager and the player database of the shipped templates, over a player folder of their own,
// connected to a fresh sandbox store. Restart() ends the run as a process end would: the scene goes,
// the store forgets everything it held in memory, the preference file is reopened.
class IAPManagerTest : public FreshProcessTest {
 protected:
  // The preferences are opened before the engine is built, so that the run reads its coins from
  // this test's own folder. Restart() keeps the same order.
  IAPManagerTest() {
    PlayerPrefs::Open(Folder() / "prefs.db");
    test.emplace();
  }

  // Connects the manager and steps one frame for the store's answer. Purchases the store still
  // held are paid by the time this returns, so a test that expects such a payment reads Coins()
  // before the call.
  IAPManager* ReadyManager() {
    IAPManager* manager = IAPManager::Instance();
    manager->InitStoreIAP();
    test->Step();
    return manager;
  }
  // The engine goes first, because its managers disconnect from the store as they are destroyed;
  // the new one comes last, so that it starts from the reopened preference file.
  void Restart() {
    test.reset();
    store.Reset();
    PlayerPrefs::Close();
    PlayerPrefs::Open(Folder() / "prefs.db");
    test.emplace();
  }
  // The callback keeps a reference, so the vector has to outlive the answer. An empty vector means
  // that the caller has not heard yet, and its size shows how often it was told.
  std::function<void(bool)> Record(std::vector<bool>& into) {
    return [&into](bool bought) { into.push_back(bought); };
  }
  // Asks Instance() afresh on each call, so the helper still works after Restart() has replaced
  // the engine.
  int32_t Coins() { return DatabaseManager::Instance()->CurrencyProfile.Coin.Value(); }
  // The product has to be one of the database's packs: the index is cast to an unsigned type, so a
  // negative one becomes huge and at() throws instead of reading outside the list.
  int32_t PackCoins(const std::string& productId) {
    const auto& items = DatabaseManager::Instance()->Store.Items;
    return items.at(static_cast<size_t>(DatabaseManager::Instance()->Store.IndexOf(productId))).currencyCount;
  }

  SandboxStore& store = SandboxServices::Store();
  // Optional, so that a test can end the engine and start another while the fixture and its folder
  // stay.
  std::optional<TestEngine> test;
};

// A store of a test's own: it answers at once and remembers what it was asked.
class RecordingStore final : public PurchaseService, public StoreController {
 public:
  // The listener is called before this function returns, so both fields are filled first; a
  // purchase made from inside OnInitialized would already find them set.
  void Initialize(StoreListener& connected, std::vector<ProductDefinition> registered) override {
    listener = &connected;
    products = std::move(registered);
    connected.OnInitialized(*this);
  }
  // Clears the listener only if it is the one connected now, so an older manager that leaves late
  // cannot cut off its successor.
  void Disconnect(const StoreListener& gone) override {
    if (listener == &gone) listener = nullptr;
  }
  // Only notes the request. The test plays the store's answer itself by calling ProcessPurchase on
  // the listener.
  void InitiatePurchase(const std::string& productId) override { started.push_back(productId); }
  void ConfirmPendingPurchase(const PurchaseReceipt& receipt) override { confirmed.push_back(receipt); }

  StoreListener* listener = nullptr;
  std::vector<ProductDefinition> products;
  std::vector<std::string> started;
  std::vector<PurchaseReceipt> confirmed;
};

}  // namespace

TEST_F(IAPManagerTest, TheManagerBuysThroughWhicheverServiceIsRegistered) {
  // Static because the factory below captures nothing and hands out its address, and because the
  // manager still disconnects from it while the engine is taken down.
  static RecordingStore recording;
  recording = {};
  // Registered before the manager is first asked for, so that its InitStoreIAP reaches this
  // service and not the sandbox.
  Provider<PurchaseService>::Register([]() -> PurchaseService* { return &recording; });
  IAPManager* manager = IAPManager::Instance();
  manager->InitStoreIAP();
  ASSERT_EQ(recording.products.size(), manager->Items.size());
  EXPECT_TRUE(store.Products().empty()) << "the sandbox is not asked";
  ASSERT_TRUE(manager->IsStoreReady());

  const int32_t before = Coins();
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  EXPECT_EQ(recording.started, std::vector<std::string>{"coins_500"});
  const PurchaseReceipt receipt{"coins_500", "recorded-1"};
  // One call does the whole payment: the receipt's product adds 500 coins, the waiting caller
  // hears true, and the same receipt goes back to the service as confirmed.
  EXPECT_EQ(recording.listener->ProcessPurchase(receipt), PurchaseProcessingResult::Complete);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(Coins(), before + 500);
  EXPECT_EQ(recording.confirmed, std::vector<PurchaseReceipt>{receipt});

  test.reset();
  EXPECT_EQ(recording.listener, nullptr) << "a manager that goes disconnects from its service";
}

TEST_F(IAPManagerTest, WithNoServiceRegisteredNothingCanBeBoughtAndTheLogSaysWhy) {
  // A null factory leaves no service to ask. The purchase below must then answer false within the
  // call, with no frame stepped, or its caller would wait for good.
  Provider<PurchaseService>::Register(nullptr);
  LogCapture log;
  IAPManager* manager = IAPManager::Instance();
  manager->InitStoreIAP();
  test->Step();
  EXPECT_TRUE(log.Contains("no purchase service is registered"));
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(IAPManagerTest, TheManagerInTheSceneIsTakenElseOneFromTheTemplateKeptThroughSceneLoads) {
  // A component added by hand has none of the template's items. The empty list below thus tells
  // the placed manager from one made out of the template.
  IAPManager* placed = SceneObject::Create("Placed")->AddComponent<IAPManager>();
  EXPECT_EQ(IAPManager::Instance(), placed);
  EXPECT_TRUE(placed->Items.empty());
  // The step after Destroy lets the placed manager go, so that the next Instance() finds none and
  // has to make one.
  SceneObject::Destroy(&placed->GameObject());
  test->Step();
  IAPManager* made = IAPManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->GameObject().Name(), "Placed");
  EXPECT_FALSE(made->Items.empty()) << "made from its template";
  // The weak reference turns false when its object is destroyed. It proves that the scene really
  // was unloaded; without it, the manager's survival would show nothing.
  const WeakRef<SceneObject> other = SceneObject::Create("Other");
  test->Engine().GetScene().LoadScene("Empty");
  test->Step();
  EXPECT_FALSE(other) << "the scene was unloaded";
  EXPECT_EQ(IAPManager::Instance(), made) << "kept through the scene load";
}

TEST_F(IAPManagerTest, TheTemplatesProductsAreRegisteredWithTheirTitlesAndTheStoreAnswersLater) {
  IAPManager* manager = IAPManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(IAPManager::Instance(), manager);
  ASSERT_FALSE(manager->Items.empty());
  manager->InitStoreIAP();
  // The products reach the store within InitStoreIAP, in the order of Items, which lets the loop
  // compare them by index. Only the store's readiness needs a frame.
  ASSERT_EQ(store.Products().size(), manager->Items.size());
  for (size_t i = 0; i < manager->Items.size(); ++i) {
    EXPECT_EQ(store.Products()[i].id, manager->Items[i].itemName);
    EXPECT_FALSE(store.Products()[i].title.empty()) << "the store's dialog names the product";
  }
  EXPECT_FALSE(manager->IsStoreReady()) << "the service answers on a later frame";
  test->Step();
  EXPECT_TRUE(manager->IsStoreReady());
}

TEST_F(IAPManagerTest, ACompletedPurchaseIsPaidThenConsumedAndReportsTrueOnce) {
  IAPManager* manager = ReadyManager();
  const int32_t before = Coins();
  store.SetPurchaseAnswer(Answer::Complete);
  std::vector<bool> results;
  // The check inside the callback fixes the order: the coins are added before the caller is told,
  // so a page may show the new balance straight away.
  manager->Purchase("coins_500", [&](bool bought) {
    results.push_back(bought);
    EXPECT_EQ(Coins(), before + 500) << "the caller hears of a purchase already paid";
  });
  EXPECT_TRUE(results.empty());
  test->Step();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(PlayerPrefs::GetInt("Currency_Coin"), before + 500);
  EXPECT_EQ(store.Consumed(), std::vector<std::string>{"coins_500"});
  EXPECT_TRUE(store.Pending().empty());

  // Delivered within the call, without a step. The pack is the same as before, so payments must
  // not be told apart by product: 500 and another 500 make 1000.
  store.DeliverCompletedPurchase("coins_500");  // another purchase of the same pack, finished outside the game
  EXPECT_EQ(results, std::vector<bool>{true}) << "no caller waits any more";
  EXPECT_EQ(Coins(), before + 1000) << "a second purchase is a second payment";
}

TEST_F(IAPManagerTest, CancelledAndFailedPurchasesOfEachPackReportFalseOnceAndPayNothing) {
  IAPManager* manager = ReadyManager();
  const int32_t before = Coins();
  // Each round buys on the same manager, so a cancelled or failed purchase also has to leave it
  // free for the next one. Three frames instead of one give a repeated report time to show.
  for (const auto& item : manager->Items) {
    for (Answer answer : {Answer::Cancel, Answer::Fail}) {
      store.SetPurchaseAnswer(answer);
      std::vector<bool> results;
      manager->Purchase(item.itemName, Record(results));
      test->Step(3);
      EXPECT_EQ(results, std::vector<bool>{false}) << item.itemName;
    }
  }
  EXPECT_TRUE(store.Consumed().empty());
  EXPECT_EQ(Coins(), before);
}

// Only one purchase runs at a time. The refused one answers its own callback and leaves the first
// one's in place; if it replaced that callback, the first caller would never hear.
TEST_F(IAPManagerTest, ASecondPurchaseWhileTheFirstRunsIsRefusedAndTheFirstCallerStillHears) {
  IAPManager* manager = ReadyManager();
  const int32_t before = Coins();
  std::vector<bool> first, second;
  manager->Purchase("coins_500", Record(first));  // the dialog waits for the player
  LogCapture log;
  manager->Purchase("coins_2500", Record(second));
  EXPECT_EQ(second, std::vector<bool>{false}) << "refused at once";
  EXPECT_TRUE(log.Contains("\"coins_500\" still runs"));
  test->Step(3);
  ASSERT_NE(store.DialogButton(true), nullptr) << "the first purchase is still offered";
  // The button's handler finishes the purchase within this call, so the checks need no further
  // step.
  store.DialogButton(true)->onClick.Invoke();
  EXPECT_EQ(first, std::vector<bool>{true});
  EXPECT_EQ(second, std::vector<bool>{false});
  EXPECT_EQ(Coins(), before + 500) << "what was bought is paid";
  EXPECT_EQ(store.Consumed(), std::vector<std::string>{"coins_500"});
}

TEST_F(IAPManagerTest, APurchaseOfAnotherPackIsPaidAsItselfAndNotReportedToTheCaller) {
  IAPManager* manager = ReadyManager();
  const int32_t before = Coins();
  // Leaves coins_500 without an answer, so that the completion of coins_6500 is the only one to
  // arrive. The payment follows the product on the receipt, and the callback is kept for the pack
  // that was asked for.
  store.SetPurchaseAnswer(Answer::Never);
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  store.DeliverCompletedPurchase("coins_6500");  // finished elsewhere meanwhile
  EXPECT_TRUE(results.empty()) << "the caller asked for another pack";
  EXPECT_EQ(Coins(), before + PackCoins("coins_6500"));
  EXPECT_EQ(store.Consumed(), std::vector<std::string>{"coins_6500"});
}

TEST_F(IAPManagerTest, APurchaseThatNeverEndsLeavesTheCallerWaiting) {
  IAPManager* manager = ReadyManager();
  store.SetPurchaseAnswer(Answer::Never);
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  test->Step(30);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(store.IsPurchasing());
}

TEST_F(IAPManagerTest, BeforeTheStoreIsReadyAPurchaseReportsFalseAtOnce) {
  IAPManager* manager = IAPManager::Instance();
  // No step follows, so the service has not answered yet and the purchase meets a manager that is
  // not ready.
  manager->InitStoreIAP();
  std::vector<bool> results;
  LogCapture log;
  manager->Purchase("coins_500", Record(results));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("not ready"));

  store.Reset();
  store.SetInitializeAnswer(SandboxStore::InitializeAnswer::Fail);
  // The failed start is reported on a later frame too, hence the step. Buying by index is then
  // refused at once, just as buying by name was above.
  IAPManager::Instance()->InitStoreIAP();
  test->Step();
  EXPECT_TRUE(log.Contains("did not start"));
  manager->Purchase(0, Record(results));
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(IAPManagerTest, UnknownProductsAndIndexesFail) {
  IAPManager* manager = ReadyManager();
  store.SetPurchaseAnswer(Answer::Complete);
  std::vector<bool> results;
  manager->Purchase("coins_1000000", Record(results));
  test->Step();
  EXPECT_EQ(results, std::vector<bool>{false}) << "a product that is not registered cannot be bought";
  LogCapture log;
  // The overload that takes an index refuses one past the end and a negative one within the call,
  // without reaching the store.
  manager->Purchase(99, Record(results));
  manager->Purchase(-1, Record(results));
  EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(log.Contains("no item 99"));

  // A valid index buys the product named by that item. It also shows that the refusals before it
  // left no purchase marked as running.
  manager->Purchase(1, Record(results));
  test->Step();
  EXPECT_EQ(results.back(), true);
  EXPECT_EQ(store.Consumed(), std::vector<std::string>{manager->Items[1].itemName});
}

TEST_F(IAPManagerTest, APurchaseThatNoPackPaysIsKeptWithTheStore) {
  IAPManager* manager = ReadyManager();
  // The manager's Items say what is registered with the store, while the database's packs say what
  // is paid. An entry added only here can be bought but has no coins behind it; the second
  // InitStoreIAP registers the longer list.
  manager->Items.push_back({"unsold", "coins_unsold", u"?", 1000});
  manager->InitStoreIAP();
  test->Step();
  store.SetPurchaseAnswer(Answer::Complete);
  std::vector<bool> results;
  LogCapture log;
  manager->Purchase("coins_unsold", Record(results));
  test->Step();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("no coin pack is sold as \"coins_unsold\""));
  ASSERT_EQ(store.Pending().size(), 1u) << "not consumed: it is owed";
  EXPECT_TRUE(store.Consumed().empty());
}

TEST_F(IAPManagerTest, APurchaseLeftFromAnEarlierRunIsPaidAtTheNextStartWithNoPageWaiting) {
  ReadyManager();
  store.SetPurchaseAnswer(Answer::Complete);
  const int32_t before = Coins();
  // The manager object still exists, but the store no longer has a listener to hand the completion
  // to, so the purchase stays pending and no coins are added.
  store.Disconnect(*IAPManager::Instance());  // the game is gone when the store answers
  store.DeliverCompletedPurchase("coins_2500");
  ASSERT_EQ(store.Pending().size(), 1u);
  EXPECT_EQ(Coins(), before);

  Restart();
  ASSERT_EQ(store.Pending().size(), 1u) << "the store kept it in its file";
  ReadyManager();
  EXPECT_TRUE(store.Pending().empty());
  EXPECT_EQ(store.Consumed(), std::vector<std::string>{"coins_2500"});
  EXPECT_EQ(Coins(), before + PackCoins("coins_2500"));
  // The second restart would pay again if the store still held the purchase.
  Restart();
  ReadyManager();
  EXPECT_EQ(Coins(), before + PackCoins("coins_2500")) << "paid once";
}

// The process really ends (SIGKILL, in a child process) at each dangerous moment of a purchase; the
// next start pays it exactly once and the store no longer holds it.
TEST_F(IAPManagerTest, AGameKilledDuringAPurchaseIsPaidOnceOnTheNextStart) {
  // The two moments leave different states. At PurchaseRecorded the store holds the purchase and
  // no coins are stored; at BeforeConsuming the coins are stored too, and the next start must only
  // consume.
  for (const auto point : {SandboxStore::FaultPoint::PurchaseRecorded, SandboxStore::FaultPoint::BeforeConsuming}) {
    SCOPED_TRACE(point == SandboxStore::FaultPoint::PurchaseRecorded ? "after the store's answer"
                                                                     : "after the payment, before consuming");
    Restart();
    // Read anew in each round, as the coins of the round before stay in the file.
    const int32_t before = Coins();
    // The child opens the store files itself, as a new process does.
    test.reset();
    // ASSERT_EXIT runs its block in a child process, and what that changes in memory is lost to
    // this one. Only the files carry over, so this process lets go of the preferences first and
    // reopens them in Restart().
    PlayerPrefs::Close();
    ASSERT_EXIT(
        {
          PlayerPrefs::Open(Folder() / "prefs.db");
          test.emplace();
          IAPManager* manager = ReadyManager();
          store.SetPurchaseAnswer(Answer::Complete);
          store.SetFaultHook([point](SandboxStore::FaultPoint reached) {
            // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything on
            // the way out.
            if (reached == point) std::raise(SIGKILL);
          });
          manager->Purchase("coins_1200", [](bool) {});
          test->Step(3);
          std::exit(0);  // not reached when the fault point is
        },
        ::testing::KilledBySignal(SIGKILL), "");

    Restart();
    EXPECT_EQ(Coins(), before + (point == SandboxStore::FaultPoint::BeforeConsuming ? 1200 : 0))
        << "what the killed run had stored";
    ASSERT_EQ(store.Pending().size(), 1u) << "the store still holds the purchase";
    ReadyManager();
    // Both moments end at the same sum: 0 found and 1200 paid now, or 1200 found and nothing
    // added.
    EXPECT_EQ(Coins(), before + 1200);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency_Coin"), before + 1200);
    EXPECT_TRUE(store.Pending().empty());
    Restart();
    ReadyManager();
    EXPECT_EQ(Coins(), before + 1200) << "and never again";
  }
}

TEST_F(IAPManagerTest, TheWindowDialogAsksTheSandboxPlayer) {
  IAPManager* manager = ReadyManager();
  struct Case {
    bool buy;
    bool expected;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    std::vector<bool> results;
    manager->Purchase("coins_500", Record(results));
    ASSERT_NE(store.Dialog(), nullptr);
    Button* button = store.DialogButton(c.buy);
    ASSERT_NE(button, nullptr);
    // Press and release on the button, as a player would.
    const auto corners = button->GetTransform().WorldCorners();
    // Corners 0 and 2 lie opposite each other, so their average is the middle: (100, 40) and (300,
    // 100) give (200, 70).
    const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    test->Backend().SetPointer(centre, true);
    test->Step();
    // The release gets a frame of its own, so that the engine sees the pointer down and then up;
    // both in one frame would leave no press to end.
    test->Backend().SetPointer(centre, false);
    test->Step();
    EXPECT_EQ(results, std::vector<bool>{c.expected});
    EXPECT_FALSE(store.IsPurchasing());
    // The purchase is over before the dialog has to be gone; the dialog gets one more frame to
    // disappear.
    test->Step();
    EXPECT_EQ(store.Dialog(), nullptr);
  }
}

TEST_F(IAPManagerTest, TheSandboxDialogReadsOnItsPanel) {
  IAPManager* manager = ReadyManager();
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  ASSERT_NE(store.Dialog(), nullptr);
  label_contrast::LabelJudge judge;
  // Walks the dialog from its root and collects the labels it rejects, which Describe then lists
  // in the failure message.
  judge.Walk(*store.Dialog());
  EXPECT_TRUE(judge.failing.empty()) << label_contrast::Describe(judge.failing);
}

TEST_F(IAPManagerTest, TheDialogWritesThePriceWithThePersianThousandsSeparator) {
  IAPManager* manager = ReadyManager();
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  ASSERT_NE(store.Dialog(), nullptr);
  SceneObject* price = store.Dialog()->Find("Panel/Price");
  ASSERT_NE(price, nullptr);
  const std::u16string& text = price->GetComponent<TextLabel>()->Text();
  // This is 9000 in Persian digits with the separator U+066C after the 9. It is searched for
  // instead of compared whole, so the label may hold other text around the number.
  EXPECT_NE(text.find(u"۹٬۰۰۰"), std::u16string::npos) << Utf16ToUtf8(text);
  EXPECT_EQ(text.find(u','), std::u16string::npos) << "no Latin comma: " << Utf16ToUtf8(text);
  EXPECT_EQ(IAPManager::PriceText(0), u"") << "a product without a price shows none";
}

TEST_F(IAPManagerTest, AStoreAnswerAfterTheManagerIsGoneReachesNobody) {
  IAPManager* manager = ReadyManager();
  store.SetPurchaseAnswer(Answer::Complete);
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  // The manager goes while the answer is still due. Its waiting caller goes with it and hears
  // neither true nor false.
  SceneObject::Destroy(&manager->GameObject());
  test->Step(3);
  EXPECT_TRUE(results.empty());
}

// A damaged file of kept purchases, or something else in its place: every damaged copy is kept, the
// purchases still whole in it are paid once, and the player is told.
TEST_F(IAPManagerTest, ADamagedStoreFileIsKeptAsideItsWholePurchasesPaidAndThePlayerTold) {
  namespace fs = std::filesystem;
  // Two purchases owed, of transactions no other case has.
  const auto two = [](const std::string& tag) {
    // The tag ends up in both transaction names, so two("cut") gives sandbox-acut and
    // sandbox-bcut. A payment made in one case cannot make another case's purchases look paid
    // already.
    return R"({"pending": [{"product": "coins_500", "transaction": "sandbox-a)" + tag + R"("}, )" +
           R"({"product": "coins_1200", "transaction": "sandbox-b)" + tag + R"("}]})";
  };
  const auto write = [](const std::string& text) {
    return [text](const fs::path& file) { std::ofstream(file, std::ios::binary) << text; };
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    int32_t paid;  // what the purchases still whole in it are worth
  };
  std::string flipped = two("flipped");
  // Turning the list's opening bracket into a brace makes the file as a whole invalid JSON but
  // leaves both purchase objects untouched, so both are paid: 500 + 1200 = 1700.
  flipped[flipped.find('[')] = '{';
  // The cut text stops just before coins_1200, which leaves the first purchase whole and the
  // second broken, so 500 is paid. The last three cases hold no purchase to recover.
  const Case cases[] = {
      {"cut", write(two("cut").substr(0, two("cut").find("coins_1200"))), 500},
      {"a byte flipped", write(flipped), 1700},
      {"emptied", write(""), 0},
      {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }, 0},
      {"a link loop", [](const fs::path& file) { fs::create_symlink(file, file); }, 0},
  };
  const fs::path file = Paths::DataDir() / SandboxStore::FileName;
  // Counts across the rounds, because Restart() leaves the data folder as it is: the third round
  // has to find three copies.
  size_t copies = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const int32_t before = Coins();
    fs::create_directories(Paths::DataDir());
    // Clears whatever the round before left under this name, so that the folder or the link can be
    // created there.
    fs::remove_all(file);
    c.damage(file);
    LogCapture log;
    ReadyManager();
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_EQ(Coins(), before + c.paid);
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_NE(store.Notice(), nullptr) << "the player is told";
    size_t kept = 0;
    for (const auto& entry : fs::directory_iterator(Paths::DataDir()))
      kept += entry.path().filename().string().starts_with(std::string(SandboxStore::FileName) + ".damaged-");
    EXPECT_EQ(kept, ++copies) << "every damaged copy is kept";
    test->StepTime(SandboxStore::NoticeSeconds + 1);
    EXPECT_EQ(store.Notice(), nullptr) << "the notice goes by itself";
  }
  Restart();
  // Nothing is damaged before this start. The coins are read before the manager connects, so a
  // purchase paid a second time would show.
  const int32_t paid = Coins();
  ReadyManager();
  EXPECT_EQ(Coins(), paid) << "paid once";
  EXPECT_EQ(store.Notice(), nullptr) << "the file is sound again";
}

// A purchase the store never answers blocks the next one for a limited time only: then its caller
// hears false, a new purchase goes through, and its completion, coming late, is still paid once, as
// the pack it was.
TEST_F(IAPManagerTest, APurchaseTheStoreNeverAnswersStopsBlockingAfterTheLimitAndALateCompletionIsPaidOnce) {
  IAPManager* manager = ReadyManager();
  const int32_t before = Coins();
  store.SetPurchaseAnswer(Answer::Never);
  std::vector<bool> first, early, second;
  manager->Purchase("coins_500", Record(first));
  // One second short of the limit, at 59 of 60 seconds; the two seconds stepped further down bring
  // it to 61.
  test->StepTime(static_cast<float>(IAPManager::AnswerTimeLimitSeconds) - 1);
  // Holds for purchases started from now on; coins_500 stays unanswered.
  store.SetPurchaseAnswer(Answer::Complete);
  manager->Purchase("coins_2500", Record(early));
  EXPECT_EQ(early, std::vector<bool>{false}) << "refused within the limit";
  EXPECT_TRUE(first.empty());

  test->StepTime(2);
  LogCapture log;
  // By the time this call returns, the overdue purchase has been given up, its caller has heard
  // false and the new purchase is under way.
  manager->Purchase("coins_2500", Record(second));
  EXPECT_EQ(first, std::vector<bool>{false}) << "its caller stops waiting";
  EXPECT_TRUE(log.Contains("\"coins_500\" failed: the store gave no answer in 60 seconds"));
  test->Step();
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_EQ(Coins(), before + PackCoins("coins_2500"));

  // The pack is paid by its own receipt although the manager gave up on it, but no callback is
  // left to tell: its caller has already heard false.
  store.DeliverCompletedPurchase("coins_500");
  EXPECT_EQ(Coins(), before + PackCoins("coins_2500") + PackCoins("coins_500"));
  EXPECT_EQ(first, std::vector<bool>{false}) << "each caller hears once";
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_EQ(store.Consumed(), (std::vector<std::string>{"coins_2500", "coins_500"}));
}

// A purchase is consumed only once its coins and paid mark are in the preference file and in its
// last good copy. Until then the store keeps it; the next start pays one whose mark did not reach
// the file, and only consumes one whose mark did.
TEST_F(IAPManagerTest, APurchaseIsConsumedOnlyOnceItsPaymentIsInTheFileAndItsLastGoodCopy) {
  // A folder at this path blocks the write of the new last good copy, and the file put inside
  // keeps it from being removed as an empty folder.
  const std::filesystem::path obstacle = Folder() / "prefs.db.bak-new";
  struct Case {
    const char* name;
    std::function<void()> spoil;  // before the run: what keeps the payment from being stored
    bool markInFile;              // whether the next start finds the paid mark in the file
  };
  // The first case opens preferences below a path whose parent is a file, so nothing can be
  // created on disk and the paid mark is lost with the run. In the second the file itself is
  // written and only the copy fails, so the mark is found again.
  const Case cases[] = {
      {"the store lives in memory", [&] { PlayerPrefs::Open(Folder() / "prefs.db" / "under-a-file" / "prefs.db"); },
       false},
      {"the last good copy cannot be written",
       [&] {
         std::filesystem::create_directory(obstacle);
         std::ofstream(obstacle / "inside") << "in the way";
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const int32_t before = Coins();
    test.reset();
    c.spoil();
    test.emplace();
    LogCapture log;
    std::vector<bool> results;
    IAPManager* manager = ReadyManager();
    store.SetPurchaseAnswer(Answer::Complete);
    manager->Purchase("coins_500", Record(results));
    test->Step();
    EXPECT_EQ(results, std::vector<bool>{false}) << "not bought as far as the player can be sure";
    EXPECT_TRUE(log.Contains("not safely stored"));
    EXPECT_TRUE(store.Consumed().empty());
    ASSERT_EQ(store.Pending().size(), 1u) << "the store keeps it";

    // The obstacle has to go before the restart, or the payment could not be stored this time
    // either. Where there is none, remove_all does nothing.
    std::filesystem::remove_all(obstacle);
    Restart();
    EXPECT_EQ(Coins(), before + (c.markInFile ? 500 : 0));
    ReadyManager();
    // The first case finds 0 and is paid 500 now; the second finds 500 and is only consumed.
    EXPECT_EQ(Coins(), before + 500) << "paid once in all";
    EXPECT_TRUE(store.Pending().empty());
    Restart();
    ReadyManager();
    EXPECT_EQ(Coins(), before + 500);
  }
}

// The last good copy holds a purchase as soon as it is consumed: a store recovered from the copy
// still has its coins.
TEST_F(IAPManagerTest, AConsumedPurchaseSurvivesARecoveryFromTheLastGoodCopy) {
  IAPManager* manager = ReadyManager();
  const int32_t before = Coins();
  store.SetPurchaseAnswer(Answer::Complete);
  manager->Purchase("coins_500", [](bool) {});
  test->Step();
  ASSERT_EQ(store.Consumed(), std::vector<std::string>{"coins_500"});
  test.reset();
  PlayerPrefs::Close();
  // Replaces the whole file with bytes that are no database, so the next Open has only the last
  // good copy to go by. The preferences are closed beforehand, so that nothing is written over the
  // damage.
  std::ofstream(Folder() / "prefs.db", std::ios::trunc) << std::string(8192, 'x');
  LogCapture log;
  Restart();
  EXPECT_TRUE(log.Contains("recovered from their last good copy"));
  // The coins were added just before consuming, so a copy made any earlier would lack these 500.
  EXPECT_EQ(Coins(), before + 500);
}

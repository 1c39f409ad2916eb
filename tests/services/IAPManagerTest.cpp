#include "services/IAPManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/SandboxStore.h"
#include "engine/ui/Button.h"
#include "support/TestEngine.h"

using namespace engine;
using Answer = SandboxStore::Answer;

namespace {

// The manager of the shipped template, connected to a fresh sandbox store.
class IAPManagerTest : public ::testing::Test {
 protected:
  IAPManagerTest() { store.Reset(); }
  ~IAPManagerTest() override { store.Reset(); }

  IAPManager* ReadyManager() {
    IAPManager* manager = IAPManager::Instance();
    manager->InitStoreIAP();
    test.Step();
    return manager;
  }
  std::function<void(bool)> Record(std::vector<bool>& into) {
    return [&into](bool bought) { into.push_back(bought); };
  }

  SandboxStore& store = SandboxStore::Instance();
  TestEngine test;
};

}  // namespace

TEST_F(IAPManagerTest, TheTemplatesProductsAreRegisteredAndTheStoreAnswersLater) {
  IAPManager* manager = IAPManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(IAPManager::Instance(), manager);
  ASSERT_FALSE(manager->Items.empty());
  manager->InitStoreIAP();
  std::vector<std::string> ids;
  for (const auto& item : manager->Items) ids.push_back(item.itemName);
  EXPECT_EQ(store.Products(), ids);
  EXPECT_FALSE(manager->IsStoreReady()) << "the service answers on a later frame";
  test.Step();
  EXPECT_TRUE(manager->IsStoreReady());
}

TEST_F(IAPManagerTest, ACompletedPurchaseReportsTrueOnceAndIsConsumed) {
  IAPManager* manager = ReadyManager();
  store.SetPurchaseAnswer(Answer::Complete);
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  EXPECT_TRUE(results.empty());
  test.Step();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(store.Consumed(), std::vector<std::string>{"coins_500"});
  EXPECT_TRUE(store.Pending().empty());

  store.DeliverCompletedPurchase("coins_500");  // the same purchase reported again
  EXPECT_EQ(results, std::vector<bool>{true}) << "no caller waits any more";
}

TEST_F(IAPManagerTest, CancelledAndFailedPurchasesReportFalseOnce) {
  IAPManager* manager = ReadyManager();
  for (Answer answer : {Answer::Cancel, Answer::Fail}) {
    store.SetPurchaseAnswer(answer);
    std::vector<bool> results;
    manager->Purchase("coins_1200", Record(results));
    test.Step(3);
    EXPECT_EQ(results, std::vector<bool>{false});
  }
  EXPECT_TRUE(store.Consumed().empty());
}

TEST_F(IAPManagerTest, OfTwoPurchasesInARowOnlyTheSecondCallerHears) {
  IAPManager* manager = ReadyManager();
  store.SetPurchaseAnswer(Answer::Complete);
  std::vector<bool> first, second;
  manager->Purchase("coins_500", Record(first));
  manager->Purchase("coins_2500", Record(second));
  test.Step(3);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second.size(), 1u);
  EXPECT_EQ(store.Consumed().size(), 1u) << "the store runs one purchase at a time";
}

TEST_F(IAPManagerTest, APurchaseThatNeverEndsLeavesTheCallerWaiting) {
  IAPManager* manager = ReadyManager();
  store.SetPurchaseAnswer(Answer::Never);
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  test.Step(30);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(store.IsPurchasing());
}

TEST_F(IAPManagerTest, BeforeTheStoreIsReadyAPurchaseReportsFalseAtOnce) {
  IAPManager* manager = IAPManager::Instance();
  manager->InitStoreIAP();
  std::vector<bool> results;
  LogCapture log;
  manager->Purchase("coins_500", Record(results));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("not ready"));

  store.Reset();
  store.SetInitializeAnswer(SandboxStore::InitializeAnswer::Fail);
  IAPManager::Instance()->InitStoreIAP();
  test.Step();
  EXPECT_TRUE(log.Contains("did not start"));
  manager->Purchase(0, Record(results));
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(IAPManagerTest, UnknownProductsAndIndexesFail) {
  IAPManager* manager = ReadyManager();
  store.SetPurchaseAnswer(Answer::Complete);
  std::vector<bool> results;
  manager->Purchase("coins_1000000", Record(results));
  test.Step();
  EXPECT_EQ(results, std::vector<bool>{false}) << "a product that is not registered cannot be bought";
  LogCapture log;
  manager->Purchase(99, Record(results));
  manager->Purchase(-1, Record(results));
  EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(log.Contains("no item 99"));

  manager->Purchase(1, Record(results));
  test.Step();
  EXPECT_EQ(results.back(), true);
  EXPECT_EQ(store.Consumed(), std::vector<std::string>{manager->Items[1].itemName});
}

TEST_F(IAPManagerTest, APurchaseLeftFromAnEarlierSessionIsConsumedWithNoCaller) {
  store.DeliverCompletedPurchase("coins_6500");  // finished before the game connected
  EXPECT_EQ(store.Pending(), std::vector<std::string>{"coins_6500"});
  ReadyManager();
  EXPECT_TRUE(store.Pending().empty());
  EXPECT_EQ(store.Consumed(), std::vector<std::string>{"coins_6500"});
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
    const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    test.Backend().SetPointer(centre, true);
    test.Step();
    test.Backend().SetPointer(centre, false);
    test.Step();
    EXPECT_EQ(results, std::vector<bool>{c.expected});
    EXPECT_FALSE(store.IsPurchasing());
    test.Step();
    EXPECT_EQ(store.Dialog(), nullptr);
  }
}

TEST_F(IAPManagerTest, AStoreAnswerAfterTheManagerIsGoneReachesNobody) {
  IAPManager* manager = ReadyManager();
  store.SetPurchaseAnswer(Answer::Complete);
  std::vector<bool> results;
  manager->Purchase("coins_500", Record(results));
  SceneObject::Destroy(&manager->GameObject());
  test.Step(3);
  EXPECT_TRUE(results.empty());
}

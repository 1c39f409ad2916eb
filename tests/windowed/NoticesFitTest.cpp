/*
 * Checks texts that are set while the game runs against the labels that show them. The fixture
 * launches the game and lets it run for half a second, so the tests work on live scene objects
 * found by path or through the running services. Each test puts a text into its label, or makes a
 * service open its dialog, and then hands the object around it to ExpectFits. That helper collects
 * the overflows with the fixture's one rasterizer and reports them under a name for the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/TextLabel.h"
#include "frame/SaveProblemNotice.h"
#include "screens/TutorialMessagePopUp.h"
#include "services/FirebaseNotificationManager.h"
#include "services/IAPManager.h"
#include "services/sandbox/LocalPushService.h"
#include "services/sandbox/SandboxServices.h"
#include "services/sandbox/SandboxStore.h"
#include "support/GameScenario.h"
#include "support/LabelOverflow.h"

using namespace TavroWordGame;
using WriteProblem = engine::PreferenceStore::WriteProblem;

namespace {

// The texts that no page's template holds fit the labels that show them, measured with the game's
// fonts as the labels draw them: every tutorial message of the shipped content in the message pop-up,
// each cause in the notice that progress cannot be saved, the push question and the store's dialog.
class NoticesFit : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    Launch();
    driver->StepSeconds(0.5f);
  }
  // ADD_FAILURE doesn't stop the test, so one run reports each overflow found and the loops go on
  // to their next text. The what argument tells which text was in the label, as the same label is
  // reused for many.
  void ExpectFits(const engine::SceneObject& root, const std::string& what) {
    std::vector<Overflow> overflows;
    CollectOverflows(root, text, overflows);
    for (const Overflow& o : overflows) ADD_FAILURE() << what << ": " << Describe(o);
  }
  engine::sdl::TextRasterizer text;
};

}  // namespace

TEST_F(NoticesFit, EveryTutorialMessageFitsTheMessageLabel) {
  auto seasons = ContentLoader::LoadSeasons(ContentLoader::DefaultContentDir() / ContentLoader::SeasonsFileName);
  ASSERT_TRUE(seasons.Ok()) << seasons.Error().Describe();
  engine::SceneObject& popUp = TutorialMessagePopUp::Instance()->GameObject();
  auto* label = popUp.Find("Content/Panel/Message")->GetComponent<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  // Counts the texts really checked. Without the check after the loops, content in which each
  // msgTutorial is empty would pass with nothing measured.
  int messages = 0;
  for (const SeasonGameClass& season : seasons.Value())
    for (const LevelDataClass& level : season.Levels) {
      if (level.msgTutorial.empty()) continue;
      ++messages;
      label->SetText(level.msgTutorial);
      ExpectFits(popUp, "the message of " + engine::Utf16ToUtf8(season.name) + " " + engine::Utf16ToUtf8(level.name));
    }
  EXPECT_GT(messages, 0) << "the shipped content has tutorial messages";
}

TEST_F(NoticesFit, EachSaveProblemFitsTheNotice) {
  const std::string notice = "Canvas/Overlay/UIManager/SaveNotice";
  const auto* component = PointerDriver::Find(notice)->GetComponent<SaveProblemNotice>();
  ASSERT_NE(component, nullptr);
  engine::SceneObject* panel = PointerDriver::Find(notice + "/Panel");
  auto* label = PointerDriver::Find(notice + "/Panel/Text")->GetComponent<engine::TextLabel>();
  // The causes are listed by hand, so one added to WriteProblem is not measured until it is added
  // here too. The text comes straight from ShownFor, so no write has to fail.
  for (const WriteProblem problem : {WriteProblem::DiskFull, WriteProblem::ReadOnly, WriteProblem::Other}) {
    label->SetText(component->ShownFor(problem));
    ExpectFits(*panel, std::string(engine::PreferenceStore::ProblemText(problem)));
  }
}

TEST_F(NoticesFit, ThePushQuestionFitsItsDialog) {
  LocalPushService& push = FirebaseNotificationManager::Instance()->Service();
  // The answer mode is set before the request, since the request is what should put the question
  // on screen.
  push.SetPermissionAnswer(LocalPushService::PermissionAnswer::Ask);
  push.RequestPermissionAsync();
  driver->Step();
  ASSERT_NE(push.PermissionDialog(), nullptr);
  ExpectFits(*push.PermissionDialog(), "the push question");
}

TEST_F(NoticesFit, TheStoresDialogFitsForEveryProduct) {
  SandboxStore& store = SandboxServices::Store();
  store.SetPurchaseAnswer(SandboxStore::Answer::Dialog);
  IAPManager& purchases = *IAPManager::Instance();
  ASSERT_FALSE(purchases.Items.empty());
  for (const IAPManager::ItemClass& item : purchases.Items) {
    purchases.Purchase(item.itemName, {});
    driver->Step();
    ASSERT_NE(store.Dialog(), nullptr) << item.itemName;
    ExpectFits(*store.Dialog(), "the store's dialog for " + item.itemName);
    // Answers the dialog and steps twice before the next purchase, so that no product is asked for
    // while the previous question is still open.
    store.DialogButton(false)->onClick.Invoke();
    driver->Step(2);
  }
}

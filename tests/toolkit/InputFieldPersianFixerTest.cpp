/*
 * Checks that text put into an input field shows up, shaped as Persian, on a separate label. The
 * fixture puts the field and the fixer on one object and the label on a child of it; the tests
 * then drive the field through SetText and read the label back. The last test builds the fixer
 * without a field and reads the log instead.
 */
#include "toolkit/InputFieldPersianFixer.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "support/TestEngine.h"

namespace {

class InputFieldPersianFixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject* object = engine::SceneObject::Create("Field");
    // Added before the fixer, which looks for its field while it is being added: nothing here
    // assigns inputField.
    field = object->AddComponent<engine::InputField>();
    fixer = object->AddComponent<InputFieldPersianFixer>();
    label = engine::SceneObject::Create("Shown", object)->AddComponent<engine::TextLabel>();
    fixer->PersianTxt = label;
  }

  TestEngine test;
  engine::InputField* field = nullptr;
  InputFieldPersianFixer* fixer = nullptr;
  engine::TextLabel* label = nullptr;
};

TEST_F(InputFieldPersianFixerTest, FindsTheFieldOnItsObject) { EXPECT_EQ(fixer->inputField, field); }

TEST_F(InputFieldPersianFixerTest, EveryChangeOfTheTypedTextShowsItsPersianLayout) {
  field->SetText(u"\u0633\u0644\u0627\u0645");  // seen, lam, alef, meem
  // Four letters give three shapes and a space: lam and alef join into one ligature, and in visual
  // order the meem typed last comes first.
  EXPECT_EQ(label->Text(), u"\uFEE1\uFEFC\uFEB3 ");
  // Two words stay on one row, the first word read on the right.
  field->SetText(u"\u06CC\u06A9 \u062F\u0648");
  EXPECT_EQ(label->Text(), u"\uFEED\uFEA9 \uFB8F\uFBFE ");
  field->SetText(u"");
  EXPECT_EQ(label->Text(), u"");
}

TEST(InputFieldPersianFixerAloneTest, WithoutAFieldItSaysSoAndShowsNothing) {
  TestEngine test;
  engine::LogCapture log;
  auto* fixer = engine::SceneObject::Create("Bare")->AddComponent<InputFieldPersianFixer>();
  EXPECT_EQ(fixer->inputField, nullptr);
  EXPECT_TRUE(log.Contains("has no input field"));
}

}  // namespace

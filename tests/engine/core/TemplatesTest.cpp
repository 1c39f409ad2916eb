/*
 * Builds templates from fixture files and checks the resulting tree, then checks that broken ones
 * log one clear line and leave nothing behind. TemplateProbe and its two record types declare the
 * fields to bind, and the probe's Awake notes whether references were already set when it ran. The
 * fixture tests read a shared templates folder, while the last test makes its own, since it needs
 * a folder and a looping link in place of files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// A record inside the probe, so that a reference is also bound one level down; its holder is one
// of the two that Awake looks at.
struct PanelRecord {
  Color color;
  Image* holder = nullptr;
  std::vector<int32_t> sizes;
  void Author(Fields& f) { f("color", color)("holder", holder)("sizes", sizes); }
};

// Used as a vector element that holds a vector itself, so binding must go through two levels of
// lists.
struct LayoutRecord {
  int32_t count = 0;
  std::vector<Vector2> points;
  void Author(Fields& f) { f("count", count)("points", points); }
};

// Declares one field of each kind; remembers what its creation step saw.
class TemplateProbe : public Component {
 public:
  int32_t count = 1;
  float speed = 1;
  std::u16string title;
  Color tint;
  Vector2 offset;
  SceneObject* wheel = nullptr;
  Image* wheelImage = nullptr;
  std::vector<Image*> letters;
  PanelRecord panel;
  std::vector<LayoutRecord> layouts;
  Sprite icon;
  AudioClip clip;
  // Written by Awake and read by the test afterwards; it is not declared in Author, so it is no
  // template field.
  bool referencesBoundAtAwake = false;

  void Author(Fields& f) override {
    f("count", count)("speed", speed)("title", title)("tint", tint)("offset", offset)("wheel", wheel);
    f("wheelImage", wheelImage)("letters", letters)("panel", panel)("layouts", layouts)("icon", icon)("clip", clip);
  }

 protected:
  void Awake() override { referencesBoundAtAwake = wheel != nullptr && panel.holder != nullptr; }
};
TAVRO_COMPONENT(TemplateProbe);

class TemplatesTest : public ::testing::Test {
 protected:
  // The macro must expand to a string literal, because it is joined to "/templates" at compile
  // time.
  ScopedAssets assets{TAVRO_TEST_FIXTURES "/templates"};
  TestEngine test;
};

}  // namespace

TEST_F(TemplatesTest, BuildsTheTreeAndBindsEveryKindOfField) {
  SceneObject* board = Templates::Instantiate("Test/Board", nullptr);
  ASSERT_NE(board, nullptr);
  auto* probe = board->GetComponent<TemplateProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 7);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->title, u"تاورو");
  // The alpha is a byte of 128 brought to the range 0 to 1, about 0.502.
  EXPECT_NEAR(probe->tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(probe->offset, (Vector2{1, 2}));
  EXPECT_EQ(probe->wheel, board->Find("Wheel"));
  // An object field takes the object at the path, while an Image field takes the Image on it.
  EXPECT_EQ(probe->wheelImage, board->Find("Wheel/Deck")->GetComponent<Image>());
  ASSERT_EQ(probe->letters.size(), 2u);
  EXPECT_EQ(probe->letters[1], board->Find("Wheel/L1")->GetComponent<Image>());
  EXPECT_EQ(probe->panel.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(probe->panel.holder, probe->letters[1]);
  EXPECT_EQ(probe->panel.sizes, (std::vector<int32_t>{3, 4}));
  ASSERT_EQ(probe->layouts.size(), 2u);
  EXPECT_EQ(probe->layouts[0].points[1], (Vector2{1, 0}));
  EXPECT_EQ(probe->layouts[1].count, 4);
  EXPECT_EQ(probe->icon.name, "ui/coin");
  EXPECT_EQ(probe->clip.name, "sfx/coin");
  EXPECT_TRUE(probe->referencesBoundAtAwake) << "fields are bound before the creation steps run";

  // Nested templates take the node's own name, flag and rectangle.
  SceneObject* l0 = board->Find("Wheel/L0");
  EXPECT_EQ(l0->GetTransform().AnchoredPosition(), (Vector2{0, 200}));
  EXPECT_EQ(l0->GetTransform().SizeDelta(), (Vector2{120, 120}));
  EXPECT_FALSE(board->Find("Wheel/L1")->ActiveSelf());
  EXPECT_EQ(l0->Find("Text")->GetComponent<TextLabel>()->text, u"ب");
  // Paths inside a nested template start at that template's own root.
  auto* letterProbe = l0->GetComponent<TemplateProbe>();
  EXPECT_EQ(letterProbe->wheel, l0->Find("Text"));
  EXPECT_EQ(letterProbe->wheelImage, l0->GetComponent<Image>());
}

TEST_F(TemplatesTest, BadTemplatesAreClearErrorsAndBuildNothing) {
  struct Case {
    const char* path;
    std::vector<std::string> fragments;  // all must appear in the logged error
  };
  const std::vector<Case> cases = {
      {"Test/BadField", {"BadField.json", "Bad/Inner", "TemplateProbe", "cuont", "unknown field"}},
      {"Test/BadPath", {"BadPath.json", "wheel", "Nowhere/Else"}},
      {"Test/BadType", {"BadType.json", "NoSuchComponent"}},
      {"Test/BadValue", {"BadValue.json", "panel.sizes[1]", "whole number"}},
      {"Test/SelfNested", {"nested too deeply"}},
      {"Test/Missing", {"Missing.json", "no such template"}},
      {"../outside", {"not a resource path"}},
  };
  for (const auto& c : cases) {
    LogCapture capture;
    // With no parent a copy becomes a root of the scene, so an unchanged count shows that nothing
    // was left half built.
    const size_t rootsBefore = test.Engine().GetScene().RootCount();
    EXPECT_EQ(Templates::Instantiate(c.path, nullptr), nullptr) << c.path;
    EXPECT_EQ(test.Engine().GetScene().RootCount(), rootsBefore) << c.path;
    // An assertion, since Lines()[0] is read below when a fragment is absent.
    ASSERT_EQ(capture.Lines().size(), 1u) << c.path;
    for (const auto& fragment : c.fragments)
      EXPECT_TRUE(capture.Contains(fragment)) << c.path << ": " << capture.Lines()[0];
  }
}

TEST(TemplateFiles, WhatIsInATemplatesPlaceIsNamed) {
  TempFolder folder;
  // A folder with the file's name stands where the template's file belongs; the link after it
  // points at itself, as its target is relative to its own folder.
  std::filesystem::create_directories(folder.Path() / "Pages" / "Folder.json");
  std::filesystem::create_symlink("Loop.json", folder.Path() / "Pages" / "Loop.json");
  ScopedAssets assets(folder.Path());
  TestEngine test;
  const struct {
    const char* path;
    const char* problem;
  } cases[] = {{"Pages/Folder", "Folder.json: is a folder, not a file"},
               {"Pages/Loop", "Loop.json: cannot be opened: Too many levels of symbolic links"},
               {"Pages/Missing", "Missing.json: no such template"}};
  for (const auto& c : cases) {
    LogCapture capture;
    EXPECT_EQ(Templates::Instantiate(c.path, nullptr), nullptr) << c.path;
    ASSERT_EQ(capture.Lines().size(), 1u) << c.path;
    EXPECT_TRUE(capture.Contains(c.problem)) << capture.Lines()[0];
  }
}

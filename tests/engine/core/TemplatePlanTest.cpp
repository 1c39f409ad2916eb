/*
 * Instantiates templates from JSON files written into a temporary folder, turns each copy into
 * indented text and compares it with an expected tree. PlanProbe declares fields of many kinds,
 * and the Describe functions print only what differs from a fresh object or probe, so a field
 * wrongly set or wrongly left alone changes the text. The other tests check that a failing
 * template logs the same line at each attempt, and that a changed file counts only once the cache
 * is cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

// Copies built from a template's plan are the trees that building straight from the JSON gave:
// the expected trees below were written by that earlier code from the same files.

using namespace engine;

namespace {

// Used both as a single field and as a vector's element. The two start differently: a new element
// has weight 5, while PlanProbe's own slot starts at 8 with one tag.
struct PlanSlot {
  int32_t weight = 5;
  Transform* anchor = nullptr;
  std::vector<std::string> tags;
  void Author(Fields& f) { f("weight", weight)("anchor", anchor)("tags", tags); }
};

class PlanBase : public Component {
 public:
  float speed = 3;
  SceneObject* target = nullptr;
  void Author(Fields& f) override { f("speed", speed)("target", target); }
};

// The type the templates name as "PlanProbe". Several fields start at values that are not zero or
// empty, so that an empty list or a zero in the source can be told from an absent key.
class PlanProbe : public PlanBase {
 public:
  enum class Mode { First, Second, Third };
  int32_t count = 9;
  std::string label = "default";
  std::vector<int32_t> sizes{1, 2};
  PlanSlot slot{8, nullptr, {"kept"}};  // a record keeps what its source does not name
  std::vector<PlanSlot> slots;
  std::vector<PlanProbe*> peers;
  Image* image = nullptr;
  Color tint;
  Vector3 offset;
  Mode mode = Mode::First;

  void Author(Fields& f) override {
    PlanBase::Author(f);
    f("count", count)("label", label)("sizes", sizes)("slot", slot)("slots", slots)("peers", peers);
    f("image", image)("tint", tint)("offset", offset)("mode", mode)("speed", speed);  // "speed" again: the first binds
  }
};
TAVRO_COMPONENT(PlanProbe);

// Gives at most four significant digits, so an alpha of 128/255 prints as 0.502. Negative zero
// compares equal to 0.0f and is replaced, as it would otherwise print as "-0".
std::string Number(float value) {
  std::ostringstream out;
  out << std::setprecision(4) << (value == 0.0f ? 0.0f : value);
  return out.str();
}
std::string Vec(Vector2 v) { return "(" + Number(v.x) + "," + Number(v.y) + ")"; }
std::string Vec(Vector3 v) { return "(" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + ")"; }

// An object's place for messages: its path from the copy's root, or "^Name" outside the copy.
std::string Place(const SceneObject* object, const SceneObject* root) {
  if (!object) return "-";
  std::string path;
  // Climbs towards the top and puts each name in front: Button, Panel/Button, Root/Panel/Button.
  // Running out of parents without meeting root means the object lies outside the copy.
  for (const SceneObject* o = object; o; o = o->Parent()) {
    path = o->Name() + (path.empty() ? "" : "/" + path);
    if (o == root) return path;
  }
  return "^" + object->Name();
}
std::string Place(const Component* component, const SceneObject* root) {
  return component ? Place(&component->GameObject(), root) : "-";
}
std::string Place(const Transform* transform, const SceneObject* root) {
  return transform ? Place(&transform->Owner(), root) : "-";
}

using Pairs = std::vector<std::pair<const char*, std::string>>;

// Only z is taken from the local position, since x and y also depend on the parent's size.
Pairs LayoutOf(const SceneObject& object) {
  const Transform& t = object.GetTransform();
  return {{"min", Vec(t.AnchorMin())},    {"max", Vec(t.AnchorMax())},       {"pos", Vec(t.AnchoredPosition())},
          {"size", Vec(t.SizeDelta())},   {"pivot", Vec(t.Pivot())},         {"rot", Vec(t.LocalEulerAngles())},
          {"scale", Vec(t.LocalScale())}, {"z", Number(t.LocalPosition().z)}};
}

// The order of the pairs must be the same for any probe, because WriteChanges compares by index.
// Lists end each element with a semicolon, so no elements give an empty string and a null peer
// gives "-;".
Pairs FieldsOf(const PlanProbe& probe, const SceneObject* root) {
  std::string sizes, slot, slots, peers;
  for (int32_t size : probe.sizes) sizes += std::to_string(size) + ";";
  // Weight, anchor and number of tags: 8@Root/Panel/Button:1 is weight 8 with one tag. The tags'
  // text is not shown, so only their number is checked.
  auto describe = [root](const PlanSlot& s) {
    return std::to_string(s.weight) + "@" + Place(s.anchor, root) + ":" + std::to_string(s.tags.size());
  };
  for (const PlanSlot& s : probe.slots) slots += describe(s) + ";";
  for (const PlanProbe* peer : probe.peers) peers += Place(peer, root) + ";";
  return {{"speed", Number(probe.speed)},
          {"target", Place(probe.target, root)},
          {"count", std::to_string(probe.count)},
          {"label", probe.label},
          {"sizes", sizes},
          {"slot", describe(probe.slot)},
          {"slots", slots},
          {"peers", peers},
          {"image", Place(probe.image, root)},
          {"tint", Number(probe.tint.g) + "," + Number(probe.tint.a)},
          {"offset", Vec(probe.offset)},
          {"mode", std::to_string(static_cast<int>(probe.mode))}};
}

// " key=value" for each pair that differs from the default.
void WriteChanges(const Pairs& pairs, const Pairs& defaults, std::ostringstream& out) {
  // Both lists must come from the same function, as pairs are matched by position and defaults has
  // to be at least as long as pairs.
  for (size_t i = 0; i < pairs.size(); ++i)
    if (pairs[i].second != defaults[i].second) out << " " << pairs[i].first << "=" << pairs[i].second;
}

// One line per object and per component, with what differs from a fresh one; references as paths.
void Describe(const SceneObject& object, const SceneObject& root, int depth, std::ostringstream& out) {
  // Made once and used as the measure of "fresh". The blank probe's references are null and print
  // as "-", so a null reference in a copy leaves no trace, while an emptied sizes prints as
  // "sizes=" because the default is "1;2;".
  static const SceneObject blank("blank");
  static const PlanProbe blankProbe;
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << object.Name() << (object.ActiveSelf() ? "" : " inactive");
  WriteChanges(LayoutOf(object), LayoutOf(blank), out);
  out << "\n";
  for (const auto& component : object.Components()) {
    out << std::string(static_cast<size_t>(depth) * 2 + 2, ' ') << ComponentRegistry::NameOf(*component);
    if (const auto* image = dynamic_cast<const Image*>(component.get()))
      out << " sprite=" << image->sprite.name << " green=" << Number(image->color.g);
    if (const auto* probe = dynamic_cast<const PlanProbe*>(component.get()))
      WriteChanges(FieldsOf(*probe, &root), FieldsOf(blankProbe, &root), out);
    out << "\n";
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Describe(*object.Child(i), root, depth + 1, out);
}

std::string Describe(const SceneObject& root) {
  std::ostringstream out;
  Describe(root, root, 0, out);
  return out.str();
}

class TemplatePlanTest : public ::testing::Test {
 protected:
  void Write(const std::string& resourcePath, const std::string& json) {
    const auto file = folder.Path() / (resourcePath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::trunc) << json;
  }

  TempFolder folder;
  // Members are made in this order and destroyed in reverse: the folder has to exist before assets
  // points at it, and the engine before host is created.
  ScopedAssets assets{folder.Path()};
  TestEngine test;
  // Copies are built under this, so that a path may climb out of its template.
  SceneObject* host = SceneObject::Create("Host");
};

// Paths in a component start at the root of the template that holds it, not at the component's
// object: the ".." on Root's first Panel therefore climbs to Host. An empty path and "." both name
// that root. A nested node's own keys go over the template's values and the rest stays, so Second
// keeps Row's anchors and size but has its own pivot and position. C0 is expected to stay
// inactive, as Cell is, although its node says "active": true.
const std::map<std::string, std::string> kFiles = {
    {"Test/Cell", R"({"name": "Cell", "sizeDelta": [50, 60], "active": false,
        "components": [{"type": "PlanProbe", "target": "Mark", "count": 1, "peers": [""]}],
        "children": [{"name": "Mark", "components": [{"type": "Image", "sprite": "ui/mark"}]}]})"},
    {"Test/Row", R"({"name": "Row", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 100],
        "children": [
          {"template": "Test/Cell", "name": "C0", "anchoredPosition": [10, 0], "active": true},
          {"template": "Test/Cell", "name": "C1", "z": -2, "rotation": [0, 0, 90], "scale": [2, 2, 1]}]})"},
    {"Test/Nesting", R"({"name": "Grid", "sizeDelta": [500, 400], "children": [
        {"template": "Test/Row"},
        {"template": "Test/Row", "name": "Second", "pivot": [0, 0], "anchoredPosition": [0, -100]}]})"},
    {"Test/References", R"({"name": "Root", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "components": [{"type": "PlanProbe", "target": "Panel/Button", "image": "Panel/Button",
          "peers": ["Panel", ".", null], "slot": {"anchor": "Panel/../Panel/Button", "tags": ["a"]},
          "slots": [{"weight": 1, "anchor": "Panel"}, {"tags": ["x", "y"]}]}],
        "children": [
          {"name": "Panel", "z": 4, "components": [{"type": "PlanProbe", "target": "..", "speed": 1.5}],
           "children": [{"name": "Button", "components": [{"type": "Image", "color": [1, 0.25, 0]}]}]},
          {"name": "Panel", "components": [{"type": "PlanProbe", "count": 2}]}]})"},
    {"Test/Arrays", R"({"name": "Lists", "children": [
        {"name": "A", "components": [{"type": "PlanProbe", "sizes": [], "slots": [], "peers": []}]},
        {"name": "B", "components": [{"type": "PlanProbe", "sizes": [3, 4, 5], "mode": 2, "tint": "#00FF0080",
          "offset": [1, 2], "label": "rows", "slots": [{"weight": 2, "tags": ["p"]}, {}],
          "peers": ["A", "B", "A"]}]},
        {"template": "Test/Cell", "name": "Nested", "sizeDelta": [5, 5]}]})"},
    {"Test/Defaults", R"({"name": "Plain", "components": [{"type": "PlanProbe"}, {"type": "PlanProbe", "speed": 7},
        {"type": "Image"}], "children": [{"name": "Empty"}, {}]})"},
};

TEST_F(TemplatePlanTest, CopiesAreTheTreesTheTemplateDescribes) {
  // All files come first, because templates name one another and the map goes in key order:
  // Test/Arrays is written before the Test/Cell it nests.
  for (const auto& [path, json] : kFiles) Write(path, json);
  struct Case {
    const char* path;
    const char* tree;
  };
  // In the References tree, slot=8@Root/Panel/Button:1 keeps the weight 8 its source does not
  // name, while the second element of slots starts anew with weight 5 and no anchor, giving 5@-:2.
  // In the Defaults tree the child without a name is called Object.
  const Case cases[] = {
      {"Test/Nesting", R"(Grid size=(500,400)
  Row min=(0,1) max=(1,1) size=(0,100)
    C0 inactive pos=(10,0) size=(50,60)
      PlanProbe target=Grid/Row/C0/Mark count=1 peers=Grid/Row/C0;
      Mark
        Image sprite=ui/mark green=1
    C1 inactive size=(50,60) rot=(0,0,90) scale=(2,2,1) z=-2
      PlanProbe target=Grid/Row/C1/Mark count=1 peers=Grid/Row/C1;
      Mark
        Image sprite=ui/mark green=1
  Second min=(0,1) max=(1,1) pos=(0,-100) size=(0,100) pivot=(0,0)
    C0 inactive pos=(10,0) size=(50,60)
      PlanProbe target=Grid/Second/C0/Mark count=1 peers=Grid/Second/C0;
      Mark
        Image sprite=ui/mark green=1
    C1 inactive size=(50,60) rot=(0,0,90) scale=(2,2,1) z=-2
      PlanProbe target=Grid/Second/C1/Mark count=1 peers=Grid/Second/C1;
      Mark
        Image sprite=ui/mark green=1
)"},
      {"Test/References", R"(Root min=(0,0) max=(1,1)
  PlanProbe target=Root/Panel/Button slot=8@Root/Panel/Button:1 slots=1@Root/Panel:0;5@-:2; peers=Root/Panel;Root;-; image=Root/Panel/Button
  Panel z=4
    PlanProbe speed=1.5 target=^Host
    Button
      Image sprite= green=0.25
  Panel
    PlanProbe count=2
)"},
      {"Test/Arrays", R"(Lists
  A
    PlanProbe sizes=
  B
    PlanProbe label=rows sizes=3;4;5; slots=2@-:1;5@-:0; peers=Lists/A;Lists/B;Lists/A; tint=1,0.502 offset=(1,2,0) mode=2
  Nested inactive size=(5,5)
    PlanProbe target=Lists/Nested/Mark count=1 peers=Lists/Nested;
    Mark
      Image sprite=ui/mark green=1
)"},
      {"Test/Defaults", R"(Plain
  PlanProbe
  PlanProbe speed=7
  Image sprite= green=1
  Empty
  Object
)"},
  };
  for (const Case& c : cases) {
    SceneObject* built = Templates::Instantiate(c.path, host);
    ASSERT_NE(built, nullptr) << c.path;
    EXPECT_EQ(Describe(*built), c.tree) << c.path;
    // A second copy is built from the same plan and comes out the same.
    SceneObject* again = Templates::Instantiate(c.path, host);
    ASSERT_NE(again, nullptr) << c.path;
    EXPECT_EQ(Describe(*again), c.tree) << c.path;
  }
}

TEST_F(TemplatePlanTest, AFailingTemplateFailsAtEveryCopyWithTheSameMessage) {
  Write("Test/Cell", kFiles.at("Test/Cell"));
  struct Case {
    const char* path;
    const char* json;
    const char* message;  // the whole logged line, as building straight from the JSON gave it
  };
  const std::string file = (folder.Path() / "Test").string();
  // The logged place is the object holding the component, so a bad path on S is reported at R/S
  // even though the path starts at R. In NoComponent the anchor "A" binds, since it wants a
  // Transform, and only the peer fails, because A has no PlanProbe.
  const Case cases[] = {
      {"Test/NoObject", R"({"name": "R", "children": [{"template": "Test/Cell", "name": "C"},
          {"name": "S", "components": [{"type": "PlanProbe", "target": "C/Gone"}]}]})",
       "error: cannot instantiate Test/NoObject: {dir}/NoObject.json: R/S: PlanProbe.target: no object at path "
       "\"C/Gone\""},
      {"Test/NoComponent", R"({"name": "R", "components": [{"type": "PlanProbe", "slots": [{}, {"anchor": "A"}],
          "peers": ["A"]}], "children": [{"name": "A"}]})",
       "error: cannot instantiate Test/NoComponent: {dir}/NoComponent.json: R: PlanProbe.peers[0]: the object at "
       "\"A\" has no component of the field's type"},
      {"Test/BadNested", R"({"name": "R", "children": [{"template": "Test/Cell", "name": "C", "sizeDelta": 3}]})",
       "error: cannot instantiate Test/BadNested: {dir}/BadNested.json: R/C: node.sizeDelta: expected [x, y]"},
      {"Test/BadRecord", R"({"name": "R", "components": [{"type": "PlanProbe", "slot": {"weight": 1.5}}]})",
       "error: cannot instantiate Test/BadRecord: {dir}/BadRecord.json: R: PlanProbe.slot.weight: must be a "
       "whole number"},
  };
  for (const Case& c : cases) {
    Write(c.path, c.json);
    std::string expected = c.message;
    // 5 is the length of "{dir}". Each message must hold it, or find returns npos and replace
    // throws.
    expected.replace(expected.find("{dir}"), 5, file);
    for (int attempt = 0; attempt < 2; ++attempt) {
      // A new capture for each attempt, so the second must log its own line rather than pass on
      // the first one's.
      LogCapture capture;
      EXPECT_EQ(Templates::Instantiate(c.path, host), nullptr) << c.path;
      // Nothing may be left under host, not even parts that come before the failing one, such as C
      // in NoObject.
      EXPECT_EQ(host->ChildCount(), 0u) << c.path;
      EXPECT_EQ(capture.Lines(), std::vector<std::string>{expected}) << c.path << ", attempt " << attempt;
    }
  }
}

TEST_F(TemplatePlanTest, AChangedFileIsReadAgainOnceTheCacheIsCleared) {
  Write("Test/Part", R"({"name": "Part", "components": [{"type": "PlanProbe", "count": 1}]})");
  Write("Test/Whole", R"({"name": "Whole", "children": [{"template": "Test/Part"}]})");
  auto countOf = [this] {
    // Each call that succeeds adds one more Whole under host; -1 stands for a failed build.
    SceneObject* whole = Templates::Instantiate("Test/Whole", host);
    return whole ? whole->Find("Part")->GetComponent<PlanProbe>()->count : -1;
  };
  ASSERT_EQ(countOf(), 1);

  // The nested file changes: copies keep coming from the plan until the cache is cleared.
  Write("Test/Part", R"({"name": "Part", "components": [{"type": "PlanProbe", "count": 2}],
      "children": [{"name": "Added"}]})");
  EXPECT_EQ(countOf(), 1);
  Templates::ClearCache();
  EXPECT_EQ(countOf(), 2);
  // The count shows only a changed value; this copy shows that the nested tree's shape is taken
  // anew too.
  SceneObject* whole = Templates::Instantiate("Test/Whole", host);
  ASSERT_NE(whole, nullptr);
  EXPECT_NE(whole->Find("Part/Added"), nullptr);
}

}  // namespace

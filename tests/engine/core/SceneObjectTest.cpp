/*
 * Checks the life of scene objects by the order in which components receive their hooks, and then
 * the hierarchy, weak references and component lookup. A recording component appends "tag.Hook" to
 * a journal that the fixture owns, and tests compare the journal with an expected list, often
 * after clearing the entries made while setting up. The journal pointer is set for the length of
 * one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

// Writes every hook it receives to the journal.
class Recorder : public Component {
 public:
  std::string tag = "r";
  int order = 0;
  int UpdateOrder() const override { return order; }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    // Hooks can still arrive while the engine is torn down, after TearDown has set the pointer to
    // null; those are dropped.
    if (journal) journal->push_back(tag + "." + hook);
  }
};

class SceneObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  // Declared before the engine, so it is destroyed after it.
  std::vector<std::string> log;
  TestEngine test;
};

}  // namespace

TEST_F(SceneObjectTest, HooksRunInTheirOrder) {
  SceneObject* object = SceneObject::Create("A");
  object->AddComponent<Recorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // at once, when made
  log.clear();
  test.Step();
  // Start waits for the first frame and does not come back in the second, unlike the two update
  // hooks.
  EXPECT_EQ(log, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  log.clear();
  test.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
  log.clear();
  SceneObject::Destroy(object);
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(SceneObjectTest, ActiveFlagRunsThroughTheHierarchy) {
  SceneObject* parent = SceneObject::Create("P");
  SceneObject* child = SceneObject::Create("C", parent);
  // The tag is set after AddComponent has already run Awake and OnEnable, so those two are logged
  // as "r."; clearing the log removes them.
  child->AddComponent<Recorder>()->tag = "child";
  log.clear();

  parent->SetActive(false);
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable"}));
  test.Step();
  EXPECT_EQ(log.size(), 1u) << "an inactive object gets no updates";

  // With the child's own flag off, activating the parent must not enable it. Both flags have to be
  // set before OnEnable arrives.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_FALSE(child->ActiveInHierarchy()) << "its own flag still holds it";
  child->SetActive(true);
  EXPECT_EQ(log.back(), "child.OnEnable");
}

TEST_F(SceneObjectTest, UpdateOrderPutsLateRunnersLast) {
  SceneObject* object = SceneObject::Create("A");
  auto* late = object->AddComponent<Recorder>();
  late->tag = "late";
  // The component with the higher order is added first, so the order of adding cannot explain the
  // result. It is also set after AddComponent, and the next frame still follows it.
  late->order = 100;
  object->AddComponent<Recorder>()->tag = "early";
  log.clear();
  test.Step();
  // Start comes right before the same component's first Update, not as a pass of its own, while
  // LateUpdate waits until both components have had Update.
  const std::vector<std::string> expected = {"early.Start", "early.Update",     "late.Start",
                                             "late.Update", "early.LateUpdate", "late.LateUpdate"};
  EXPECT_EQ(log, expected);
}

TEST_F(SceneObjectTest, WeakReferenceEmptiesOnDestroy) {
  SceneObject* object = SceneObject::Create("A");
  auto* component = object->AddComponent<Recorder>();
  WeakRef<SceneObject> objectRef(object);
  WeakRef<Recorder> componentRef(component);
  EXPECT_TRUE(objectRef);
  // The references to the object and to its component empty during this call, well before the
  // memory goes at the end of the frame.
  SceneObject::Destroy(object);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(test.Engine().GetScene().Find("A"), nullptr);
  test.Step();  // memory released at the end of the frame
  EXPECT_FALSE(objectRef);
}

TEST_F(SceneObjectTest, SiblingOrderAndPaths) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* a = SceneObject::Create("A", root);
  SceneObject* b = SceneObject::Create("B", root);
  SceneObject* c = SceneObject::Create("C", b);
  EXPECT_EQ(root->Find("B/C"), c);
  EXPECT_EQ(root->Find("B/X"), nullptr);
  EXPECT_EQ(c->PathName(), "Root/B/C");
  // The children are now B, A, which puts A at index 1. C then leaves B and joins at the end, at
  // index 2.
  b->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(root->Child(0), b);
  EXPECT_EQ(a->SiblingIndex(), 1);
  c->SetParent(root, false);
  EXPECT_EQ(root->ChildCount(), 3u);
  EXPECT_EQ(c->SiblingIndex(), 2);
  {
    LogCapture capture;
    root->SetParent(c);  // its own descendant: refused
    EXPECT_TRUE(capture.Contains("own descendant"));
  }
  EXPECT_EQ(root->Parent(), nullptr);
}

TEST_F(SceneObjectTest, DestroyDuringUpdateIsSafe) {
  class SelfDestroyer : public Component {
   protected:
    // The object goes away while its own component is still inside Update. The second Step below
    // checks that the frame loop has no leftover of it.
    void Update() override { SceneObject::Destroy(&GameObject()); }
  };
  SceneObject* object = SceneObject::Create("A");
  object->AddComponent<SelfDestroyer>();
  WeakRef<SceneObject> ref(object);
  test.Step();
  EXPECT_FALSE(ref);
  test.Step();
}

namespace {
// Has no tie to Component, so a lookup by this type has to cross from the component base to
// another base of the same object.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual std::string Greeting() const = 0;
};
class Polite : public Recorder, public Greeter {
 public:
  std::string Greeting() const override { return "salaam"; }
};
class NeverAdded : public Component {};
// Asked for only after the components exist: its kind is new to every object.
class AskedLate : public Component {};
}  // namespace

// Components are found by kind masks made once per component; the answers must be those of a
// search by type: derived classes, interfaces beside the component base, and types first asked
// for after the components were added.
TEST_F(SceneObjectTest, ComponentsAreFoundByBaseInterfaceAndLateAskedType) {
  SceneObject* object = SceneObject::Create("Object");
  auto* plain = object->AddComponent<Recorder>();
  auto* polite = object->AddComponent<Polite>();
  auto* late = object->AddComponent<AskedLate>();
  EXPECT_EQ(object->GetComponent<Recorder>(), plain);
  EXPECT_EQ(object->GetComponent<Polite>(), polite);
  ASSERT_NE(object->GetComponent<Greeter>(), nullptr);
  EXPECT_EQ(object->GetComponent<Greeter>()->Greeting(), "salaam");
  // A lookup by base type includes derived components, in the order they were added.
  EXPECT_EQ(object->GetComponents<Recorder>(), (std::vector<Recorder*>{plain, polite}));
  EXPECT_EQ(object->GetComponent<NeverAdded>(), nullptr);
  EXPECT_EQ(object->GetComponent<AskedLate>(), late);
  auto* second = object->AddComponent<Polite>();
  EXPECT_EQ(object->GetComponents<Greeter>().size(), 2u);
  // Greeter is the second base of Polite, so its address can differ from that of the component;
  // the cast makes both sides the same kind of pointer.
  EXPECT_EQ(object->GetComponents<Greeter>().back(), static_cast<Greeter*>(second));
  // A fresh object has a Transform, yet it does not count as a component in this lookup.
  EXPECT_EQ(SceneObject::Create("Empty")->GetComponent<Component>(), nullptr);
}

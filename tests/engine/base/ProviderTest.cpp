/*
 * Checks how finders are registered per type, asked again at each lookup, and rolled back to a
 * saved state. The finders are lambdas without captures that read namespace-scope or static
 * variables, so a test steers what Find returns through those.
 */
#include "engine/base/Provider.h"

#include <gtest/gtest.h>

#include "support/FreshProcessTest.h"

namespace {

class Greeting {
 public:
  virtual ~Greeting() = default;
  virtual int Number() const = 0;
};

class Fixed : public Greeting {
 public:
  explicit Fixed(int number) : number_(number) {}
  int Number() const override { return number_; }

 private:
  int number_;
};

// Registered for the first time only after a save.
class Farewell {};

// Read by the first test's finder at each call, so assigning here changes the answer without
// registering again.
Fixed* current = nullptr;
Fixed one(1), two(2);

class ProviderTest : public FreshProcessTest {};

TEST_F(ProviderTest, FindsNothingUntilAFinderIsRegisteredThenAsksItEveryTime) {
  EXPECT_EQ(engine::Provider<Greeting>::Find(), nullptr);
  engine::Provider<Greeting>::Register([]() -> Greeting* { return current; });
  EXPECT_EQ(engine::Provider<Greeting>::Find(), nullptr) << "the finder finds nothing yet";
  Fixed first(1), second(2);
  current = &first;
  EXPECT_EQ(engine::Provider<Greeting>::Find()->Number(), 1);
  current = &second;
  EXPECT_EQ(engine::Provider<Greeting>::Find()->Number(), 2) << "never cached";
  // The registered lambda stays, while first and second end with this scope, so the pointer must
  // not keep their address.
  current = nullptr;
}

TEST_F(ProviderTest, RestoringPutsBackTheSavedFindersAndForgetsThoseRegisteredSince) {
  static Farewell bye;
  engine::Provider<Greeting>::Register([]() -> Greeting* { return &one; });
  // Taken while Greeting yields one and Farewell has no finder, so Restore has both a replacement
  // to undo and an addition to drop.
  const engine::ProviderRegistrations::Saved saved = engine::ProviderRegistrations::Save();
  engine::Provider<Greeting>::Register([]() -> Greeting* { return &two; });
  engine::Provider<Farewell>::Register([] { return &bye; });
  ASSERT_EQ(engine::Provider<Greeting>::Find()->Number(), 2);
  ASSERT_EQ(engine::Provider<Farewell>::Find(), &bye);

  engine::ProviderRegistrations::Restore(saved);
  ASSERT_NE(engine::Provider<Greeting>::Find(), nullptr);
  EXPECT_EQ(engine::Provider<Greeting>::Find()->Number(), 1);
  EXPECT_EQ(engine::Provider<Farewell>::Find(), nullptr);
}

}  // namespace

/*
 * Checks that a provider asks its registered finder at each call and keeps no earlier answer. The
 * finder returns a file-level pointer, which the test moves between null and two local objects.
 */
#include "engine/base/Provider.h"

#include <gtest/gtest.h>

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

Fixed* current = nullptr;

TEST(ProviderTest, FindsNothingUntilAFinderIsRegisteredThenAsksItEveryTime) {
  EXPECT_EQ(engine::Provider<Greeting>::Find(), nullptr);
  engine::Provider<Greeting>::Register([]() -> Greeting* { return current; });
  EXPECT_EQ(engine::Provider<Greeting>::Find(), nullptr) << "the finder finds nothing yet";
  Fixed first(1), second(2);
  current = &first;
  EXPECT_EQ(engine::Provider<Greeting>::Find()->Number(), 1);
  current = &second;
  EXPECT_EQ(engine::Provider<Greeting>::Find()->Number(), 2) << "never cached";
  current = nullptr;
  // The registration outlives the test body, so it is taken back.
  engine::Provider<Greeting>::Register(nullptr);
}

}  // namespace

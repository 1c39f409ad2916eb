/*
 * Checks ExtensionHelper::Shuffle by what must hold for any random outcome: which elements may
 * move, and which orders can come out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/ExtensionHelper.h"

using TavroWordGame::ExtensionHelper;

TEST(ExtensionHelperTest, ShufflesTheFirstElementsAndLeavesTheRest) {
  struct Case {
    int32_t maxLength;
    size_t shuffled;  // how many leading elements may move
  };
  // A negative limit shuffles the whole vector and a limit above the size is cut to it, so -1 and
  // 12 both let all 7 move; 1 and 0 leave the order as it was.
  for (const Case& c : {Case{-1, 7}, Case{4, 4}, Case{7, 7}, Case{12, 7}, Case{1, 1}, Case{0, 0}}) {
    std::vector<int> values = {0, 1, 2, 3, 4, 5, 6};
    ExtensionHelper::Shuffle(values, c.maxLength);
    std::vector<int> head(values.begin(), values.begin() + static_cast<long>(c.shuffled));
    std::sort(head.begin(), head.end());
    std::vector<int> expectedHead(c.shuffled);
    for (size_t i = 0; i < c.shuffled; ++i) expectedHead[i] = static_cast<int>(i);
    EXPECT_EQ(head, expectedHead) << "maxLength " << c.maxLength << ": the same elements";
    for (size_t i = c.shuffled; i < values.size(); ++i)
      EXPECT_EQ(values[i], static_cast<int>(i)) << "maxLength " << c.maxLength << ": untouched";
  }
}

TEST(ExtensionHelperTest, EveryOrderCanComeOutTheFirstOneIncluded) {
  std::set<std::vector<int>> seen;
  // An even shuffle misses a given order with chance 5/6 per run, so 3000 runs make a false
  // failure practically impossible. The loop stops at the sixth order.
  for (int run = 0; run < 3000 && seen.size() < 6; ++run) {
    std::vector<int> values = {1, 2, 3};
    ExtensionHelper::Shuffle(values, -1);
    seen.insert(values);
  }
  EXPECT_EQ(seen.size(), 6u);
}

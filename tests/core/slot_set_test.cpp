/*
 * Checks the iteration order of two containers: a set of pointers that refills vacated slots,
 * latest first, and a map that keeps the order in which keys were first inserted.
 */
#include "core/slot_set.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ordered_map.h"

namespace {

// Copies what iteration yields, so a vacated slot that wrongly showed up would appear in the
// comparison.
template <class T>
std::vector<T*> Members(const SlotSet<T>& set) {
  return std::vector<T*>(set.begin(), set.end());
}

TEST(SlotSetTest, RegistrationOrderUntilAMemberLeaves) {
  int a = 0, b = 0, c = 0;
  SlotSet<int> set;
  EXPECT_TRUE(set.Add(&a));
  EXPECT_TRUE(set.Add(&b));
  EXPECT_TRUE(set.Add(&c));
  EXPECT_FALSE(set.Add(&b)) << "no duplicates";
  EXPECT_FALSE(set.Add(nullptr));
  EXPECT_EQ(Members(set), (std::vector<int*>{&a, &b, &c}));
  EXPECT_EQ(set.Count(), 3u);
}

TEST(SlotSetTest, ANewMemberTakesTheMostRecentlyVacatedSlot) {
  int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  SlotSet<int> set;
  for (int* p : {&a, &b, &c, &d}) set.Add(p);
  EXPECT_TRUE(set.Remove(&a));
  EXPECT_TRUE(set.Remove(&c));
  // A repeated removal must not mark the slot vacant again, or e and f below would both be given
  // it.
  EXPECT_FALSE(set.Remove(&c));
  EXPECT_EQ(Members(set), (std::vector<int*>{&b, &d}));
  set.Add(&e);  // c's slot, vacated last
  set.Add(&f);  // then a's
  EXPECT_EQ(Members(set), (std::vector<int*>{&f, &b, &e, &d}));
  set.Add(&a);  // no vacated slot left: after the last
  EXPECT_EQ(Members(set), (std::vector<int*>{&f, &b, &e, &d, &a}));
  EXPECT_TRUE(set.Contains(&e));
  EXPECT_FALSE(set.Contains(&c));
  EXPECT_EQ(set.Count(), 5u);
}

TEST(OrderedMapTest, IteratesInInsertionOrderAndRefillsInPlace) {
  int a = 0, b = 0, c = 0;
  OrderedMap<int*, int> marks;
  marks[&c] = 3;
  marks[&a] = 1;
  marks[&b] = 2;
  marks[&c] = 6;  // an update keeps the place
  std::vector<int> values;
  for (const auto& [key, value] : marks) values.push_back(value);
  EXPECT_EQ(values, (std::vector<int>{6, 1, 2}));
  EXPECT_TRUE(marks.Erase(&a));
  EXPECT_FALSE(marks.Contains(&a));
  // The key after the erased one must still be found with its own value.
  EXPECT_EQ(*marks.Find(&b), 2);
  marks.Clear();
  EXPECT_TRUE(marks.Empty());
}

}  // namespace

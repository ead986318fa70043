/*
 * Checks the two growable arrays. TArray doubles its capacity on Add, grows to the exact count on
 * a middle insert, and rejects out-of-range indexes. It keeps its capacity through RemoveAt, a
 * smaller Reserve and Clear, and gives it up only on Free. CArray is sized by SetSize or by At,
 * keeps its contents when it shrinks and grows again, and constructs and destroys elements whose
 * type has a destructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/array.h"

namespace {

TEST(TArray, GrowthDoubles) {
  TArray<int> a;
  std::vector<int> caps;
  for (int i = 0; i < 9; ++i) {
    a.Add(i);
    caps.push_back(a.capacity);
  }
  // Capacity is 1, then 2, then 4, then doubles again only when the count passes it: at the 5th
  // Add it becomes 8, and at the 9th it becomes 16.
  EXPECT_EQ(caps, (std::vector<int>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
  EXPECT_EQ(a.GetCount(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(a[i], i);
}

TEST(TArray, InsertAndRemove) {
  TArray<int> a;
  for (int i = 0; i < 4; ++i) a.Add(i * 10);  // 0 10 20 30, capacity 4
  // InsertAt returns the index it inserted at.
  EXPECT_EQ(a.InsertAt(1, 5), 1);
  EXPECT_EQ(a.capacity, 5);  // middle inserts grow to exactly the new count
  EXPECT_EQ(a.InsertAt(a.GetCount(), 99), 5);
  // Valid indexes run from 0 to GetCount(), where an insert at GetCount() appends; count+1 and -1
  // return -1 and change nothing.
  EXPECT_EQ(a.InsertAt(a.GetCount() + 1, 7), -1);
  EXPECT_EQ(a.InsertAt(-1, 7), -1);
  std::vector<int> got(a.begin(), a.end());
  EXPECT_EQ(got, (std::vector<int>{0, 5, 10, 20, 30, 99}));

  int cap = a.capacity;
  // RemoveAt returns the removed index. Removing the last element doesn't shrink capacity, and an
  // index equal to the count returns -1.
  EXPECT_EQ(a.RemoveAt(a.GetCount() - 1), 5);
  EXPECT_EQ(a.capacity, cap);
  EXPECT_EQ(a.RemoveAt(a.GetCount()), -1);
  EXPECT_EQ(a.RemoveAt(0), 0);
  got.assign(a.begin(), a.end());
  EXPECT_EQ(got, (std::vector<int>{5, 10, 20, 30}));

  // A Reserve below the current capacity leaves the capacity as it is.
  a.Reserve(2);
  EXPECT_EQ(a.capacity, cap);
  EXPECT_EQ(a.GetAtChecked(4), nullptr);
  EXPECT_EQ(a.GetAtChecked(-1), nullptr);
  a.Clear();
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.capacity, cap);
  a.Free();
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.capacity, 0);
}

TEST(TArray, AddOwnElementWhileGrowing) {
  // Adding an element of the array itself while the block is replaced keeps its value.
  TArray<int> a;
  a.Add(7);
  // a[0] refers into the block that this Add replaces when capacity grows from 1 to 2; the checks
  // show the value still arrives intact.
  a.Add(a[0]);
  a.Add(a[1]);
  EXPECT_EQ(a[2], 7);
}

TEST(CArray, SetSizeAndAt) {
  CArray<int> c;
  *c.At(5) = 1;
  EXPECT_EQ(c.GetSize(), 6);
  c.SetSize(10);
  for (int i = 0; i < 10; ++i) c[i] = i;
  c.SetSize(4);
  EXPECT_EQ(c.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c[i], i);
  // Growing back to 10 after shrinking to 4 keeps the first four values.
  c.SetSize(10);
  EXPECT_EQ(c[3], 3);
  c.SetSize(0);
  // Size 0 releases the block, leaving data null.
  EXPECT_EQ(c.data, nullptr);
  EXPECT_EQ(c.GetSize(), 0);
}

TEST(CArray, ElementsWithConstructorAndDestructor) {
  // Element types with a destructor are constructed and destroyed (no leaks under ASan).
  CArray<std::string> c;
  c.SetSize(3);
  c[0] = "a long string that lives on the heap, not in the small buffer";
  c[2] = "x";
  // Growing from 3 to 5 keeps the heap-held string intact, and the new elements start as empty
  // strings.
  c.SetSize(5);
  EXPECT_EQ(c[0], "a long string that lives on the heap, not in the small buffer");
  EXPECT_EQ(c[4], "");
  c.SetSize(1);
  EXPECT_EQ(c[0].size(), 61u);
  c.Free();
}

}  // namespace

// The checked binary cursor: little-endian fields, strings, counts against the bytes left,
// the nesting guard, and the first failure with its offset stopping every later read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/binio.h"

namespace {

const BinReadTexts kTexts = {"truncated", "long string", "big count", "too deep"};

TEST(BinIo, FieldsRoundTripLittleEndian) {
  CBinWriter w;
  w.WriteU32(0x11223344u);
  w.WriteInt(-2);
  w.WriteFloat(1.5f);
  w.WriteString("abc");
  w.WriteString(nullptr);
  w.WriteString("");
  const std::vector<uint8_t> b = w.Bytes();
  ASSERT_EQ(b.size(), size_t(4 + 4 + 4 + 4 + 3 + 4 + 4));
  EXPECT_EQ(b[0], 0x44);
  EXPECT_EQ(b[3], 0x11);
  EXPECT_EQ(binLoad32(b.data() + 4), 0xFFFFFFFEu);
  EXPECT_EQ(binLoad16(b.data()), 0x3344);

  CBinReader r(b.data(), int(b.size()), kTexts, 4);
  EXPECT_EQ(r.ReadU32(), 0x11223344u);
  EXPECT_EQ(r.ReadInt(), -2);
  EXPECT_EQ(r.ReadFloat(), 1.5f);
  const char* s;
  int n;
  ASSERT_TRUE(r.ReadStringBytes(s, n));
  EXPECT_EQ(std::string(s, size_t(n)), "abc");
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(r.ReadStringBytes(s, n));
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(n, 0);
  }
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.Left(), 0);
  EXPECT_EQ(r.ErrorOffset(), -1);
  EXPECT_STREQ(r.Error(), "");
}

// Each damaged input stops the reader with its text at the offset of the failing field.
TEST(BinIo, FirstFailureIsKeptWithItsOffset) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    void (*read)(CBinReader&);
    const char* error;
    int offset;
  } cases[] = {
      {"field cut short", {1, 0, 0, 0, 2, 0}, [](CBinReader& r) {
         r.ReadInt();
         r.ReadInt();
       }, "truncated", 4},
      {"string longer than the rest", {9, 0, 0, 0, 'a', 'b'},
       [](CBinReader& r) {
         const char* s;
         int n;
         r.ReadStringBytes(s, n);
       },
       "long string", 4},
      {"count beyond the bytes left", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       [](CBinReader& r) { r.ReadCount(4); }, "big count", 4},
      {"huge count does not overflow", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0},
       [](CBinReader& r) { r.ReadCount(0x7FFFFFFF); }, "big count", 4},
      {"nesting past the limit", {},
       [](CBinReader& r) {
         for (int i = 0; i < 5; ++i) r.Enter();
       },
       "too deep", 0},
  };
  for (const Case& c : cases) {
    CBinReader r(c.bytes.data(), int(c.bytes.size()), kTexts, 4);
    c.read(r);
    EXPECT_TRUE(r.Failed()) << c.what;
    EXPECT_STREQ(r.Error(), c.error) << c.what;
    EXPECT_EQ(r.ErrorOffset(), c.offset) << c.what;
    // Later reads fail and give zero; a later problem does not replace the first.
    EXPECT_EQ(r.ReadInt(), 0) << c.what;
    int32_t v = 7;
    EXPECT_FALSE(r.ReadInt(v)) << c.what;
    EXPECT_EQ(v, 7) << c.what;
    r.Fail("later");
    EXPECT_STREQ(r.Error(), c.error) << c.what;
  }
}

TEST(BinIo, CountsThatFitAndNonPositiveCounts) {
  CBinWriter w;
  w.WriteInt(2);
  w.WriteInt(-5);
  w.WriteInt(0);
  for (int i = 0; i < 2; ++i) w.WriteInt(i);
  const std::vector<uint8_t> b = w.Bytes();
  CBinReader r(b.data(), int(b.size()), kTexts, 4);
  EXPECT_EQ(r.ReadCount(4), 2);
  EXPECT_EQ(r.ReadCount(4), 0);
  EXPECT_EQ(r.ReadCount(1000), 0);
  EXPECT_TRUE(r.CanHold(2, 4));
  EXPECT_TRUE(r.CanHold(8, 0));  // a record size below 1 counts as 1
  EXPECT_FALSE(r.CanHold(9, 0));
  EXPECT_TRUE(r.Failed());
}

TEST(BinIo, NestingWithinTheLimitAndBalancedLeave) {
  CBinReader r(nullptr, 0, kTexts, 2);
  EXPECT_TRUE(r.Enter());
  EXPECT_TRUE(r.Enter());
  r.Leave();
  EXPECT_TRUE(r.Enter());
  EXPECT_FALSE(r.Enter());
  EXPECT_STREQ(r.Error(), "too deep");
}

TEST(BinIo, EmptyAndNullData) {
  CBinReader r(nullptr, 16, kTexts, 4);  // no data: nothing to read whatever the size says
  EXPECT_EQ(r.Left(), 0);
  EXPECT_EQ(r.ReadU32(), 0u);
  EXPECT_STREQ(r.Error(), "truncated");
}

}  // namespace

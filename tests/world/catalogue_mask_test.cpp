// Hit masks: the solid threshold, frames stacked vertically and chosen by time, short and
// missing files, sizes out of range, and the mask list with its name index.
#include <climits>

#include "catalogue_fixture.h"
#include "world/animation_mask.h"

namespace {

using MaskCatalogueTest = CatalogueTest;

// Bytes of a mask: frames of w x h stacked vertically; set(frame, x, y, value).
struct MaskBytes {
  int w, h, frames;
  std::string bytes;
  MaskBytes(int w_, int h_, int f_) : w(w_), h(h_), frames(f_), bytes(size_t(w_ * h_ * f_), '\0') {}
  void set(int frame, int x, int y, unsigned char v) { bytes[size_t((frame * h + y) * w + x)] = char(v); }
};

TEST_F(MaskCatalogueTest, SolidFromElevenAndFramesStackedVertically) {
  MaskBytes m(4, 3, 2);
  m.set(0, 1, 1, 10);
  m.set(0, 2, 1, 11);
  m.set(0, 3, 2, 255);
  m.set(1, 0, 0, 11);
  Write("data/masks/a.msk", m.bytes);
  int i = world->AddAnimationMask("data\\masks\\a.msk", 4, 3, 2, 1000);
  ASSERT_EQ(i, 0);
  CAnimationMaskDesc* d = world->GetAnimationMask(i);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->totalRows, 6);
  struct Case {
    int x, y, t, hit;
  } cases[] = {
      {1, 1, 0, 0},    {2, 1, 0, 1},   {3, 2, 0, 1},    {0, 0, 0, 0},  // frame 0: 10 is not solid, 11 is
      {0, 0, 500, 1},  {2, 1, 500, 0}, {0, 0, 999, 1},                 // frame 1 is the lower block
      {0, 0, 1000, 0},                                                 // the cycle starts again
      {4, 1, 0, 0},    {-1, 1, 0, 0},  {0, -1, 500, 0}, {0, 3, 0, 0},  // outside; y 3 is not frame 1's row 0
  };
  for (const Case& c : cases) EXPECT_EQ(d->HitTest(c.x, c.y, c.t), c.hit) << c.x << "," << c.y << " t=" << c.t;
}

TEST_F(MaskCatalogueTest, FrameByTime) {
  MaskBytes m(4, 1, 4);
  for (int f = 0; f < 4; ++f) m.set(f, f, 0, 200);
  Write("m4.msk", m.bytes);
  CAnimationMaskDesc* d = world->GetAnimationMask(world->AddAnimationMask("m4.msk", 4, 1, 4, 1000));
  ASSERT_NE(d, nullptr);
  auto frameAt = [&](int t) {
    for (int f = 0; f < 4; ++f)
      if (d->HitTest(f, 0, t)) return f;
    return -1;
  };
  struct Case {
    int t, frame;
  } cases[] = {{0, 0}, {249, 0}, {250, 1}, {500, 2}, {999, 3}, {1000, 0}, {1250, 1}};
  for (const Case& c : cases) EXPECT_EQ(frameAt(c.t), c.frame) << "t=" << c.t;
  // A cycle shorter than the frame count always shows frame 0.
  CAnimationMaskDesc* quick = world->GetAnimationMask(world->AddAnimationMask("m4.msk", 4, 1, 4, 3));
  for (int t : {0, 1, 2, 3, 700}) EXPECT_EQ(quick->HitTest(0, 0, t), 1) << t;
  EXPECT_EQ(quick->HitTest(1, 0, 700), 0);
}

TEST_F(MaskCatalogueTest, ShortAndMissingFilesReadAsEmpty) {
  Write("short.msk", std::string(6, '\xff'));
  CAnimationMaskDesc* s = world->GetAnimationMask(world->AddAnimationMask("short.msk", 4, 4, 1, 0));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->byteCount, 6);
  EXPECT_EQ(s->HitTest(1, 1, 0), 1);  // byte 5
  EXPECT_EQ(s->HitTest(2, 1, 0), 0);  // past the end of the file
  EXPECT_EQ(s->HitTest(3, 3, 0), 0);
  CAnimationMaskDesc* none = world->GetAnimationMask(world->AddAnimationMask("absent.msk", 4, 4, 1, 0));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->HitTest(0, 0, 0), 0);
  std::string log = LogText();
  EXPECT_NE(log.find("short.msk"), std::string::npos) << log;
  EXPECT_NE(log.find("absent.msk"), std::string::npos) << log;
}

TEST_F(MaskCatalogueTest, SizesOutOfRangeAreRefusedBeforeAllocating) {
  Write("big.msk", std::string(64, '\xff'));
  struct Case {
    int w, h, frames;
  } cases[] = {{-1, 4, 1},     {4, 0, 1},     {4, 4, 0},    {4, 4, -2},
               {16385, 1, 1},  {1, 16385, 1}, {1, 1, 4097}, {INT_MAX, INT_MAX, INT_MAX},
               {INT_MIN, 1, 1}};
  for (const Case& c : cases) {
    CAnimationMaskDesc* d = world->GetAnimationMask(world->AddAnimationMask("big.msk", c.w, c.h, c.frames, 100));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->bytes, nullptr) << c.w << "x" << c.h << "x" << c.frames;
    EXPECT_EQ(d->HitTest(0, 0, 0), 0);
  }
  EXPECT_NE(LogText().find("big.msk"), std::string::npos);
  // The largest sizes are accepted; only what the file holds is kept.
  CAnimationMaskDesc* d = world->GetAnimationMask(world->AddAnimationMask("big.msk", 16384, 16384, 4096, 100));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->byteCount, 64);
  EXPECT_EQ(d->HitTest(63, 0, 0), 1);
  EXPECT_EQ(d->HitTest(64, 0, 0), 0);
  EXPECT_EQ(d->HitTest(0, 16383, 0), 0);
}

TEST_F(MaskCatalogueTest, MaskListAndNameIndex) {
  EXPECT_EQ(world->AddAnimationMask(nullptr, 1, 1, 1, 0), -1);
  EXPECT_EQ(world->masks.GetSize(), 0);
  Write("z.msk", "\x20");
  Write("a.msk", "\x20");
  EXPECT_EQ(world->AddAnimationMask("z.msk", 1, 1, 1, 0), 0);
  EXPECT_EQ(world->AddAnimationMask("a.msk", 1, 1, 1, 0), 1);
  EXPECT_EQ(world->AddAnimationMask("m.msk", 1, 1, 1, 0), 2);
  EXPECT_EQ(world->FindMaskIndex("a.msk"), 1);
  EXPECT_EQ(world->FindMaskIndex("z.msk"), 0);
  EXPECT_EQ(world->FindMaskIndex("m.msk"), 2);
  EXPECT_EQ(world->FindMaskIndex("A.msk"), -1);
  EXPECT_EQ(world->FindMaskIndex(""), -1);
  EXPECT_EQ(world->GetMaskByName("a.msk"), world->masks[1]);
  EXPECT_EQ(world->GetMaskByName("q.msk"), nullptr);
  EXPECT_EQ(world->GetAnimationMask(3), nullptr);
  EXPECT_EQ(world->GetAnimationMask(-1), nullptr);
  // The resource load reads the bytes of masks that are not loaded yet.
  world->masks[0]->Unload();
  EXPECT_EQ(world->masks[0]->HitTest(0, 0, 0), 0);
  world->LoadResources();
  EXPECT_EQ(world->masks[0]->HitTest(0, 0, 0), 1);
  world->Clear();
  EXPECT_EQ(world->masks.GetSize(), 0);
  EXPECT_EQ(world->FindMaskIndex("a.msk"), -1);
}

}  // namespace

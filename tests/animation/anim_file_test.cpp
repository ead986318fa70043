// .anm reading and writing: round trips, path handling and damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "anim_fixture.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

// Every field and key kind, nested three levels deep, with paths that carry a leading
// backslash when withBackslash is set.
C_Animation* buildNested(const std::string& file, bool withBackslash) {
  // The prefix goes only on the sprite, mask and font paths. The text key always starts with a
  // literal backslash, so the backslash test can check that this one field keeps it.
  const char* pre = withBackslash ? "\\" : "";
  C_Animation* a = new C_Animation(file.c_str());
  // Two roots that differ in tag (7 and 8), spriteBlend (0 and 1), hitTest (1 and 0), name ("root
  // node" and null) and sprite file, so a load can tell root 0 from root 1 and null names are
  // covered.
  for (int r = 0; r < 2; ++r) {
    C_AnimationObject* root = a->CreateNode();
    root->tag = 7 + r;
    root->spriteBlend = r;
    root->hitTest = 1 - r;
    root->SetName(r ? nullptr : "root node");
    root->SetSpritePath((std::string(pre) + "data\\pic" + char('0' + r) + ".tga").c_str());
    root->frameCount = 3;
    root->SetMaskPath((std::string(pre) + "data\\pic.msk").c_str());
    root->SetTextKey("\\KEY_ONE");
    root->textBlend = 0;
    root->textBoxWidth = 123.5f;
    root->textBoxHeight = -2.25f;
    root->SetFontPath((std::string(pre) + "data\\font.tga").c_str());
    root->textAlignX = -1;
    root->textAlignY = 1;
    // The first position key has filter 2, stop type 1, a sound name and hand-set tangents, so a
    // load can check that tangent values and sound names come back.
    C_VectorKey* v = addVec(root, root->position, 0.5f, 1.0f, -2.0f, 2, 1, "step");
    v->filterX.endTimeTangent = 0.3f;
    v->filterY.startValueTangent = -9.0f;
    addVec(root, root->position, 2.0f, 3.0f, 4.0f);
    addVec(root, root->size, 0.0f, 64.0f, 32.0f, 1);
    // Given an empty sound name; once loaded it is expected back as null, because an empty name is
    // written with length 0.
    addFloat(root->scale, 0.0f, 1.5f, 0, 0, "");
    addFloat(root->alpha, 0.25f, 0.75f, 3, 2, "fade");
    addFloat(root->rotation, 1.0f, 3.14f);
    addFloat(root->framePhase, 4.0f, 2.5f);
    C_ColorKey* c = addColour(root->colorKeys, 3.0f, 0x80123456u, 2, 0, "tint");
    c->filterG.startTimeTangent = 0.1f;
    // The child and grandchild make the three levels. The grandchild has a null name, a text key
    // and one colour key, which covers the other string and key cases.
    C_AnimationObject* child = a->CreateNode();
    child->SetName("child");
    root->AddChild(child);
    addFloat(child->alpha, 0.0f, 1.0f);
    C_AnimationObject* grandchild = a->CreateNode();
    child->AddChild(grandchild);
    grandchild->SetName(nullptr);
    grandchild->SetTextKey("deep");
    addColour(grandchild->colorKeys, 0.0f, 0x00FF0000u);
    a->AddRoot(root);
  }
  // The caller owns the returned animation and deletes it.
  return a;
}

}  // namespace

TEST(AnimFile, NestedAnimationSavesAndLoadsBackByteIdentical) {
  TempDir dir;
  std::string file = dir.file("nested.anm");
  C_Animation* built = buildNested(file, false);
  // Save writes to the file name given to the constructor.
  ASSERT_EQ(built->Save(), S_OK);
  std::string first = readFile(file);
  ASSERT_FALSE(first.empty());

  // A separate animation reads the file back, so nothing it holds is shared with `built`.
  C_Animation loaded(file.c_str());
  ASSERT_EQ(loaded.Load(), S_OK);
  ASSERT_EQ(loaded.GetRootCount(), 2);
  C_AnimationObject* root = loaded.GetRoot(0);
  EXPECT_STREQ(root->name, "root node");
  EXPECT_EQ(loaded.GetRoot(1)->name, nullptr);
  EXPECT_EQ(root->tag, 7);
  EXPECT_EQ(root->frameCount, 3);
  EXPECT_FLOAT_EQ(root->textBoxWidth, 123.5f);
  ASSERT_EQ(root->GetChildCount(), 1);
  // A child's parent pointer comes from the load itself, because only bytes are read back.
  EXPECT_EQ(root->GetChild(0)->parent, root);
  ASSERT_EQ(root->GetChild(0)->GetChildCount(), 1);
  EXPECT_EQ(root->GetChild(0)->GetChild(0)->parent, root->GetChild(0));
  EXPECT_STREQ(root->position[0]->soundName, "step");
  EXPECT_EQ(root->position[0]->filterX.type, 2);
  EXPECT_FLOAT_EQ(root->position[0]->filterY.startValueTangent, -9.0f);
  EXPECT_EQ(root->scale[0]->soundName, nullptr);  // an empty name is stored as length 0
  EXPECT_EQ(root->colorKeys[0]->colour, 0x80123456u);
  EXPECT_EQ(root->alpha[0]->stopType, 2);

  // Writing the loaded tree under a new name must give the first file byte for byte. This shows
  // that each field that is read is written back unchanged.
  std::string copy = dir.file("copy.anm");
  loaded.SetFileName(copy.c_str());
  ASSERT_EQ(loaded.Save(), S_OK);
  EXPECT_EQ(readFile(copy), first);
  delete built;
}

TEST(AnimFile, LeadingBackslashIsRemovedOnceFromSpriteMaskAndFontPaths) {
  TempDir dir;
  std::string withSlash = dir.file("slash.anm"), plain = dir.file("plain.anm");
  // Both trees are built the same way except for the backslash prefix, so their files can only
  // differ in those three paths.
  C_Animation* a = buildNested(withSlash, true);
  C_Animation* b = buildNested(plain, false);
  ASSERT_EQ(a->Save(), S_OK);
  ASSERT_EQ(b->Save(), S_OK);
  delete a;
  delete b;

  C_Animation loaded(withSlash.c_str());
  ASSERT_EQ(loaded.Load(), S_OK);
  C_AnimationObject* root = loaded.GetRoot(0);
  // This path was saved as "\data\pic0.tga"; after loading it has lost exactly one leading
  // backslash.
  EXPECT_STREQ(root->spritePath, "data\\pic0.tga");
  EXPECT_STREQ(root->maskPath, "data\\pic.msk");
  EXPECT_STREQ(root->fontPath, "data\\font.tga");
  EXPECT_STREQ(root->textKey, "\\KEY_ONE");  // the text key keeps it

  // Saved again, the file equals the one written from the paths without the backslash.
  ASSERT_EQ(loaded.Save(), S_OK);
  EXPECT_EQ(readFile(withSlash), readFile(plain));
}

TEST(AnimFile, StripLeadingBackslashTable) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"\\a.tga", "a.tga"}, {"\\\\a.tga", "\\a.tga"}, {"a\\b.tga", "a\\b.tga"}, {"\\", ""}, {"", ""}};
  for (const Case& c : cases) {
    // The input is a heap copy from animStrDup, and the result is released with animStrFree.
    char* s = animStripLeadingBackslash(animStrDup(c.in));
    EXPECT_STREQ(s, c.out) << c.in;
    animStrFree(s);
  }
  // A null path passes through as null.
  EXPECT_EQ(animStripLeadingBackslash(nullptr), nullptr);
}

TEST(AnimFile, NodeWithoutKeysIsValidAndKeepsDefaults) {
  TempDir dir;
  std::string file = dir.file("empty.anm");
  C_Animation a(file.c_str());
  // A node straight from CreateNode, with no keys and no fields set, so the file holds only
  // default values.
  a.AddRoot(a.CreateNode());
  ASSERT_EQ(a.Save(), S_OK);
  C_Animation b(file.c_str());
  ASSERT_EQ(b.Load(), S_OK);
  ASSERT_EQ(b.GetRootCount(), 1);
  C_AnimationObject* n = b.GetRoot(0);
  // The defaults after a round trip: spriteBlend 1, hitTest 0, tag -1 and a text box of 100 x 10.
  EXPECT_EQ(n->spriteBlend, 1);
  EXPECT_EQ(n->hitTest, 0);
  EXPECT_EQ(n->tag, -1);
  EXPECT_FLOAT_EQ(n->textBoxWidth, 100.0f);
  EXPECT_FLOAT_EQ(n->textBoxHeight, 10.0f);
  // The sum of the counts of all seven key lists is zero.
  EXPECT_EQ(n->position.count + n->size.count + n->scale.count + n->alpha.count + n->rotation.count +
                n->framePhase.count + n->colorKeys.count,
            0);
  // With no keys the duration is 0.
  EXPECT_FLOAT_EQ(b.GetDuration(), 0.0f);
  // Size 4 (root count) + 88 bytes of a node record without strings + the default name.
  EXPECT_EQ(readFile(file).size(), 4u + 88u + std::strlen(n->name));
}

TEST(AnimFile, MissingFileLeavesTheAnimationEmpty) {
  TempDir dir;
  C_Animation a(dir.file("none.anm").c_str());
  // The root added before Load shows that a file that cannot be opened still clears existing
  // roots, even though Load returns S_OK.
  a.AddRoot(a.CreateNode());
  EXPECT_EQ(a.Load(), S_OK);
  EXPECT_EQ(a.GetRootCount(), 0);
}

// Each Load and Save of a node or key that is given a null cursor returns E_FAIL.
TEST(AnimFile, NullCursorIsRejectedByNodesAndKeys) {
  C_AnimationObject n;
  EXPECT_EQ(n.Load(nullptr), E_FAIL);
  EXPECT_EQ(n.Save(nullptr), E_FAIL);
  C_VectorKey v;
  C_FloatKey f;
  C_ColorKey c;
  EXPECT_EQ(v.Load(nullptr), E_FAIL);
  EXPECT_EQ(f.Save(nullptr), E_FAIL);
  EXPECT_EQ(c.Load(nullptr), E_FAIL);
}

namespace {

// Writes little-endian, low byte first. For example, 0x41200000 becomes the bytes 00 00 20 41.
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A node record without strings; children and key counts as given.
std::string nodeRecord(int32_t children, const std::string& childBytes, int32_t keyCount = 0,
                       int32_t nameLength = 0) {
  // There are 22 words in all: 15 before the child records, then the key count and six zeros. With
  // no child bytes that is 88 bytes, which is the size the keyless-node test expects.
  std::string s;
  put32(s, 1);
  put32(s, 0);
  put32(s, uint32_t(-1));
  put32(s, uint32_t(nameLength));
  put32(s, 0);  // sprite
  put32(s, 1);  // frames
  put32(s, 0);  // mask
  put32(s, 0);  // text key
  put32(s, 1);
  put32(s, 0x42C80000u);  // 100.0
  put32(s, 0x41200000u);  // 10.0
  put32(s, 0);            // font
  put32(s, 0);
  put32(s, 0);
  // Child records follow the child count inline, so a chain is built by wrapping one record inside
  // the next.
  put32(s, uint32_t(children));
  s += childBytes;
  // The key count fills the first of the seven trailing count words; a huge value claims keys that
  // the file does not hold.
  put32(s, uint32_t(keyCount));
  for (int i = 0; i < 6; ++i) put32(s, 0);
  return s;
}

// A file is a 4-byte root count (here 1) followed by the root record.
std::string fileWithRoot(const std::string& node) {
  std::string s;
  put32(s, 1);
  return s + node;
}

// Gives depth + 1 nodes. For example, depth 2 gives root, child and grandchild, each with child
// count 1 except the leaf.
std::string nestedChain(int depth) {
  std::string node = nodeRecord(0, "");
  for (int i = 0; i < depth; ++i) node = nodeRecord(1, node);
  return fileWithRoot(node);
}

}  // namespace

TEST(AnimFile, DamagedFilesFailWithALogLineAndLeaveNothing) {
  // The loads below open "bad.anm" by bare name, while the file is written through dir.file, so
  // they rely on dir being the current folder.
  TempDir dir(true);
  logClose();
  // Each case claims more roots, children, keys or string bytes than the file holds, nests 200
  // levels deep, or lacks even the root count.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"root count beyond the file", [] { std::string s; put32(s, 0x7FFFFFFF); return s; }()},
      {"child count beyond the file", fileWithRoot(nodeRecord(1000000, ""))},
      {"key count beyond the file", fileWithRoot(nodeRecord(0, "", 0x10000000))},
      {"string length beyond the file", fileWithRoot(nodeRecord(0, "", 0, 0x7FFFFFF0))},
      {"nesting too deep", nestedChain(200)},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    writeFile(dir.file("bad.anm"), c.bytes);
    // A fresh animation per case, so the root count shows only what this failed load left behind.
    C_Animation a("bad.anm");
    EXPECT_EQ(a.Load(), E_FAIL) << c.what;
    EXPECT_EQ(a.GetRootCount(), 0) << c.what;
  }
  logClose();
  std::string log = readFile(dir.file("gerr.log"));
  // Each failed load must log one line naming bad.anm, so the number of occurrences in gerr.log
  // must equal the number of cases.
  size_t lines = 0;
  for (size_t p = log.find("bad.anm"); p != std::string::npos; p = log.find("bad.anm", p + 1)) ++lines;
  EXPECT_EQ(lines, sizeof(cases) / sizeof(cases[0]));
}

TEST(AnimFile, NestingWithinTheLimitLoads) {
  TempDir dir(true);
  // The limit minus one still loads, while nestedChain(200) in the damaged-file test is refused.
  writeFile(dir.file("deep.anm"), nestedChain(AnimReader::kMaxDepth - 1));
  C_Animation a("deep.anm");
  ASSERT_EQ(a.Load(), S_OK);
  int depth = 0;
  // Follows child 0 from the root to the leaf; depth counts the edges, which equals the number of
  // wrappings.
  for (C_AnimationObject* n = a.GetRoot(0); n->GetChildCount() > 0; n = n->GetChild(0)) ++depth;
  EXPECT_EQ(depth, AnimReader::kMaxDepth - 1);
  logClose();
}

TEST(AnimFile, EveryTruncationOfAValidFileFailsCleanly) {
  TempDir dir(true);
  // The file name is never used here; the tree is only serialized to memory.
  C_Animation* built = buildNested("full.anm", false);
  std::vector<unsigned char> full = serialize(*built);
  delete built;
  // Every prefix, from 0 bytes up to one byte short of the full length, must fail and leave no
  // roots; the full byte string then loads both roots.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    writeFile(dir.file("cut.anm"), std::vector<unsigned char>(full.begin(), full.begin() + long(cut)));
    C_Animation a("cut.anm");
    ASSERT_EQ(a.Load(), E_FAIL) << "cut at " << cut;
    ASSERT_EQ(a.GetRootCount(), 0);
  }
  writeFile(dir.file("cut.anm"), full);
  C_Animation a("cut.anm");
  EXPECT_EQ(a.Load(), S_OK);
  EXPECT_EQ(a.GetRootCount(), 2);
  logClose();
}

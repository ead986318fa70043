// The global text catalogue: the text list and its translations, the name index with its
// search, stale indexes, and the catalogue text lookups of the world.
#include <algorithm>
#include <random>

#include "catalogue_fixture.h"
#include "scene/level.h"
#include "world/catalogue_records.h"
#include "world/catalogues.h"
#include "world/names.h"
#include "world/trigger.h"

namespace {

using TextCatalogueTest = CatalogueTest;

// Keeps only the low byte of each UTF-16 unit, which is enough for the ASCII texts compared here;
// a null pointer gives the marker "(null)".
std::string narrowText(const char16_t* t) {
  std::string s;
  for (; t && *t; ++t) s.push_back(char(*t));
  return t ? s : "(null)";
}

// Maps a missing text to "(null)" so that expectations can compare absent translations as plain
// strings.
std::string textOf(const char16_t* t) {
  return t ? narrowText(t) : "(null)";
}

TEST_F(TextCatalogueTest, LoadsTheListAndItsTranslations) {
  // The header line is skipped, so six names remain; MISSING gets an empty value in the
  // translation file, and the cases show that this leaves its text null.
  Write("data/text_list.csv", "Text name\nZETA\nALPHA\nMAP_LEVEL_TEXT\nMISSING\nalpha\nSCORE_MAP_TEXT\n");
  Write("data/translation.ini",
        "[GlobalText]\nZETA=Zeta text\nALPHA=Alpha text\nalpha=lower alpha\nMAP_LEVEL_TEXT=Level\n"
        "SCORE_MAP_TEXT=Score\nMISSING=\n");
  world->LoadTextList();
  ASSERT_EQ(world->texts.GetSize(), 6);
  // Positions follow the file; the index orders the names by bytes.
  struct Case {
    // The exact name passed to the lookups.
    const char* name;
    // The expected position in the list, or -1 when no entry has exactly this name.
    int index;
    // The expected translation, or "(null)" when there is none.
    const char* text;
  } cases[] = {
      {"ZETA", 0, "Zeta text"},
      {"ALPHA", 1, "Alpha text"},
      {"MAP_LEVEL_TEXT", 2, "Level"},
      // Translation keys match ignoring case: "alpha" reads ALPHA's text.
      {"MISSING", 3, "(null)"},
      {"alpha", 4, "Alpha text"},
      {"SCORE_MAP_TEXT", 5, "Score"},
      {"Alpha", -1, "(null)"},
      {"ZET", -1, "(null)"},
      {"ZETAS", -1, "(null)"},
      {"", -1, "(null)"},
  };
  // Lookup by name is exact and case-sensitive: "Alpha", the prefix "ZET", the longer "ZETAS" and
  // the empty name all miss.
  for (const Case& c : cases) {
    EXPECT_EQ(world->FindTextIndex(c.name), c.index) << c.name;
    EXPECT_EQ(textOf(world->GetTextByName(c.name)), c.text) << c.name;
  }
  // A null name is answered with -1 and a null text.
  EXPECT_EQ(world->FindTextIndex(nullptr), -1);
  EXPECT_EQ(world->GetTextByName(nullptr), nullptr);
  // The index holds list positions in byte order, so the uppercase names all come before "alpha"
  // (for example 'Z' is 0x5A and 'a' is 0x61).
  std::vector<std::string> sorted;
  for (int i : world->textIndex) sorted.push_back(world->texts[i]->name);
  EXPECT_EQ(sorted,
            (std::vector<std::string>{"ALPHA", "MAP_LEVEL_TEXT", "MISSING", "SCORE_MAP_TEXT", "ZETA", "alpha"}));
  // GetText checks the range: -1 and 6, which equals the size, both give null.
  EXPECT_EQ(world->GetText(-1), nullptr);
  EXPECT_EQ(world->GetText(6), nullptr);
  EXPECT_EQ(textOf(world->GetText(0)), "Zeta text");

  // A second load replaces the catalogue.
  Write("data/text_list.csv", "Text name\nONE\n");
  world->LoadTextList();
  EXPECT_EQ(world->texts.GetSize(), 1);
  EXPECT_EQ(world->FindTextIndex("ZETA"), -1);
  // ONE at position 0 shows that the old entries were dropped rather than kept ahead of the new
  // one.
  EXPECT_EQ(world->FindTextIndex("ONE"), 0);
}

TEST_F(TextCatalogueTest, LargeListIsFoundByName) {
  std::vector<int> order(3000);
  for (int i = 0; i < 3000; ++i) order[size_t(i)] = i;
  // The fixed seed 3 makes the shuffle the same on every run, so a failing name can be reproduced.
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  std::string csv = "Text name\n";
  // Names run from T100000 to T102999 and all have the same length, so byte order matches numeric
  // order.
  for (int v : order) csv += "T" + std::to_string(100000 + v) + "\n";
  Write("data/text_list.csv", csv);
  world->LoadTextList();
  ASSERT_EQ(world->texts.GetSize(), 3000);
  for (int i = 0; i < 3000; i += 7) {
    std::string name = "T" + std::to_string(100000 + order[size_t(i)]);
    EXPECT_EQ(world->FindTextIndex(name.c_str()), i) << name;
  }
  // These names fall just below and just above the range: "T0" sorts before "T1", and "T103000"
  // sorts after "T102999".
  EXPECT_EQ(world->FindTextIndex("T099999"), -1);
  EXPECT_EQ(world->FindTextIndex("T103000"), -1);
}

TEST_F(TextCatalogueTest, AppendedWithoutRebuildTheIndexIsStale) {
  world->AddText("B");
  world->AddText("A");
  // AddText keeps the index current, so the second name added, A, is found at 1.
  EXPECT_EQ(world->FindTextIndex("A"), 1);
  *world->texts.At(world->texts.GetSize()) = new CGlobalText("C");
  // Once the index is stale, even the names that were indexed, A and B, are no longer found.
  for (const char* n : {"A", "B", "C"}) EXPECT_EQ(world->FindTextIndex(n), -1) << n;
  // A rebuild indexes all three entries again in their list positions.
  world->RebuildTextIndex();
  EXPECT_EQ(world->FindTextIndex("A"), 1);
  EXPECT_EQ(world->FindTextIndex("C"), 2);
}

TEST_F(TextCatalogueTest, AddTextWithoutNameAndUnnamedEntries) {
  // A null name adds nothing and reports -1.
  EXPECT_EQ(world->AddText(nullptr), -1);
  EXPECT_EQ(world->texts.GetSize(), 0);
  // An empty name is a text without name; the search stops when it meets one.
  EXPECT_EQ(world->AddGlobalText("b"), 0);
  // An empty name still takes a position, here 1, and is stored with a null name.
  EXPECT_EQ(world->AddGlobalText(""), 1);
  EXPECT_EQ(world->AddGlobalText("a"), 2);
  EXPECT_EQ(world->texts[1]->name, nullptr);
  EXPECT_EQ(world->FindTextIndex("a"), -1);
  // Even "b", which sits before the unnamed entry in the list, is lost.
  EXPECT_EQ(world->FindTextIndex("b"), -1);
}

// The index equals a bubble sort that leaves pairs with an unnamed entry alone, with equal
// names in insertion order, whatever the names.
TEST_F(TextCatalogueTest, IndexOrderMatchesTheBubbleSort) {
  // Seed 7 keeps the rounds reproducible; the pool mixes case pairs, a duplicate "a", an empty
  // name and a byte outside ASCII.
  std::mt19937 rng(7);
  const char* pool[] = {"a", "b", "B", "ab", "", "zz", "a", "\xe0", "Z"};
  for (int round = 0; round < 40; ++round) {
    // Each round starts from an empty list.
    for (CGlobalText*& t : world->texts) delete t;
    world->texts.Free();
    const int n = 1 + int(rng() % 12);
    // Even rounds may draw the empty name; odd rounds replace it with "q", so they sort a list
    // where every entry has a name.
    const bool withEmpty = round % 2 == 0;
    for (int i = 0; i < n; ++i) {
      const char* name = pool[rng() % 9];
      if (!withEmpty && !name[0]) name = "q";
      world->AddGlobalText(name);
    }
    // expect starts as the identity permutation, and the swap callback permutes it as the
    // reference sort runs.
    std::vector<int> expect(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) expect[size_t(i)] = i;
    // The reference sort reads names through the current permutation, so each swap is seen by the
    // next comparison.
    auto nameAt = [&](int i) { return world->texts[expect[size_t(i)]]->name; };
    nameBubbleSort(n, nameAt, [&](int a, int b) { std::swap(expect[size_t(a)], expect[size_t(b)]); });
    std::vector<int> got(world->textIndex.begin(), world->textIndex.end());
    EXPECT_EQ(got, expect) << "round " << round;
  }
}

TEST_F(TextCatalogueTest, TextListReloadsLevelAndTriggerTexts) {
  // A static vector lets the captureless hook record into it; the clear resets it when the test
  // runs more than once.
  static std::vector<std::string> started;
  started.clear();
  // The hooks are saved here and restored after the load, so later tests get the originals back.
  CatalogueHooks saved = g_CatalogueHooks;
  // The hook is called once for each level, in list order.
  g_CatalogueHooks.loadLevelStartTexts = [](CLevel* l) { started.push_back(l->name); };
  wbAddLevel(*world, "L1");
  wbAddLevel(*world, "L2");
  CTrigger* t = wbAddGlobalTrigger(*world, "G", nullptr);
  // The trigger's message key is translated from the [AllLevels] section during LoadTextList.
  nameSet(t->messageKey, "MSG");
  Write("data/translation.ini", "[AllLevels]\nMSG=Hello\n");
  world->LoadTextList();
  g_CatalogueHooks = saved;
  EXPECT_EQ(started, (std::vector<std::string>{"L1", "L2"}));
  EXPECT_EQ(textOf(t->messageText), "Hello");
  // No text list: an empty catalogue and a log line naming the file.
  EXPECT_EQ(world->texts.GetSize(), 0);
  EXPECT_NE(LogText().find("text_list.csv"), std::string::npos);
}

}  // namespace

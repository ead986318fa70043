// The resource load: textures with their frame timing, fonts and their measures, the HUD
// button lists, level reactivation, missing catalogues, and the sample game's catalogues.
#include <unistd.h>

#include <cstdlib>

#include "catalogue_fixture.h"
#include "graphics/gr.h"
#include "scene/interface_button.h"
#include "scene/level.h"
#include "world/animation_mask.h"
#include "world/catalogue_records.h"
#include "world/catalogues.h"
#include "world/names.h"
#include "world/trigger.h"

namespace {

using TextureCatalogueTest = CatalogueTest;

TEST_F(TextureCatalogueTest, TexturesAtTheirRowsWithFrameTiming) {
  WritePicture("data/tex/strip.tga", 8, 32);
  WritePicture("data/tex/plain.tga", 8, 32);
  WritePicture("data/tex/many.tga", 8, 32);
  Write("data/texture_list.csv",
        "Index,Texture,Texture alpha,Time,Frame count\n"
        "0,data\\tex\\strip.tga,,400,4\n"
        "2,data\\tex\\missing.tga,,,\n"
        "3,data\\tex\\plain.tga,,250,0\n"
        "4,data\\tex\\many.tga,,100,99\n"
        "5,data\\tex\\strip.tga,,,\n");
  ASSERT_EQ(world->LoadResources(), 1);
  ASSERT_EQ(world->textures.GetSize(), 6);

  CTexture* strip = world->GetTextureDesc(0);
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->sprite, nullptr);
  EXPECT_EQ(strip->frameCount, 4);
  EXPECT_FLOAT_EQ(strip->frameTime, 0.4f);
  EXPECT_EQ(grSpriteGetFrameCount(strip->sprite), 4);
  EXPECT_EQ(grSpriteGetFrameTime(strip->sprite), 400);
  EXPECT_EQ(strip->sprite->height, 8);
  EXPECT_EQ(world->GetTexture(0), strip->sprite);

  // A gap in the list stays empty.
  EXPECT_EQ(world->GetTextureDesc(1), nullptr);
  EXPECT_EQ(world->GetTexture(1), nullptr);

  // A file that does not load keeps its texture, without a sprite.
  CTexture* missing = world->GetTextureDesc(2);
  ASSERT_NE(missing, nullptr);
  EXPECT_STREQ(missing->file, "data\\tex\\missing.tga");
  EXPECT_EQ(missing->sprite, nullptr);
  EXPECT_EQ(world->GetTexture(2), nullptr);

  // Frame count 0 keeps 1 frame of 1.0 s and leaves the sprite's frames alone.
  CTexture* plain = world->GetTextureDesc(3);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->frameCount, 1);
  EXPECT_FLOAT_EQ(plain->frameTime, 1.0f);
  EXPECT_EQ(grSpriteGetFrameCount(plain->sprite), 1);
  EXPECT_EQ(plain->sprite->height, 32);

  // More frames than the picture has rows: one frame kept, reported.
  CTexture* many = world->GetTextureDesc(4);
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(many->frameCount, 1);
  EXPECT_EQ(many->sprite->height, 32);

  // The same file twice shares one sprite; the search by file finds the first row.
  EXPECT_EQ(world->GetTexture(5), strip->sprite);
  EXPECT_EQ(world->FindTextureByFile("data\\tex\\strip.tga"), 0);
  EXPECT_EQ(world->FindTextureByFile("data\\tex\\missing.tga"), 2);
  EXPECT_EQ(world->FindTextureByFile("data\\tex\\STRIP.tga"), -1);
  EXPECT_EQ(world->FindTextureByFile("data/tex/strip.tga"), -1);
  EXPECT_EQ(world->FindTextureByFile(""), -1);
  EXPECT_EQ(world->FindTextureByFile(nullptr), -1);
  EXPECT_EQ(world->GetTextureSpriteByFile("data\\tex\\strip.tga"), strip->sprite);
  EXPECT_EQ(world->GetTextureSpriteByFile("data\\tex\\missing.tga"), nullptr);
  EXPECT_EQ(world->GetTextureSpriteByFile("data\\tex\\nothing.tga"), nullptr);
  EXPECT_EQ(world->GetTexture(6), nullptr);
  EXPECT_EQ(world->GetTexture(-1), nullptr);

  std::string log = LogText();
  EXPECT_NE(log.find("missing.tga"), std::string::npos) << log;
  EXPECT_NE(log.find("many.tga"), std::string::npos) << log;

  // Loading again replaces the textures; clearing releases every sprite.
  world->LoadResources();
  EXPECT_EQ(world->textures.GetSize(), 6);
  world->Clear();
  EXPECT_EQ(world->textures.GetSize(), 0);
  EXPECT_EQ(grFindSprite("data\\tex\\strip.tga"), nullptr);
  EXPECT_EQ(grFindSprite("data\\tex\\plain.tga"), nullptr);
}

TEST_F(TextureCatalogueTest, FontsAndTheirMeasures) {
  WriteFont("data/fonts/ten.tga");
  Write("data/font_list.csv", "Font name,Font alpha\ndata\\fonts\\ten.tga,\ndata\\fonts\\absent.tga,\n;x,\n,\n");
  world->LoadResources();
  ASSERT_EQ(world->fonts.GetSize(), 3);
  ASSERT_NE(world->GetFont(0), nullptr);
  EXPECT_EQ(world->GetFont(1), nullptr);
  EXPECT_EQ(world->GetFont(2), nullptr);  // an empty name loads nothing
  EXPECT_FLOAT_EQ(world->GetTextWidth(0, u"ab c"), 40.0f);
  EXPECT_FLOAT_EQ(world->GetFontHeight(0), 20.0f);
  struct Case {
    int font;
    const char16_t* text;
    float width, height;
  } bad[] = {{1, u"ab", 0, 0}, {-1, u"ab", 0, 0}, {3, u"ab", 0, 0}, {0, nullptr, 0, 20}};
  for (const Case& c : bad) {
    EXPECT_FLOAT_EQ(world->GetTextWidth(c.font, c.text), c.width) << c.font;
    EXPECT_FLOAT_EQ(world->GetFontHeight(c.font), c.height) << c.font;
    world->DrawText(c.font, c.text, 10.0f, 10.0f, 1.0f, GR_MATERIAL_DEFAULT, GR_WHITE, 1, -1, -1);
  }
  EXPECT_NE(LogText().find("absent.tga"), std::string::npos);
  world->Clear();
  EXPECT_EQ(world->fonts.GetSize(), 0);
  EXPECT_EQ(grFindSprite("data\\fonts\\ten.tga"), nullptr);
}

TEST_F(TextureCatalogueTest, DrawTextInACatalogueFont) {
  WriteFont("data/fonts/ten.tga");
  Write("data/font_list.csv", "Font name\ndata\\fonts\\ten.tga\n");
  world->LoadResources();
  ASSERT_NE(world->GetFont(0), nullptr);
  CSprite* target = grCreateSprite(64, 32, "target");
  CSprite* before = grGetRenderTarget();
  grSetRenderTarget(target);
  CSpriteExt* t = grSpriteObject(target);
  grLockSurface(t);
  auto lit = [&]() {
    int n = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) n += t->pixels[size_t(y) * (t->pitch / 2) + x] != 0;
    return n;
  };
  EXPECT_EQ(lit(), 0);
  world->DrawText(0, u"AB", 2.9f, 3.9f, 1.0f, sMaterial{1, 2, 1, 30}, GR_WHITE, 1, -1, -1);
  EXPECT_GT(lit(), 0);
  grSetRenderTarget(before);
  grReleaseSprite(target);
}

// The map bar's page line (font 3, scale 1) and score line (scale 0.5) are centred on the rows
// 560 and 584: with 20-pixel lines they cover rows 550-569 and 579-588, a gap between them.
TEST_F(TextureCatalogueTest, MapBarLinesAreCentredOnTheirRows) {
  WriteFont("data/fonts/ten.tga");
  Write("data/font_list.csv",
        "Font name\ndata\\fonts\\ten.tga\ndata\\fonts\\ten.tga\ndata\\fonts\\ten.tga\ndata\\fonts\\ten.tga\n");
  Write("data/text_list.csv", "Text name\nMAP_LEVEL_TEXT\nSCORE_MAP_TEXT\n");
  Write("data/translation.ini", "[GlobalText]\nMAP_LEVEL_TEXT=Page\nSCORE_MAP_TEXT=Score:\n");
  world->LoadResources();
  ASSERT_EQ(world->fonts.GetSize(), 4);
  ASSERT_NE(world->GetTextByName("MAP_LEVEL_TEXT"), nullptr);
  world->currentLevel = -1;
  CSprite* target = grCreateSprite(800, 600, "target");
  CSprite* before = grGetRenderTarget();
  grSetRenderTarget(target);
  CSpriteExt* t = grSpriteObject(target);
  grLockSurface(t);
  world->DrawMapHud();
  std::vector<int> rows;
  for (int y = 0; y < 600; ++y) {
    bool lit = false;
    for (int x = 300; x < 500 && !lit; ++x) lit = t->pixels[size_t(y) * (t->pitch / 2) + x] != 0;
    if (lit) rows.push_back(y);
  }
  std::vector<int> want;
  for (int y = 550; y < 570; ++y) want.push_back(y);
  for (int y = 579; y < 589; ++y) want.push_back(y);
  EXPECT_EQ(rows, want);
  grSetRenderTarget(before);
  grReleaseSprite(target);
}

TEST_F(TextureCatalogueTest, HudButtonListsAndPressedButtons) {
  world->LoadResources();
  auto types = [](const CArray<CInterfaceButton*>& list) {
    std::vector<std::pair<int, int>> v;
    for (CInterfaceButton* b : list) v.push_back({b->type, b->visible});
    return v;
  };
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(types(world->hudButtons), (P{{0, 1}, {1, 1}, {2, 0}, {13, 0}, {15, 1}}));
  EXPECT_EQ(types(world->hudButtons2), (P{{4, 1}, {9, 1}, {12, 0}}));
  EXPECT_EQ(types(world->mapButtons), (P{{5, 1}, {6, 1}, {7, 1}, {8, 1}, {14, 0}}));  // game won: hidden until won
  EXPECT_EQ(world->IsAnyHudButtonPressed(), 0);
  for (CArray<CInterfaceButton*>* list : {&world->hudButtons, &world->hudButtons2, &world->mapButtons}) {
    CInterfaceButton* last = (*list)[list->GetSize() - 1];
    last->pressed = 1;
    EXPECT_EQ(world->IsAnyHudButtonPressed(), 1);
    last->pressed = 0;
  }
  // A second load makes the lists anew instead of adding to them.
  world->hudButtons[0]->pressed = 1;
  world->LoadResources();
  EXPECT_EQ(world->hudButtons.GetSize(), 5);
  EXPECT_EQ(world->IsAnyHudButtonPressed(), 0);
}

TEST_F(TextureCatalogueTest, MissingCataloguesGiveEmptyListsAndLogLines) {
  EXPECT_EQ(world->LoadResources(), 1);
  EXPECT_EQ(world->textures.GetSize(), 0);
  EXPECT_EQ(world->fonts.GetSize(), 0);
  EXPECT_EQ(world->texts.GetSize(), 0);
  EXPECT_EQ(world->mapLevelTextIndex, -1);
  EXPECT_EQ(world->mapScoreTextIndex, -1);
  std::string log = LogText();
  for (const char* f : {"texture_list.csv", "font_list.csv", "text_list.csv"})
    EXPECT_NE(log.find(f), std::string::npos) << f << "\n" << log;
}

TEST_F(TextureCatalogueTest, DamagedCataloguesKeepWhatCanBeRead) {
  WritePicture("data/a.tga", 4, 4);
  // A binary row (its index reads as 0 and rewrites nothing) and an unterminated quote.
  Write("data/texture_list.csv", std::string("Index,Texture\n0,data\\a.tga\n\x01\xff\n1,\"data\\b.tga\n"));
  Write("data/font_list.csv", std::string("\0\0\0\xff\xfe", 5));
  Write("data/text_list.csv", "Text name,Other\nMAP_LEVEL_TEXT,1,2,3\n\"SCORE_MAP_TEXT");
  world->LoadResources();
  ASSERT_EQ(world->textures.GetSize(), 2);
  EXPECT_NE(world->GetTexture(0), nullptr);
  EXPECT_EQ(world->GetTexture(1), nullptr);
  EXPECT_EQ(world->mapLevelTextIndex, 0);
  EXPECT_EQ(world->mapScoreTextIndex, 1);
  std::string log = LogText();
  EXPECT_NE(log.find("texture_list.csv"), std::string::npos) << log;
  EXPECT_NE(log.find("text_list.csv"), std::string::npos) << log;
}

TEST_F(TextureCatalogueTest, ReloadActivatesLevels) {
  static std::vector<std::string> activated;
  activated.clear();
  CatalogueHooks saved = g_CatalogueHooks;
  g_CatalogueHooks.activateLevel = [](CLevel* l) { activated.push_back(l->name); };
  wbAddLevel(*world, "A");
  wbAddLevel(*world, "B");
  struct Case {
    int index;
    std::vector<std::string> levels;
  } cases[] = {{-1, {"A", "B"}}, {1, {"B"}}, {0, {"A"}}, {2, {}}, {99, {}}};
  for (const Case& c : cases) {
    activated.clear();
    EXPECT_EQ(world->ReloadResources(c.index), 1);
    EXPECT_EQ(activated, c.levels) << c.index;
  }
  g_CatalogueHooks = saved;
}

TEST_F(TextureCatalogueTest, ResourceLoadReachesSceneSpritesEffectsAndSpeakers) {
  static std::vector<std::string> calls;
  calls.clear();
  CatalogueHooks saved = g_CatalogueHooks;
  g_CatalogueHooks.loadSceneSprites = [](CTriggerSystem*) { calls.push_back("scene"); };
  g_CatalogueHooks.restartEffect = [](CEffect*) { calls.push_back("effect"); };
  static int fakeSprite;
  g_WorldServices.loadSprite = [](const char* file) {
    calls.push_back(std::string("sprite ") + file);
    return reinterpret_cast<CSprite*>(&fakeSprite);
  };
  static int fx1, fx2;
  *world->effects.At(0) = reinterpret_cast<CEffect*>(&fx1);
  *world->effects.At(1) = reinterpret_cast<CEffect*>(&fx2);
  CTrigger* t = wbAddGlobalTrigger(*world, "G", nullptr);
  nameSet(t->speakerName, "data\\speaker.tga");
  world->LoadResources();
  // A speaker picture already loaded is not loaded again.
  world->LoadResources();
  g_CatalogueHooks = saved;
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "sprite data\\speaker.tga", "effect", "effect", "scene", "effect",
                                             "effect"}));
  t->sprite = nullptr;
}

// The catalogues of the generated sample game load completely.
TEST(SampleCatalogueTest, EveryEntryLoads) {
  const char* env = std::getenv("GAME_SAMPLE_DIR");
  std::string sample = env && env[0] ? env : "../../sample";
  if (!pathExists(sample + "/data/texture_list.csv")) GTEST_SKIP() << "no sample catalogues in " << sample;
  // The log stays in a temporary folder; the sample folder becomes the working folder.
  TempDir logDir(true);
  logClose();
  logOpen();
  iniCacheFree();
  ASSERT_EQ(chdir(sample.c_str()), 0);
  // The map texts are looked up in the current world; a program that links the game's own
  // world object has that one current unless the test makes its world current.
  CTriggerSystem* savedWorld = g_TriggerSystem;
  {
    CTriggerSystem world;
    g_TriggerSystem = &world;
    world.LoadResources();
    EXPECT_GT(world.textures.GetSize(), 0);
    for (int i = 0; i < world.textures.GetSize(); ++i) {
      if (CTexture* t = world.textures[i]) {
        EXPECT_NE(t->sprite, nullptr) << t->file;
      }
    }
    EXPECT_GT(world.fonts.GetSize(), 0);
    for (int i = 0; i < world.fonts.GetSize(); ++i) EXPECT_NE(world.fonts[i], nullptr) << i;
    EXPECT_GT(world.texts.GetSize(), 0);
    for (int i = 0; i < world.texts.GetSize(); ++i) EXPECT_NE(world.texts[i]->text, nullptr) << world.texts[i]->name;
    EXPECT_GE(world.mapLevelTextIndex, 0);
    EXPECT_GE(world.mapScoreTextIndex, 0);
    // The animated strip: 4 frames of 32 x 32, 0.4 s each.
    int sparkle = world.FindTextureByFile("data\\textures\\sparkle.tga");
    ASSERT_GE(sparkle, 0);
    EXPECT_EQ(world.textures[sparkle]->frameCount, 4);
    EXPECT_EQ(world.GetTexture(sparkle)->height, 32);
    EXPECT_NE(world.GetTexture(9), nullptr);  // the fade overlay
    EXPECT_GE(world.fonts.GetSize(), 4);      // the map draws in font 3
    // The text bubbles' balloon: pieces 42 to 53, each as large as the rectangle it fills.
    const int balloon[12][2] = {{67, 48}, {37, 44}, {119, 50}, {65, 48}, {62, 60}, {64, 51},
                                {37, 49}, {119, 55}, {67, 51}, {89, 38}, {65, 22}, {341, 61}};
    for (int i = 0; i < 12; ++i) {
      CSprite* piece = world.GetTexture(42 + i);
      ASSERT_NE(piece, nullptr) << 42 + i;
      EXPECT_EQ(piece->width, balloon[i][0]) << 42 + i;
      EXPECT_EQ(piece->height, balloon[i][1]) << 42 + i;
    }
    // The minigame's rules frame, drawn at (650, 227), holds the rules button (671, 229,
    // 110 x 24) and ends above the first row of inventory slots (257).
    CSprite* rulesFrame = world.GetTexture(131);
    ASSERT_NE(rulesFrame, nullptr);
    EXPECT_GE(650 + rulesFrame->width, 671 + 110);
    EXPECT_GE(227 + rulesFrame->height, 229 + 24);
    EXPECT_LE(227 + rulesFrame->height, 257);
    // The sample masks: the ball's soft edge (10) is not solid, its disc is.
    CAnimationMaskDesc* ball = world.GetAnimationMask(world.AddAnimationMask("data\\masks\\ball.msk", 64, 64, 1, 0));
    EXPECT_EQ(ball->HitTest(32, 32, 0), 1);
    EXPECT_EQ(ball->HitTest(32, 2, 0), 0);
    EXPECT_EQ(ball->HitTest(0, 0, 0), 0);
    CAnimationMaskDesc* spark =
        world.GetAnimationMask(world.AddAnimationMask("data\\masks\\sparkle.msk", 32, 32, 4, 1600));
    EXPECT_EQ(spark->HitTest(2, 15, 0), 1);
    EXPECT_EQ(spark->HitTest(2, 15, 400), 0);
    EXPECT_EQ(spark->HitTest(10, 15, 400), 1);
    EXPECT_EQ(spark->HitTest(26, 15, 1599), 1);
    world.Clear();
    g_TriggerSystem = savedWorld;
  }
  csvManager().Reset();
  iniCacheFree();
  ASSERT_EQ(chdir(logDir.path().c_str()), 0);
  std::string log = readFile(logDir.file("gerr.log"));
  logClose();
  EXPECT_EQ(log.find("csv"), std::string::npos) << log;
  EXPECT_EQ(log.find("not"), std::string::npos) << log;
}

}  // namespace

// Fixture of the HUD, inventory, bubble, diary and map tests: a current world with recording
// services, pictures handed out by name from a fake registry (no pixels: the logic tests do
// not draw), catalogue texts and textures added on demand, and the ini cache in a fresh
// working folder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "platform/types.h"
#include "scene/bubble.h"
#include "scene/diary.h"
#include "scene/found_object.h"
#include "scene/interface_button.h"
#include "scene/level_effects.h"
#include "support/temp_dir.h"
#include "support/world_builder.h"
#include "world/catalogue_records.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

class HudTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    iniCacheFree();
    s_sprites = &sprites_;
    WorldServices& s = g_WorldServices;
    s.loadSprite = [](const char* file) -> CSprite* {
      auto& slot = (*s_sprites)[file];
      if (!slot) {
        slot = std::make_unique<CSprite>();
        slot->width = 40;
        slot->height = 30;
      }
      return slot.get();
    };
    s.releaseSprite = [](CSprite*) {};
    s.deleteTexture = [](CTexture* t) {
      t->sprite = nullptr;  // fake pictures are not in the registry
      delete t;
    };
    s.deleteText = [](CGlobalText* t) { delete t; };
    s.deleteButton = [](CInterfaceButton* b) { delete b; };
    s.deleteBubble = [](CBubbleText* b) { delete b; };
    s.deletePage = [](CPageDesc* p) { delete p; };
    s.deleteFoundObject = [](CFoundObject* f) { delete f; };
    // Effects are recorded by name; the fake handles are never dereferenced.
    savedEffects_ = g_SceneEffects;
    s_effects = &effects;
    SceneEffectHooks h;
    h.addWorldEffect = [](CTriggerSystem*, const char* name, const float*, const int32_t*) {
      s_effects->push_back(name);
    };
    h.create = [](const char* name) -> CEffect* {
      s_effects->push_back(std::string("new ") + name);
      return reinterpret_cast<CEffect*>(&s_fakeEffect);
    };
    h.update = [](CEffect*, float) { s_effects->push_back("update"); };
    h.finished = [](const CEffect*) { return 0; };
    h.destroy = [](CEffect*) { s_effects->push_back("delete"); };
    g_SceneEffects = h;
  }
  void TearDown() override {
    WorldTest::TearDown();
    g_SceneEffects = savedEffects_;
    s_effects = nullptr;
    s_sprites = nullptr;
    iniCacheFree();
  }

  // A global text of the catalogue.
  void AddText(const char* name, const char16_t* text) {
    CGlobalText* t = new CGlobalText(name);
    t->text = wideDup(text);
    *world->texts.At(world->texts.GetSize()) = t;
    world->RebuildTextIndex();
  }
  // Texture i of the catalogue with a file name and a fake picture of w x h.
  void AddTexture(int i, const char* file, int w = 40, int h = 30) {
    while (world->textures.GetSize() <= i) *world->textures.At(world->textures.GetSize()) = nullptr;
    CTexture* t = new CTexture(file, nullptr);
    auto& pic = sprites_[std::string("#tex") + std::to_string(i)];
    pic = std::make_unique<CSprite>();
    pic->width = int16_t(w);
    pic->height = int16_t(h);
    t->sprite = pic.get();
    if (world->textures[i]) g_WorldServices.deleteTexture(world->textures[i]);
    world->textures[i] = t;
  }
  // Names of the sounds played, without their pan.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const std::string& s : log.sounds) out.push_back(s.substr(0, s.find('@')));
    return out;
  }
  static int At(int x, int y) { return int(packPos(x, y)); }

  TempDir dir{true};
  // "new <name>" for owned effects, the name for world effects, "update", "delete".
  std::vector<std::string> effects;

 private:
  SceneEffectHooks savedEffects_;
  static inline std::vector<std::string>* s_effects = nullptr;
  static inline int s_fakeEffect = 0;
  std::map<std::string, std::unique_ptr<CSprite>> sprites_;
  static inline std::map<std::string, std::unique_ptr<CSprite>>* s_sprites = nullptr;
};

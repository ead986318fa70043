// What a task does in play: activation, closing, counting finds (at once or by a flight to
// the panel), the slide and fade of its panel entry every step, its texts, sprites and its
// progress record.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/ini.h"
#include "platform/strings.h"
#include "scene/found_object.h"
#include "scene/level.h"
#include "scene/level_effects.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/translation_text.h"
#include "world/trigger_system.h"

// Runs a task during play: Activate puts its panel entry at the rest point and registers it with
// the trigger system, Update slides the entry toward the slot chosen by slotIndex and fades it in
// or out, and finds are counted either at once or by a flight that lands in the description's slot
// later. SlotX and SlotY turn a description index into a slot centre derived from panelPos, so
// effects, flights, hit tests and drawing all follow the sliding entry. The progress record holds
// only sound names, matched back to descriptions by name.
static constexpr float kRestX = 678.0f;
static constexpr float kRestY = 557.0f;

// A single-slot task puts every description at the entry's own position; otherwise description i
// sits i slot steps to the right, e.g. i = 2 gives panelPos[0] + 2 * TARGET_SLOT_STEP.
float CTarget::SlotX(int i) const { return singleSlot ? panelPos[0] : panelPos[0] + float(TARGET_SLOT_STEP * i); }
// All slots lie on one row, so the index does not affect y.
float CTarget::SlotY(int) const { return panelPos[1]; }

// Progress records: the sound names.
void CTargetObjectToFindDesc::SaveState(CDesignWriter& w) const {
  // The name goes first so CTarget::LoadState can read it and pick the matching description; the
  // description's own LoadState then reads only the sound.
  w.WriteString(name);
  w.WriteString(arrivalSound);
}

void CTargetObjectToFindDesc::LoadState(CDesignReader& r) {
  // The name of this record was already consumed by CTarget::LoadState, so only the sound string
  // is read here.
  nameFree(arrivalSound);
  arrivalSound = r.ReadString();
}

void CTarget::SaveState(CDesignWriter& w) const {
  w.WriteString(foundSound);
  // The count precedes the entries so LoadState knows how many name and sound pairs follow.
  w.WriteInt(objects.GetSize());
  for (const CTargetObjectToFindDesc* d : objects) {
    if (d) {
      d->SaveState(w);
    } else {
      // A missing description still writes two strings, so every entry keeps the same two-string
      // shape in the stream.
      w.WriteString(nullptr);
      w.WriteString(nullptr);
    }
  }
  w.WriteString(closeSound);
}

void CTarget::LoadState(CDesignReader& r) {
  nameFree(foundSound);
  foundSound = r.ReadString();
  int n = r.ReadCount(8);
  // Reading stops early once the reader reports failure.
  for (int i = 0; i < n && r.Ok(); ++i) {
    char* descName = r.ReadString();
    CTargetObjectToFindDesc* d = FindObjectToFind(descName);
    nameFree(descName);
    if (d) {
      d->LoadState(r);
    } else {
      // An entry whose name matches no description is still read, into a temporary description, so
      // the next entry starts at the right place in the stream.
      CTargetObjectToFindDesc scratch;
      scratch.LoadState(r);
    }
  }
  nameFree(closeSound);
  closeSound = r.ReadString();
}

void CTargetObjectToFindDesc::LoadText(const char* section) {
  // The previous text is freed first, so a repeated load replaces it.
  wideFree(text);
  text = translationSectionText(section, textKey);
}

void CTarget::LoadTexts(const char* section) {
  for (CTargetObjectToFindDesc* d : objects) {
    if (d) d->LoadText(section);
  }
  wideFree(text);
  text = translationSectionText(section, textKey);
}

int CTargetObjectToFindDesc::LoadSprites() {
  // Only sprites not yet loaded are loaded, so a second call keeps the ones already held.
  if (!icon) icon = sceneLoadSprite(iconFile);
  if (!doneIcon) doneIcon = sceneLoadSprite(doneIconFile);
  for (CFoundObject* f : flyers) {
    if (f) f->LoadSprite();
  }
  return 1;
}

int CTargetObjectToFindDesc::ReleaseSprites() {
  sceneReleaseSprite(icon);
  sceneReleaseSprite(doneIcon);
  for (CFoundObject* f : flyers) {
    if (f) f->ReleaseSprite();
  }
  return 1;
}

int CTarget::LoadSprites() {
  for (CTargetObjectToFindDesc* d : objects) {
    if (d) d->LoadSprites();
  }
  return 1;
}

int CTarget::ReleaseSprites() {
  for (CTargetObjectToFindDesc* d : objects) {
    if (d) d->ReleaseSprites();
  }
  return 1;
}

void CTarget::Activate() {
  // Texts come from the "TargetText" section; slotIndex -1 makes Update aim the entry at the rest
  // point, and registration happens only when a trigger system exists.
  LoadTexts("TargetText");
  active = 1;
  slotIndex = -1;
  panelPos[0] = panelDest[0] = kRestX;
  panelPos[1] = panelDest[1] = kRestY;
  if (CTriggerSystem* world = g_TriggerSystem) {
    world->AddShownTarget(this);
    world->RefreshShownTargets();
  }
}

// The 70 x 70 rectangle of a slot centred at (x, y).
static void slotRect(float x, float y, int32_t* rect) {
  // The casts truncate toward zero, e.g. a centre of (100.6, 557) gives 65, 522, 135, 592.
  rect[0] = int32_t(x - 35.0f);
  rect[1] = int32_t(y - 35.0f);
  rect[2] = int32_t(x + 35.0f);
  rect[3] = int32_t(y + 35.0f);
}

void CTarget::Close() {
  // Setting closed makes Update shrink appearance and stop the slide; the close effect plays at
  // every slot, null descriptions included, only when closeEffect is not empty.
  closed = 1;
  if (!nameEmpty(closeEffect)) {
    for (int i = 0; i < objects.GetSize(); ++i) {
      int32_t rect[4];
      slotRect(SlotX(i), SlotY(i), rect);
      sceneAddEffect(closeEffect, SlotX(i), SlotY(i), rect);
    }
  }
  CTriggerSystem* world = g_TriggerSystem;
  if (!nameEmpty(closeSound) && world) world->PlaySound(closeSound);
}

// The numbers k of 1 .. needed for which an object of the level or of its sub-levels is named
// prefix followed by k as "%02i" prints it.
static void collectNumbered(const CLevel* level, const char* prefix, int needed, std::vector<int>& out) {
  // Sub-levels are searched too, so one number can be collected more than once; the caller removes
  // duplicates.
  const size_t prefixLen = std::strlen(prefix);
  for (const CObject* o : level->objects) {
    if (!o || !o->name || std::strncmp(o->name, prefix, prefixLen) != 0) continue;
    const char* digits = o->name + prefixLen;
    const size_t n = std::strlen(digits);
    // Two digits for 1 to 9 ("01"), no leading zero above 99.
    if (n < 2 || n > 10 || (n > 2 && digits[0] == '0')) continue;
    long long k = 0;
    size_t i = 0;
    while (i < n && digits[i] >= '0' && digits[i] <= '9') k = k * 10 + (digits[i++] - '0');
    if (i == n && k >= 1 && k <= needed) out.push_back(int(k));
  }
  for (const CLevel* sub : level->subLevels) {
    if (sub) collectNumbered(sub, prefix, needed, out);
  }
}

void CTarget::ActivateObjects() {
  // Without a trigger system or a current level no object is touched.
  CTriggerSystem* world = g_TriggerSystem;
  CLevel* level = world ? world->GetCurrentLevel() : nullptr;
  if (!level) return;
  std::vector<int> numbers;
  for (CTargetObjectToFindDesc* d : objects) {
    // Only descriptions still missing finds and naming a scene object take part.
    if (!d || d->found >= d->needed || nameEmpty(d->sceneObjectName)) continue;
    // The names "%s%02i" for 1 .. needed are looked up only where an object carries one: the
    // count comes from the file and may be as large as an int32.
    numbers.clear();
    if (d->needed > 1) {
      collectNumbered(level, d->sceneObjectName, d->needed, numbers);
      // Sorting and removing duplicates means each object name is formatted and looked up once.
      std::sort(numbers.begin(), numbers.end());
      numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    } else {
      // A single needed object uses the bare scene object name, with no number.
      numbers.push_back(1);
    }
    for (int k : numbers) {
      char objectName[256];
      if (d->needed > 1) {
        strFormat(objectName, sizeof objectName, "%s%02i", d->sceneObjectName, k);
      } else {
        strFormat(objectName, sizeof objectName, "%s", d->sceneObjectName);
      }
      CObject* o = level->FindObjectByEvent(objectName);
      CState* s = o ? o->GetCurrentState() : nullptr;
      // Only objects whose current state name contains "Idle01" are switched to "Idle02"; objects
      // in any other state keep it.
      if (s && s->name && std::strstr(s->name, "Idle01")) o->SetStateByName("Idle02");
    }
  }
}

// Counts one find into the first incomplete description of that name; -1 when none.
static int countFind(CTarget* t, const char* objectName, float x, float y, const int32_t* rect) {
  // An inactive task or an empty name counts nothing.
  if (!t->active || nameEmpty(objectName)) return -1;
  int index = -1;
  for (int i = 0; i < t->objects.GetSize(); ++i) {
    CTargetObjectToFindDesc* d = t->objects[i];
    // Objects still in flight already hold a place: with needed 3, found 1 and two flyers the
    // description is full, so the find goes to a later description with the same name or returns
    // -1.
    if (d && nameEq(d->name, objectName) && d->found + d->FlyerCount() < d->needed) {
      index = i;
      break;
    }
  }
  if (index < 0) return -1;
  CTriggerSystem* world = g_TriggerSystem;
  // Score, effect and sound happen at the find position for both the direct and the flying count.
  if (world) world->AddScore(SCORE_AMOUNT_OBJECT_FOUND, SCORE_OBJECT_FOUND, int(x), int(y));
  if (!nameEmpty(t->foundEffect)) sceneAddEffect(t->foundEffect, x, y, rect);
  if (!nameEmpty(t->foundSound) && world) world->PlaySoundPos(t->foundSound, x, y);
  return index;
}

static void resetIdle() {
  // Each counted find restarts the trigger system's idle timer.
  if (CTriggerSystem* world = g_TriggerSystem) world->idleTimer = 0.0f;
}

int CTarget::CountFoundObject(const char* objectName, float x, float y, const int32_t* rect) {
  int i = countFind(this, objectName, x, y, rect);
  if (i < 0) return 0;
  // The direct count raises found at once; the flying variant leaves found alone until the flight
  // lands in LandFlyers.
  objects[i]->found += 1;
  resetIdle();
  return 1;
}

int CTarget::CountFoundObjectFlying(const char* objectName, const char* spriteFile, float x, float y,
                                    const int32_t* rect) {
  int i = countFind(this, objectName, x, y, rect);
  if (i < 0) return 0;
  // The flight is aimed at the slot centre at launch; LandFlyers later passes the current centre
  // to each flyer's Update, so a sliding entry is followed.
  objects[i]->LaunchFoundObject(spriteFile, x, y, SlotX(i), SlotY(i));
  resetIdle();
  return 1;
}

void CTarget::SlotCounted(int i, int foundBefore) {
  CTargetObjectToFindDesc* d = objects[i];
  // The effect and sound play once per step however many landed, e.g. found rising from 3 to 5 in
  // one step plays them once, at the slot centre.
  if (d->found <= foundBefore) return;
  const float sx = SlotX(i), sy = SlotY(i);
  int32_t rect[4];
  slotRect(sx, sy, rect);
  if (!nameEmpty(foundEffect)) sceneAddEffect(foundEffect, sx, sy, rect);
  if (!nameEmpty(foundSound) && g_TriggerSystem) g_TriggerSystem->PlaySoundPos(foundSound, sx, sy);
}

void CTarget::UpdateFlights(float dt) {
  if (!active) return;
  for (int i = 0; i < objects.GetSize(); ++i) {
    CTargetObjectToFindDesc* d = objects[i];
    if (!d) continue;
    int before = d->found;
    d->LandFlyers(dt, SlotX(i), SlotY(i));
    SlotCounted(i, before);
  }
}

void CTarget::FadeLeftTexts(float dt) {
  if (!active) return;
  for (CTargetObjectToFindDesc* d : objects) {
    // Hovered slots are skipped so their texts keep their alpha while a text bubble is up.
    if (d && !d->hovered) d->UpdateText(dt);
  }
}

int CTarget::Update(float dt) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!active) {
    // An inactive task snaps back to the rest point fully faded, so the next activation starts
    // from there.
    slotIndex = -1;
    panelPos[0] = panelDest[0] = kRestX;
    panelPos[1] = panelDest[1] = kRestY;
    appearance = 0.0f;
  } else {
    float oldDest[2] = {panelDest[0], panelDest[1]};
    // Slot destinations start at x 51 and advance by one slot step per index.
    panelDest[0] = slotIndex >= 0 ? 51.0f + float(TARGET_SLOT_STEP * slotIndex) : kRestX;
    panelDest[1] = kRestY;
    // Closing fades twice as fast as opening: from 1 it reaches 0 in 0.5 s, while opening takes 1
    // s.
    appearanceSpeed = closed ? -2.0f : 1.0f;
    appearance += dt * appearanceSpeed;
    appearance = appearance < 0.0f ? 0.0f : (appearance > 1.0f ? 1.0f : appearance);
    // A closed task stops sliding and stays where it is while it fades.
    if (!closed) {
      float dx = panelDest[0] - panelPos[0];
      float dy = panelDest[1] - panelPos[1];
      float dist = std::sqrt(dx * dx + dy * dy);
      if (dist <= 0.0f) {
        panelPos[0] = panelDest[0];
        panelPos[1] = panelDest[1];
        slideSpeed = 300.0f;
      } else {
        // The appear sound plays only on the first step of a move, when the entry still stands on
        // the old destination and the destination has just changed.
        if (oldDest[0] == panelPos[0] && oldDest[1] == panelPos[1] && world) world->PlaySound("task_object_appear");
        // Speed grows by slideAccel per second up to slideMaxSpeed, e.g. from 300 with dt 0.1 it
        // becomes 400 and the step is 40 px.
        slideSpeed = slideSpeed + dt * slideAccel;
        if (slideSpeed > slideMaxSpeed) slideSpeed = slideMaxSpeed;
        float step = dt * slideSpeed;
        if (step > 0.00001f) {
          // Snapping when the rest of the way fits in one step avoids overshoot; the speed goes
          // back to 300 for the next slide.
          if (dist <= step) {
            panelPos[0] = panelDest[0];
            panelPos[1] = panelDest[1];
            slideSpeed = 300.0f;
            if (world) world->PlaySound("task_object_drop");
          } else {
            panelPos[0] += dx * step / dist;
            panelPos[1] += dy * step / dist;
          }
        }
      }
    }
    // The sums feed the single-slot completion timer, which counts the whole task rather than one
    // description.
    int neededSum = 0;
    int foundSum = 0;
    for (int i = 0; i < objects.GetSize(); ++i) {
      CTargetObjectToFindDesc* d = objects[i];
      if (!d) continue;
      int before = d->found;
      d->UpdateFlying(dt, SlotX(i), SlotY(i));
      SlotCounted(i, before);
      neededSum += d->needed;
      foundSum += d->found;
    }
    if (singleSlot && neededSum <= foundSum) {
      // doneTimer rises at 2 per second up to 1.5; the shine starts above 0.5, so 0.25 s after
      // completion.
      doneTimer += 2.0f * dt;
      if (doneTimer > 1.5f) doneTimer = 1.5f;
    }
  }
  // shown rises at 3 per second while the entry's left edge is left of 573 and drops to 0 at once
  // otherwise; it fades in the single-slot counter.
  if (panelPos[0] - 35.0f < 573.0f) {
    shown += 3.0f * dt;
    if (shown > 1.0f) shown = 1.0f;
  } else {
    shown = 0.0f;
  }
  return 1;
}

/*
 * Runs the bar counter. Load reads products and dish layouts from data.ini into descs, then
 * appends four plate pictures and three customers, so products, plates and customers share one
 * description index space marked by firstPlate and firstCustomer. Play spawns a belt product every
 * 0.5 seconds and a tray every 2.5 seconds divided by spawnRate, moves both, restarts the shift
 * when a tray reaches x 80, and wins once no trays remain to come or on screen. held, hovered and
 * hlSalver/hlPosition index into belt and salvers, and RemoveProduct and MoveTrays keep them valid
 * as entries disappear.
 */
#include "minigames/first/bar_stand.h"

#include <cstring>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"
#include "platform/cp1251.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "world/animation_mask.h"
#include "world/trigger_system.h"

static const char kBarDir[] = "data\\l2\\minigame1\\";
static const char kBarIni[] = "data\\l2\\minigame1\\data.ini";
static const char kMask[] = "data\\l2\\minigame1\\2_mg_salver.raw";

CMinigameBarStand::CMinigameBarStand(const char* id) : CStagedMinigame(id) {
  closingKeepsInput = 1;
  rulesKey = "LEVEL02_MINIGAME02_RULES";
  hintNameKey = "LEVEL02_MINIGAME02_HINT_NAME";
  // For this identifier, trays come 1.2 times as often and move at 13 pixels per second instead of
  // 10.
  if (id && std::strcmp(id, CP1251("ПодносыЕдутВБаре2")) == 0) {
    spawnRate = 1.2f;
    traySpeed = 13.0f;
  }
}

CMinigameBarStand::~CMinigameBarStand() {
  // Clear deletes the owned objects; the Free calls then drop the arrays themselves.
  Clear();
  belt.Free();
  descs.Free();
  for (auto& d : dishes) d.Free();
  sprites.Free();
  masks.Free();
}

CSprite* CMinigameBarStand::Sprite(int i) const {
  return mgSprite(sprites, i);
}

CSprite* CMinigameBarStand::DescPicture(int desc, bool back) const {
  if (desc < 0 || desc >= descs.GetSize()) return nullptr;
  // Draw asks for the back picture while the product is still missing from its tray.
  return Sprite(back ? descs[desc]->backPicture : descs[desc]->picture);
}

const CArray<CBarStandPlateDesc*>* CMinigameBarStand::DishList(int position, int platePicture) const {
  // Position 0 takes big-plate dishes. Position 1 takes the round list for plate picture
  // firstPlate + 2 and the square list for any other plate. Position 2 takes drinks. The indices
  // follow the order of dishes.
  switch (position) {
    case 0:
      return &dishes[0];
    case 1:
      return platePicture == firstPlate + 2 ? &dishes[1] : &dishes[2];
    case 2:
      return &dishes[3];
    default:
      return nullptr;
  }
}

CBarStandPlateDesc* CMinigameBarStand::GetPlateDesc(int position, int dish, int platePicture) const {
  const CArray<CBarStandPlateDesc*>* list = DishList(position, platePicture);
  // An unused position keeps dish -1 and so yields null here, which every caller treats as nothing
  // to fill.
  if (!list || dish < 0 || dish >= list->GetSize()) return nullptr;
  return (*list)[dish];
}

// Lets ChooseNeededProduct skip products already riding the belt.
int CMinigameBarStand::IsProductOnBelt(int product) const {
  for (const CBarStandProduct* p : belt)
    if (p->desc == product) return 1;
  return 0;
}

int CMinigameBarStand::FindPositionForProduct(int slot, int product) const {
  const CBarStandSalver* s = (slot >= 0 && slot < 3) ? salvers[slot] : nullptr;
  if (!s) return -1;
  // Positions are scanned 0 to 2, with product1 checked before product2, and the first free match
  // is returned: a big plate wanting product 3 twice fills [0] first, then [1].
  for (int p = 0; p < 3; ++p) {
    const CBarStandPlateDesc* d = GetPlateDesc(p, s->dish[p], s->plate[p]);
    if (!d) continue;
    if (d->product1 >= 0 && d->product1 == product && !s->placed[p][0]) return p;
    if (d->product2 >= 0 && d->product2 == product && !s->placed[p][1]) return p;
  }
  return -1;
}

void CMinigameBarStand::MarkProductPlaced(int slot, int product) {
  int p = FindPositionForProduct(slot, product);
  if (p < 0) return;
  CBarStandSalver* s = salvers[slot];
  const CBarStandPlateDesc* d = GetPlateDesc(p, s->dish[p], s->plate[p]);
  // Repeats the search order of FindPositionForProduct, so the flag set here is the one that
  // search found.
  if (d->product1 == product && !s->placed[p][0]) {
    s->placed[p][0] = 1;
  } else {
    s->placed[p][1] = 1;
  }
}

int CMinigameBarStand::IsSalverComplete(int slot) const {
  const CBarStandSalver* s = (slot >= 0 && slot < 3) ? salvers[slot] : nullptr;
  // A missing tray counts as complete.
  if (!s) return 1;
  for (int p = 0; p < 3; ++p) {
    const CBarStandPlateDesc* d = GetPlateDesc(p, s->dish[p], s->plate[p]);
    if (!d) continue;
    if (d->product1 >= 0 && !s->placed[p][0]) return 0;
    if (d->product2 >= 0 && !s->placed[p][1]) return 0;
  }
  return 1;
}

void CMinigameBarStand::RemoveProduct(int index) {
  int n = belt.GetSize();
  if (index < 0 || index >= n) return;
  delete belt[index];
  for (int i = index; i + 1 < n; ++i) belt[i] = belt[i + 1];
  belt.SetSize(n - 1);
  // Keeps held and hovered on the same product: with held at 4, removing index 2 makes it 3, and
  // removing index 4 makes it -1.
  auto shift = [index](int32_t& v) {
    if (v == index) {
      v = -1;
    } else if (v > index) {
      --v;
    }
  };
  shift(held);
  shift(hovered);
}

int CMinigameBarStand::ChooseNeededProduct() {
  CArray<int32_t> list;
  // A product needed by several trays enters the list once per need, so it is drawn more often; an
  // empty list gives -1.
  auto consider = [&](int product, int isPlaced) {
    if (product < 0 || isPlaced || IsProductOnBelt(product)) return;
    *list.At(list.GetSize()) = product;
  };
  for (int slot = 0; slot < 3; ++slot) {
    const CBarStandSalver* s = salvers[slot];
    if (!s) continue;
    for (int p = 0; p < 3; ++p) {
      const CBarStandPlateDesc* d = GetPlateDesc(p, s->dish[p], s->plate[p]);
      if (!d) continue;
      consider(d->product1, s->placed[p][0]);
      consider(d->product2, s->placed[p][1]);
    }
  }
  if (list.GetSize() == 0) return -1;
  return list[g_RandSeedA.randInt(list.GetSize())];
}

void CMinigameBarStand::SpawnSalver() {
  // Trays take the first free slot of three stacked rows, at y 9, 177 and 345.
  int slot = 0;
  while (slot < 3 && salvers[slot]) ++slot;
  if (slot >= 3) return;
  CBarStandSalver* s = new CBarStandSalver();
  s->x = 460.0f;
  s->y = float(slot * 168 + 9);
  // The tray starts invisible; MoveTrays fades it in before it starts sliding left.
  s->vx = -traySpeed;
  s->vy = 0.0f;
  s->alpha = 0.0f;
  s->customer = g_RandSeedA.randInt(3);
  salvers[slot] = s;
  mgPlaySoundPos("mg02_1_tray_appear", s->x + 105.0f, s->y + 72.0f);
  // Plate offsets per layout. kUsed marks the positions a layout fills: layout 1 has no small
  // plate, layout 2 no drink and layout 3 no big plate. Unused positions keep dish -1.
  static const float kOffsets[4][3][2] = {
      {{34, 22}, {122, 12}, {122, 70}},
      {{36, 22}, {122, 12}, {123, 41}},
      {{34, 22}, {122, 36}, {122, 70}},
      {{34, 22}, {109, 37}, {48, 39}},
  };
  static const bool kUsed[4][3] = {{true, true, true}, {true, false, true}, {true, true, false}, {false, true, true}};
  int layout = g_RandSeedA.randInt(4);
  auto randomDish = [](const CArray<CBarStandPlateDesc*>& list) {
    return list.GetSize() > 0 ? g_RandSeedA.randInt(list.GetSize()) : -1;
  };
  for (int p = 0; p < 3; ++p) {
    s->offset[p][0] = kOffsets[layout][p][0];
    s->offset[p][1] = kOffsets[layout][p][1];
  }
  if (kUsed[layout][0]) {
    // Big plates use plate pictures firstPlate and firstPlate + 1; small plates use firstPlate + 2
    // for round and firstPlate + 3 for square.
    s->plate[0] = firstPlate + g_RandSeedA.randInt(2);
    s->dish[0] = randomDish(dishes[0]);
  }
  if (kUsed[layout][1]) {
    s->plate[1] = firstPlate + 2 + g_RandSeedA.randInt(2);
    s->dish[1] = randomDish(dishes[1]);
    // A round dish is drawn first; for the square plate the dish is drawn again from the square
    // list.
    if (s->plate[1] != firstPlate + 2) s->dish[1] = randomDish(dishes[2]);
  }
  if (kUsed[layout][2]) s->dish[2] = randomDish(dishes[3]);
  // Counts this tray against the ten of the shift.
  --traysToCome;
}

void CMinigameBarStand::SpawnProduct() {
  if (belt.GetSize() > 0) {
    // end tracks the right edge of the packed queue: each product starts at its own x or at the
    // previous edge, whichever lies further right, and adds its width. Example: products at 600
    // (width 50) and 660 (width 40) give 650, then 700, so nothing spawns at 685.
    int end = int(belt[0]->x);
    for (const CBarStandProduct* p : belt) {
      CSprite* pic = DescPicture(p->desc);
      if (!pic) continue;
      if (p->x > float(end)) end = int(p->x);
      end += pic->width;
    }
    if (end >= 685) return;
  }
  int desc = ChooseNeededProduct();
  // When nothing is needed, a random product is drawn, and index 11 is redrawn as long as another
  // product exists.
  if (desc < 0 && productCount > 0) {
    do {
      desc = g_RandSeedA.randInt(productCount);
    } while (desc == 11 && productCount > 1);
  }
  CBarStandProduct* p = new CBarStandProduct();
  p->desc = desc;
  p->x = 685.0f;
  CSprite* pic = DescPicture(desc);
  // Products are centred vertically on y 550.
  p->y = pic ? float(550 - pic->height / 2) : 550.0f;
  *belt.At(belt.GetSize()) = p;
}

int CMinigameBarStand::ProductAt(int px, int py) const {
  float fx = float(px), fy = float(py);
  for (int i = 0; i < belt.GetSize(); ++i) {
    const CBarStandProduct* p = belt[i];
    CSprite* pic = DescPicture(p->desc);
    if (!pic) continue;
    // Boxes are half-open, and the first match in belt order wins.
    if (p->x <= fx && fx < p->x + float(pic->width) && p->y <= fy && fy < p->y + float(pic->height)) return i;
  }
  return -1;
}

bool CMinigameBarStand::HitSalver(int slot, int px, int py) const {
  const CBarStandSalver* s = salvers[slot];
  CSprite* tray = Sprite(1);
  if (!s || !tray) return false;
  float fx = float(px), fy = float(py);
  // The point must first fall inside the tray picture's box and then hit the shared mask at
  // tray-local coordinates. Without the trigger system or a mask, no tray can be hit.
  if (!(s->x <= fx && fx < s->x + float(tray->width) && s->y <= fy && fy < s->y + float(tray->height))) return false;
  const CAnimationMaskDesc* mask =
      (g_TriggerSystem && masks.GetSize() > 0) ? g_TriggerSystem->GetAnimationMask(masks[0]) : nullptr;
  return mask && mask->HitTest(int(fx - s->x), int(fy - s->y), 0);
}

bool CMinigameBarStand::TryPlace(int px, int py) {
  if (held < 0 || held >= belt.GetSize()) return false;
  int product = belt[held]->desc;
  for (int slot = 0; slot < 3; ++slot) {
    // Slots are tried in order; the first tray under the point with a free matching position takes
    // the product.
    if (!HitSalver(slot, px, py) || FindPositionForProduct(slot, product) < 0) continue;
    MarkProductPlaced(slot, product);
    RemoveProduct(held);
    // The product has left the belt, so the pointer state and highlights start over.
    held = hovered = hlSalver = hlPosition = -1;
    CSprite* tray = Sprite(1);
    const CBarStandSalver* s = salvers[slot];
    mgPlaySoundPos("mg02_1_food_success", s->x + float(tray->width) * 0.5f, s->y + float(tray->height) * 0.5f);
    return true;
  }
  return false;
}

int CMinigameBarStand::OnMouseMove(uint32_t, uint32_t pos) {
  // Highlights are recomputed from scratch on each move; after the win, nothing is highlighted.
  hlSalver = hlPosition = hovered = -1;
  if (won) return 1;
  mouseX = mgPosX(pos);
  mouseY = mgPosY(pos);
  if (held >= 0 && held < belt.GetSize()) {
    // Only the first tray under the cursor that can take the held product gets highlighted.
    for (int slot = 0; slot < 3; ++slot) {
      if (!HitSalver(slot, mouseX, mouseY)) continue;
      int p = FindPositionForProduct(slot, belt[held]->desc);
      if (p < 0) continue;
      hlSalver = slot;
      hlPosition = p;
      break;
    }
  }
  hovered = ProductAt(mouseX, mouseY);
  return 1;
}

int CMinigameBarStand::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  hlSalver = hlPosition = hovered = -1;
  if (won) return 1;
  int px = mgPosX(pos), py = mgPosY(pos);
  // A right click always drops the held product.
  if (key == UI_KEY_MOUSE_RIGHT) {
    held = -1;
    mouseX = px;
    mouseY = py;
    mgPlaySoundPos("mg02_1_food_drop", float(px), float(py));
    return 1;
  }
  if (key != UI_KEY_MOUSE_LEFT) return 1;
  mouseX = px;
  mouseY = py;
  int i = ProductAt(px, py);
  if (i >= 0) {
    // Clicking the held product again drops it; clicking another product picks that one up
    // instead.
    if (i != held) {
      held = hovered = i;
      CSprite* pic = DescPicture(belt[i]->desc);
      mgPlaySoundPos("mg02_1_food_pickup", belt[i]->x + float(pic->width) * 0.5f,
                     belt[i]->y + float(pic->height) * 0.5f);
    } else {
      held = -1;
      mgPlaySoundPos("mg02_1_food_drop", float(px), float(py));
    }
    return 1;
  }
  if (held < 0) return 1;
  // Clicks from y 508 down, where the belt runs, drop the held product instead of placing it.
  if (py >= 508) {
    held = -1;
    mgPlaySoundPos("mg02_1_food_drop", float(px), float(py));
    return 1;
  }
  if (!TryPlace(px, py)) mgPlaySoundPos("object_found_fail", float(px), float(py));
  return 1;
}

void CMinigameBarStand::MoveBelt(float dt) {
  // end is the right edge of the product ahead. Clamping to it keeps products from overlapping,
  // and the first product can go no further left than -100.
  float end = -100.0f;
  for (CBarStandProduct* p : belt) {
    CSprite* pic = DescPicture(p->desc);
    p->x -= 50.0f * dt;
    if (p->x < end) p->x = end;
    if (p->x >= 100.0f) {
      p->alpha = 1.0f;
    } else {
      int w = pic ? pic->width : 0;
      int h = w / 2;
      if (p->x < float(48 - h)) p->gone = 1;
      float alpha = (p->x - float(48 - h)) / float(h + 52);
      p->alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    }
    end = pic ? float(int(p->x) + pic->width) : p->x;
  }
  // Removal runs backwards so the indices still to be visited stay valid; RemoveProduct also
  // releases a held product that leaves the belt.
  for (int i = belt.GetSize() - 1; i >= 0; --i)
    if (!belt[i] || belt[i]->gone) RemoveProduct(i);
}

bool CMinigameBarStand::MoveTrays(float dt) {
  bool reached = false;
  for (int slot = 0; slot < 3; ++slot) {
    CBarStandSalver* s = salvers[slot];
    if (!s) continue;
    // This check comes first, so a tray at its customer stays put and keeps reporting the loss
    // until the shift restarts.
    if (s->x <= 80.0f) {
      reached = true;
    } else if (IsSalverComplete(slot)) {
      // Setting alpha to 0.99 plays the success sound once, at the start of the fade.
      if (s->alpha >= 1.0f) {
        s->alpha = 0.99f;
        mgPlaySoundPos("mg01_1_key_success", s->x + 105.0f, s->y + 72.0f);
      }
      s->alpha -= dt;
      if (s->alpha < 0.0f) {
        s->alpha = 0.0f;
        s->done = 1;
      }
    } else if (s->alpha < 1.0f) {
      s->alpha += dt;
      if (s->alpha > 1.0f) s->alpha = 1.0f;
    } else {
      s->x += s->vx * dt;
      s->y += s->vy * dt;
      if (s->x < 80.0f) {
        s->x = 80.0f;
        reached = true;
      }
    }
    if (s->done) {
      // A highlight on a removed tray is dropped along with the tray.
      if (hlSalver == slot) hlSalver = hlPosition = -1;
      delete s;
      salvers[slot] = nullptr;
    }
  }
  return reached;
}

void CMinigameBarStand::RestartShift() {
  lostTimer = 0.0f;
  // 2.5 makes the first tray of the new shift come on the next Play step.
  salverTimer = 2.5f;
  productTimer = 1.0f;
  traysToCome = 10;
  hlSalver = hlPosition = held = hovered = -1;
  DeleteTrays();
  DeleteBelt();
}

void CMinigameBarStand::Solve() {
  if (won) return;
  // No more trays come and every present tray counts as filled, so they fade out and Play declares
  // the win once the slots empty.
  traysToCome = 0;
  lostTimer = 0.0f;
  for (CBarStandSalver* s : salvers)
    if (s)
      for (auto& p : s->placed) p[0] = p[1] = 1;
}

void CMinigameBarStand::Play(float dt) {
  productTimer += dt;
  // Products keep a fixed 0.5-second clock while the tray clock runs spawnRate times faster: with
  // 1.2, a tray comes about every 2.08 seconds.
  if (productTimer >= 0.5f) {
    productTimer -= 0.5f;
    if (!won) SpawnProduct();
  }
  salverTimer += spawnRate * dt;
  if (salverTimer >= 2.5f) {
    salverTimer -= 2.5f;
    if (!won && traysToCome > 0) SpawnSalver();
  }
  MoveBelt(dt);
  bool reached = MoveTrays(dt);
  // lostTimer 0 means no loss is pending. The loss text shows once, and the shift restarts 0.2
  // seconds later as lostTimer climbs from 1 to 2 at 5 per second.
  if (reached && lostTimer == 0.0f) {
    mgShowText("LEVEL02_MINIGAME02_LOST");
    lostTimer = 1.0f;
  }
  if (lostTimer >= 1.0f) {
    lostTimer += 5.0f * dt;
    if (lostTimer >= 2.0f) RestartShift();
  }
  // The win needs every tray of the shift spawned and gone; a lost shift first resets traysToCome
  // to 10.
  if (traysToCome <= 0 && !salvers[0] && !salvers[1] && !salvers[2] && !won) {
    Win();
    won = 1;
    winTimer = 0.0f;
  }
  HoldWin(dt, 1.0f);
}

int CMinigameBarStand::Draw(float alpha) {
  float a = alpha * fade;
  if (a > 0.0f) {
    uint32_t white = mgWhite(a);
    mgDrawOwn(MG_BLEND, Sprite(0), 0, 0, white);
    mgDrawOwn(MG_BLEND, Sprite(2), 6, 526, white);
    for (int i = 0; i < belt.GetSize(); ++i) {
      const CBarStandProduct* p = belt[i];
      CSprite* pic = DescPicture(p->desc);
      // The held product stays on the belt at half strength while a copy follows the cursor.
      float f = a * p->alpha * (i == held ? 0.5f : 1.0f);
      mgDrawOwn(MG_BLEND, pic, int(p->x), int(p->y), mgWhite(f));
      if (i == hovered && i != held) mgDrawOwn(MG_ADD, pic, int(p->x), int(p->y), mgGlow(p->alpha * a * 255.0f));
    }
    for (int slot = 0; slot < 3; ++slot) {
      const CBarStandSalver* s = salvers[slot];
      if (!s) continue;
      float t = s->alpha;
      int x = int(s->x), y = int(s->y);
      mgDrawOwn(MG_BLEND, Sprite(1), x, y, mgWhite(a * t));
      if (slot == hlSalver) mgDrawOwn(MG_ADD, Sprite(1), x, y, mgGlow(a * 255.0f * t * 0.5f));
      if (CSprite* man = DescPicture(firstCustomer + s->customer)) {
        // Customers sit at x 46 whatever the tray's x.
        mgDrawOwn(MG_BLEND, man, 46 - man->width / 2, int(s->y - 9.0f), white);
      }
      for (int p = 0; p < 3; ++p) {
        const CBarStandPlateDesc* d = GetPlateDesc(p, s->dish[p], s->plate[p]);
        if (!d) continue;
        float ox = s->x + s->offset[p][0], oy = s->y + s->offset[p][1];
        if (CSprite* plate = DescPicture(s->plate[p])) {
          mgDrawOwn(MG_BLEND, plate, int(ox), int(oy), white);
          if (slot == hlSalver && p == hlPosition) mgDrawOwn(MG_ADD, plate, int(ox), int(oy), mgGlow(a * 255.0f));
        }
        // A missing product shows its back picture and a placed one its front picture.
        if (d->product1 >= 0)
          mgDrawOwn(MG_BLEND, DescPicture(d->product1, !s->placed[p][0]), int(ox + d->x1), int(oy + d->y1), white);
        if (d->product2 >= 0)
          mgDrawOwn(MG_BLEND, DescPicture(d->product2, !s->placed[p][1]), int(ox + d->x2), int(oy + d->y2), white);
      }
    }
    if (held >= 0 && held < belt.GetSize()) {
      if (CSprite* pic = DescPicture(belt[held]->desc))
        mgDrawOwn(MG_BLEND, pic, mouseX - pic->width / 2, mouseY - pic->height / 2, white);
    }
  }
  DrawEffect(alpha);
  return 1;
}

void CMinigameBarStand::DeleteTrays() {
  for (CBarStandSalver*& s : salvers) {
    delete s;
    s = nullptr;
  }
}

void CMinigameBarStand::DeleteBelt() {
  for (CBarStandProduct* p : belt) delete p;
  belt.Free();
}

void CMinigameBarStand::DeleteDescriptions() {
  for (CBarStandProductDesc* d : descs) delete d;
  descs.Free();
  for (auto& list : dishes) {
    for (CBarStandPlateDesc* d : list) delete d;
    list.Free();
  }
}

void CMinigameBarStand::Clear() {
  DeleteTrays();
  DeleteBelt();
  DeleteDescriptions();
  productCount = 0;
  ReleaseSprites();
}

int CMinigameBarStand::LoadPicture(int slot, const char* file) {
  // Deviation: pictures past the 50 slots (more than 47 products with their plates) grow the list, not overrun it.
  if (slot >= sprites.GetSize()) {
    int old = sprites.GetSize();
    sprites.SetSize(slot + 1);
    for (int i = old; i <= slot; ++i) sprites[i] = nullptr;
  }
  // A slot that already holds a picture keeps it, so a reload does not load that picture twice.
  if (!sprites[slot]) {
    char path[512];
    strFormat(path, sizeof path, "%s%s", kBarDir, file);
    sprites[slot] = grLoadSprite(path, nullptr, 0);
  }
  return slot;
}

int CMinigameBarStand::Load() {
  randSeedAFromClock();
  lostTimer = 0.0f;
  salverTimer = 4.5f;
  productTimer = 1.0f;
  traysToCome = 10;
  hlSalver = hlPosition = held = hovered = -1;
  productCount = 0;
  winTimer = 0.0f;
  DeleteTrays();
  DeleteBelt();
  DeleteDescriptions();
  // Below 50 slots the list is filled up to 50 with nulls; further slots are added by LoadPicture
  // as needed.
  if (sprites.GetSize() < 50) {
    int old = sprites.GetSize();
    sprites.SetSize(50);
    for (int i = old; i < 50; ++i) sprites[i] = nullptr;
  }
  if (masks.GetSize() < 1) masks.SetSize(1);
  masks[0] = -1;
  // The tray mask is registered once with the trigger system and found by its file on later loads.
  if (CTriggerSystem* world = g_TriggerSystem) {
    int index = world->FindMaskIndex(kMask);
    masks[0] = index >= 0 ? index : world->AddAnimationMask(kMask, 210, 145, 1, 1000);
  }
  LoadPicture(0, "2_mg_back_.jpg");
  LoadPicture(1, "2_mg_salver.tga");
  LoadPicture(2, "2_mg_dustbin2.tga");
  // Product pictures start after the three fixed ones; each product takes one slot, or two with a
  // back picture.
  int next = 3;
  for (int i = 1; i <= 100; ++i) {
    char section[32];
    strFormat(section, sizeof section, "Product%02i", i);
    char picture[256];
    strCopyN(picture, iniGetString(kBarIni, section, "picture", ""), sizeof picture);
    // Products are read from Product01 on, up to the first section without a picture and at most
    // 100.
    if (!picture[0]) break;
    CBarStandProductDesc* d = new CBarStandProductDesc();
    d->picture = LoadPicture(next++, picture);
    const char* back = iniGetString(kBarIni, section, "picture_back", "");
    if (back && back[0]) d->backPicture = LoadPicture(next++, back);
    *descs.At(descs.GetSize()) = d;
    ++productCount;
  }
  // Plates and customers follow the products in descs, so plate picture k sits at firstPlate plus
  // k minus 1.
  firstPlate = descs.GetSize();
  for (int k = 1; k <= plateCount; ++k) {
    char file[64];
    strFormat(file, sizeof file, "2_mg_plate%02i.tga", k);
    CBarStandProductDesc* d = new CBarStandProductDesc();
    d->picture = LoadPicture(next++, file);
    *descs.At(descs.GetSize()) = d;
  }
  firstCustomer = descs.GetSize();
  for (int k = 1; k <= customerCount; ++k) {
    char file[64];
    strFormat(file, sizeof file, "2_mg_man%02i.tga", k);
    CBarStandProductDesc* d = new CBarStandProductDesc();
    d->picture = LoadPicture(next++, file);
    *descs.At(descs.GetSize()) = d;
  }
  static const char* const kKinds[4] = {"BigPlate%02i", "SmallPlateRound%02i", "SmallPlateSquare%02i", "Drink%02i"};
  for (int kind = 0; kind < 4; ++kind) {
    for (int i = 1; i <= 100; ++i) {
      char section[32];
      strFormat(section, sizeof section, kKinds[kind], i);
      int product1 = iniGetInt(kBarIni, section, "product1", 0);
      // A section without product1 ends its list. The ini counts products from 1, so product1 3
      // names Product03 and is stored as 2; an out-of-range number is logged but kept.
      if (product1 == 0) break;
      CBarStandPlateDesc* d = new CBarStandPlateDesc();
      d->product1 = product1 - 1;
      if (product1 < 0 || product1 > productCount)
        logPrintf("%s: [%s] names product %i of %i\n", kBarIni, section, product1, productCount);
      d->x1 = float(iniGetInt(kBarIni, section, "x1", 0));
      d->y1 = float(iniGetInt(kBarIni, section, "y1", 0));
      if (kind == 0) {
        // Only big plates carry a second product; a missing product2 becomes -1, an unused place.
        d->product2 = iniGetInt(kBarIni, section, "product2", 0) - 1;
        d->x2 = float(iniGetInt(kBarIni, section, "x2", 0));
        d->y2 = float(iniGetInt(kBarIni, section, "y2", 0));
      }
      *dishes[kind].At(dishes[kind].GetSize()) = d;
    }
  }
  return 1;
}

int CMinigameBarStand::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}

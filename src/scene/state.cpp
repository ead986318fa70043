/*
 * Manages a scene object's state: clearing it, reading and writing it in the design stream,
 * duplicating it and restarting its tweens. Load and Save move only the authored fields, in one
 * fixed order. Runtime values such as progress, speeds, current pos, opacity, scale, colour,
 * sprites, texts, width, height and maskIndex are never written, so after Load they hold Reset's
 * defaults. Start must run when the state becomes current: it turns each duration into a speed and
 * rewinds each tween, which Update then advances until IsTransformDone reports 1.
 */
#include "scene/state.h"

#include "world/design_io.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

CState::~CState() { Reset(); }

void CState::Reset() {
  // This list must name each char* field the state holds; a field left out would keep its string
  // through Reset and the destructor.
  for (char** s : {&dropTarget, &flyerSprite, &effectName, &soundName, &spriteFile, &maskFile, &name,
                   &textKey, &speakerSpriteFile, &bubbleTextKey, &messageTextKey, &partnerState,
                   &clickState, &reservedName}) {
    nameFree(*s);
  }
  wideFree(text);
  wideFree(bubbleText);
  wideFree(messageText);
  worldReleaseSprite(sprite);
  worldReleaseSprite(speakerSprite);

  // These match the header's initialisers, so a reset state behaves like a fresh one, e.g.
  // straightAlpha 1, maskIndex -1, frameCount 1 and opaque white colour.
  fallSpeed = 0.0f;
  mobile = 0;
  for (int i = 0; i < 4; ++i) floorLine[i] = ceilingLine[i] = 0.0f;
  noHit = reserved = objEvent = visible = hlEvent = highlightable = 0;
  pivot = Point2f();
  straightAlpha = 1;
  maskIndex = -1;
  frameCount = 1;
  mirrorX = mirrorY = 0;
  width = height = 0.0f;
  animFrom = animTo = anim = animProgress = animSpeed = animDuration = 0.0f;
  transProgress = transSpeed = transDuration = 0.0f;
  transMode = 0;
  basePos = targetPos = pos = Point2f();
  posProgress = posSpeed = posDuration = 0.0f;
  opacityFrom = opacityTo = opacity = 1.0f;
  opacityProgress = opacitySpeed = opacityDuration = 0.0f;
  scaleFrom = scaleTo = scale = 1.0f;
  scaleProgress = scaleSpeed = scaleDuration = 0.0f;
  colorFrom = colorTo = color = 0xFFFFFFFFu;
  colorProgress = colorSpeed = colorDuration = 0.0f;
}

void CState::Load(CDesignReader& r) {
  // Reset first releases whatever an earlier load left behind; texts and sprites then stay empty
  // until LoadTexts and LoadSprites run.
  Reset();
  // The reads below must match Save value for value; moving, adding or dropping one shifts every
  // later value in the stream.
  reserved = r.ReadInt();
  objEvent = r.ReadInt();
  visible = r.ReadInt();
  hlEvent = r.ReadInt();
  highlightable = r.ReadInt();
  pivot.x = r.ReadFloat();
  pivot.y = r.ReadFloat();
  straightAlpha = r.ReadInt();
  effectName = r.ReadString();
  soundName = r.ReadString();
  spriteFile = r.ReadString();
  maskFile = r.ReadString();
  frameCount = r.ReadInt();
  name = r.ReadString();
  textKey = r.ReadString();
  bubbleTextKey = r.ReadString();
  speakerSpriteFile = r.ReadString();
  messageTextKey = r.ReadString();
  mirrorX = r.ReadInt();
  mirrorY = r.ReadInt();
  basePos.x = r.ReadFloat();
  basePos.y = r.ReadFloat();
  targetPos.x = r.ReadFloat();
  targetPos.y = r.ReadFloat();
  posDuration = r.ReadFloat();
  transDuration = r.ReadFloat();
  transMode = r.ReadInt();
  animFrom = r.ReadFloat();
  animTo = r.ReadFloat();
  animDuration = r.ReadFloat();
  opacityFrom = r.ReadFloat();
  opacityTo = r.ReadFloat();
  opacityDuration = r.ReadFloat();
  scaleFrom = r.ReadFloat();
  scaleTo = r.ReadFloat();
  scaleDuration = r.ReadFloat();
  colorFrom = r.ReadU32();
  colorTo = r.ReadU32();
  colorDuration = r.ReadFloat();
  partnerState = r.ReadString();
  clickState = r.ReadString();
  reservedName = r.ReadString();
  dropTarget = r.ReadString();
  flyerSprite = r.ReadString();
  noHit = r.ReadInt();
  mobile = r.ReadInt();
  for (float& f : floorLine) f = r.ReadFloat();
  for (float& f : ceilingLine) f = r.ReadFloat();
}

void CState::Save(CDesignWriter& w) const {
  // Only authored fields are written; Start, Update, LoadSprites and LoadTexts rebuild the rest
  // after a load.
  w.WriteInt(reserved);
  w.WriteInt(objEvent);
  w.WriteInt(visible);
  w.WriteInt(hlEvent);
  w.WriteInt(highlightable);
  w.WriteFloat(pivot.x);
  w.WriteFloat(pivot.y);
  w.WriteInt(straightAlpha);
  w.WriteString(effectName);
  w.WriteString(soundName);
  w.WriteString(spriteFile);
  w.WriteString(maskFile);
  w.WriteInt(frameCount);
  w.WriteString(name);
  w.WriteString(textKey);
  w.WriteString(bubbleTextKey);
  w.WriteString(speakerSpriteFile);
  w.WriteString(messageTextKey);
  w.WriteInt(mirrorX);
  w.WriteInt(mirrorY);
  w.WriteFloat(basePos.x);
  w.WriteFloat(basePos.y);
  w.WriteFloat(targetPos.x);
  w.WriteFloat(targetPos.y);
  w.WriteFloat(posDuration);
  w.WriteFloat(transDuration);
  w.WriteInt(transMode);
  w.WriteFloat(animFrom);
  w.WriteFloat(animTo);
  w.WriteFloat(animDuration);
  w.WriteFloat(opacityFrom);
  w.WriteFloat(opacityTo);
  w.WriteFloat(opacityDuration);
  w.WriteFloat(scaleFrom);
  w.WriteFloat(scaleTo);
  w.WriteFloat(scaleDuration);
  w.WriteU32(colorFrom);
  w.WriteU32(colorTo);
  w.WriteFloat(colorDuration);
  w.WriteString(partnerState);
  w.WriteString(clickState);
  w.WriteString(reservedName);
  w.WriteString(dropTarget);
  w.WriteString(flyerSprite);
  w.WriteInt(noHit);
  w.WriteInt(mobile);
  for (float f : floorLine) w.WriteFloat(f);
  for (float f : ceilingLine) w.WriteFloat(f);
}

CState* CState::Clone() const {
  // The copy constructor is deleted, so states are duplicated here; strings and texts go through
  // nameDup and wideDup so each state frees only its own copies.
  CState* c = new CState();
  c->fallSpeed = fallSpeed;
  c->mobile = mobile;
  for (int i = 0; i < 4; ++i) {
    c->floorLine[i] = floorLine[i];
    c->ceilingLine[i] = ceilingLine[i];
  }
  c->noHit = noHit;
  c->reserved = reserved;
  c->objEvent = objEvent;
  c->visible = visible;
  c->hlEvent = hlEvent;
  c->highlightable = highlightable;
  c->pivot = pivot;
  c->straightAlpha = straightAlpha;
  c->dropTarget = nameDup(dropTarget);
  c->flyerSprite = nameDup(flyerSprite);
  c->effectName = nameDup(effectName);
  c->soundName = nameDup(soundName);
  c->spriteFile = nameDup(spriteFile);
  c->maskFile = nameDup(maskFile);
  c->maskIndex = maskIndex;
  c->frameCount = frameCount;
  c->name = nameDup(name);
  c->textKey = nameDup(textKey);
  c->text = wideDup(text);
  c->speakerSpriteFile = nameDup(speakerSpriteFile);
  c->bubbleTextKey = nameDup(bubbleTextKey);
  c->bubbleText = wideDup(bubbleText);
  c->messageTextKey = nameDup(messageTextKey);
  c->messageText = wideDup(messageText);
  // Sprites are not shared: when the source holds one, the clone loads its own from the file name,
  // otherwise it stays null.
  if (sprite) c->sprite = worldLoadSprite(spriteFile);
  if (speakerSprite) c->speakerSprite = worldLoadSprite(speakerSpriteFile);
  c->mirrorX = mirrorX;
  c->mirrorY = mirrorY;
  c->width = width;
  c->height = height;
  c->animFrom = animFrom;
  c->animTo = animTo;
  // Runtime tween values are copied as well, so a clone taken mid-transition continues from the
  // same progress.
  c->anim = anim;
  c->animProgress = animProgress;
  c->animSpeed = animSpeed;
  c->animDuration = animDuration;
  c->transProgress = transProgress;
  c->transSpeed = transSpeed;
  c->transDuration = transDuration;
  c->transMode = transMode;
  c->basePos = basePos;
  c->targetPos = targetPos;
  c->pos = pos;
  c->posProgress = posProgress;
  c->posSpeed = posSpeed;
  c->posDuration = posDuration;
  c->opacityFrom = opacityFrom;
  c->opacityTo = opacityTo;
  c->opacity = opacity;
  c->opacityProgress = opacityProgress;
  c->opacitySpeed = opacitySpeed;
  c->opacityDuration = opacityDuration;
  c->scaleFrom = scaleFrom;
  c->scaleTo = scaleTo;
  c->scale = scale;
  c->scaleProgress = scaleProgress;
  c->scaleSpeed = scaleSpeed;
  c->scaleDuration = scaleDuration;
  c->colorFrom = colorFrom;
  c->colorTo = colorTo;
  c->color = color;
  c->colorProgress = colorProgress;
  c->colorSpeed = colorSpeed;
  c->colorDuration = colorDuration;
  c->partnerState = nameDup(partnerState);
  c->clickState = nameDup(clickState);
  c->reservedName = nameDup(reservedName);
  return c;
}

// A duration of 0.00001 or less yields speed 0, so that tween never advances; duration 0.5 gives
// speed 2, and progress reaches 1 after 0.5 of accumulated dt.
static float tweenSpeed(float duration) { return duration > 0.00001f ? 1.0f / duration : 0.0f; }

// A zero-length tween counts as finished even though its progress stays at 0.
static bool tweenRuns(float duration, float progress) {
  return duration > 0.00001f && progress < 1.0f;
}

void CState::Start() {
  // Each tween restarts at progress 0 from its From value; pos starts at basePos, which both the
  // position tween and a mobile state's limit lines are measured from.
  transProgress = 0.0f;
  transSpeed = tweenSpeed(transDuration);
  pos = basePos;
  posProgress = 0.0f;
  posSpeed = tweenSpeed(posDuration);
  anim = animFrom;
  animProgress = 0.0f;
  animSpeed = tweenSpeed(animDuration);
  opacity = opacityFrom;
  opacityProgress = 0.0f;
  opacitySpeed = tweenSpeed(opacityDuration);
  scale = scaleFrom;
  scaleProgress = 0.0f;
  scaleSpeed = tweenSpeed(scaleDuration);
  color = colorFrom;
  colorProgress = 0.0f;
  colorSpeed = tweenSpeed(colorDuration);
  // Texts are shown only once LoadTexts has filled them and only when a trigger system exists;
  // without one, the tweens still restart.
  if (CTriggerSystem* world = g_TriggerSystem) {
    if (bubbleText) world->ShowBubbleText(speakerSpriteFile, bubbleText);
    if (messageText) world->ShowMessage(messageText);
  }
}

int CState::IsTransformDone() const {
  if (tweenRuns(transDuration, transProgress)) return 0;
  if (tweenRuns(posDuration, posProgress)) return 0;
  if (tweenRuns(opacityDuration, opacityProgress)) return 0;
  if (tweenRuns(animDuration, animProgress)) return 0;
  if (tweenRuns(scaleDuration, scaleProgress)) return 0;
  if (tweenRuns(colorDuration, colorProgress)) return 0;
  return 1;
}

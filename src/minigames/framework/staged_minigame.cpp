/*
 * Drives the shared five-stage cycle. Update runs one stage step per frame, between the subclass
 * hooks BeforeStage and AfterStage. Start moves the game from idle to fading in, and Close moves
 * it from playing to holding. Both fades advance their timers by twice dt, so each lasts about 0.5
 * s. HoldWin lets a won game wait, show its won text and then close.
 */
#include "minigames/framework/staged_minigame.h"

#include "world/trigger_system.h"
#include "world/world_calls.h"

void CStagedMinigame::Start() {
  // Start is ignored outside idle, so a second call during a game does not restart it.
  if (state != kIdle) return;
  stateTimer = fade = 0.0f;
  if (!winTimerKept) winTimer = 0.0f;
  active = 1;
  inputEnabled = won = closed = 0;
  Restart();
  state = kFadingIn;
}

void CStagedMinigame::Close() {
  if (state != kPlaying) return;
  state = kHolding;
  stateTimer = 0.0f;
}

int CStagedMinigame::Update(float dt) {
  if (wsHasCursor()) wsSetCursor(nullptr);
  BeforeStage(dt);
  StepStage(dt);
  AfterStage(dt);
  UpdateEffect(dt);
  return 1;
}

void CStagedMinigame::StepStage(float dt) {
  switch (state) {
    // While idle, every step clears the flags and calls Restart again, so an idle game always
    // reports itself inactive.
    case kIdle:
      active = inputEnabled = won = closed = 0;
      stateTimer = fade = 0.0f;
      if (!winTimerKept) winTimer = 0.0f;
      Restart();
      break;
    case kFadingIn:
      inputEnabled = 0;
      // With dt 0.1 the timer goes 0.2, 0.4, 0.6 and so on, reaching 1 after about five steps,
      // which is 0.5 s.
      stateTimer += 2.0f * dt;
      fade = stateTimer;
      if (fadeInPastOne ? stateTimer > 1.0f : stateTimer >= 1.0f) {
        state = kPlaying;
        stateTimer = 0.0f;
        fade = 1.0f;
        // The rules appear once per start, at the moment play begins.
        ShowRules();
      }
      break;
    case kPlaying:
      fade = 1.0f;
      inputEnabled = playInput;
      Play(dt);
      break;
    case kHolding:
      if (!closingKeepsInput) inputEnabled = 0;
      fade = 1.0f;
      stateTimer += dt;
      if (stateTimer >= 4.0f) {
        state = kFadingOut;
        stateTimer = 0.0f;
      }
      break;
    case kFadingOut:
      if (!closingKeepsInput) inputEnabled = 0;
      stateTimer += 2.0f * dt;
      fade = 1.0f - stateTimer;
      if (fadeOutPastOne ? stateTimer > 1.0f : stateTimer >= 1.0f) {
        state = kIdle;
        stateTimer = fade = 0.0f;
        // closed is set and active cleared only here, at the end of the fade-out.
        closed = 1;
        active = 0;
      }
      break;
    default:
      break;
  }
}

void CStagedMinigame::HoldWin(float dt, float seconds, float rate, bool holdAtEnd) {
  // HoldWin does nothing until the game is won.
  if (!won) return;
  winTimer += dt * rate;
  if (winTimer < seconds) return;
  CTriggerSystem* world = g_TriggerSystem;
  if (world && wonTextKey) {
    if (const char16_t* text = world->GetTextByName(wonTextKey)) world->ShowMessage(text);
  }
  // Close acts only in the playing stage, so calls after the hold has begun change nothing.
  Close();
  if (holdAtEnd) winTimer = seconds;
}

/*
 * Keeps an ordered list of plates as (value, kind) pairs, with a base point and a hit box. SplitAt
 * lifts a run off the top into a new stack and marks the pile opened. DropOnto appends another
 * stack's plates, empties that stack and clears opened.
 */
#include "minigames/first/spider_stack.h"

CSpiderStack::CSpiderStack(float px, float py, int strictFlag) : strict(strictFlag), x(px), y(py) {}

CSpiderStack::~CSpiderStack() {
  entries.Free();
}

int CSpiderStack::Push(int value, int kind) {
  int n = entries.size;
  entries.SetSize(n + 1);
  entries[n] = CSpiderElement(value, kind);
  return n;
}

void CSpiderStack::Clear() {
  entries.Free();
}

bool CSpiderStack::CanPut(int value) const {
  return entries.size == 0 || Top().value < value;
}

bool CSpiderStack::CanTakeFrom(int i) const {
  if (i < 0 || i >= entries.size) return false;
  for (int j = i + 1; j < entries.size; ++j) {
    // The run from i upward must be strictly increasing in value. For example, values 0, 2, 4
    // allow taking from any index, but 0, 4, 2 allow only the top.
    if (entries[j].value <= entries[j - 1].value) return false;
  }
  return true;
}

bool CSpiderStack::IsSorted() const {
  for (int j = 1; j < entries.size; ++j) {
    if (entries[j].value < entries[j - 1].value) return false;
    if (strict && entries[j].kind != entries[j - 1].kind) return false;
  }
  return true;
}

CSpiderStack* CSpiderStack::SplitAt(int i) {
  if (!CanTakeFrom(i)) return nullptr;
  CSpiderStack* run = new CSpiderStack(x, y, strict);
  for (int j = i; j < entries.size; ++j) run->Push(entries[j].value, entries[j].kind);
  // SetSize(i) drops the lifted plates from this pile.
  entries.SetSize(i);
  opened = 1;
  return run;
}

bool CSpiderStack::DropOnto(CSpiderStack* other) {
  if (!other) return false;
  if (other->entries.size == 0) {
    other->Clear();
    opened = 0;
    return true;
  }
  // A run starting at an equal or lower value is refused only when the pile is not opened, so the
  // pile a run came from takes it back.
  if (entries.size > 0 && Top().value >= other->entries[0].value && !opened) return false;
  for (int j = 0; j < other->entries.size; ++j) Push(other->entries[j].value, other->entries[j].kind);
  other->Clear();
  opened = 0;
  return true;
}

bool CSpiderStack::HitTest(int px, int py) const {
  float fx = float(px), fy = float(py);
  return x + float(boxLeft) <= fx && fx < x + float(boxRight) && y + float(boxTop) <= fy && fy < y + float(boxBottom);
}

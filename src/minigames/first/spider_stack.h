// One ordered pile of stackable pieces (plates, gramophone records): bottom first, the larger
// value on top. It answers whether a piece may be put on it, whether the run above a piece may
// be lifted and whether it is sorted; it lifts runs off and takes them back. It draws nothing:
// the owner decides how each piece looks and where it is drawn.
#pragma once

#include <cstdint>

#include "platform/array.h"

class CSpiderElement {
 public:
  CSpiderElement() = default;
  CSpiderElement(int32_t v, int32_t k) : value(v), kind(k) {}
  CSpiderElement(const CSpiderElement&) = default;
  CSpiderElement& operator=(const CSpiderElement&) = default;
  virtual ~CSpiderElement() = default;

  int32_t value = 0;  // ordering key (plates: size rank, 0 the largest)
  int32_t kind = 0;   // group of the piece, compared only by a strict IsSorted
};

class CSpiderStack {
 public:
  CSpiderStack(float x, float y, int strict);
  CSpiderStack(const CSpiderStack&) = delete;
  CSpiderStack& operator=(const CSpiderStack&) = delete;
  virtual ~CSpiderStack();

  // Appends (value, kind) on top; returns its index.
  int Push(int value, int kind);
  // Removes every entry; the opened flag stays.
  void Clear();
  // True on an empty stack or when the top value is below the value.
  bool CanPut(int value) const;
  // True when the values rise strictly from entry i to the top.
  bool CanTakeFrom(int i) const;
  // Values never fall from bottom to top; in strict mode neighbours share one kind.
  bool IsSorted() const;
  // Lifts entries i..top into a new stack the caller owns and marks this stack opened;
  // null (nothing changes) when the run cannot be lifted.
  CSpiderStack* SplitAt(int i);
  // Moves other's pieces on top of this stack (other is left empty, not deleted).
  bool DropOnto(CSpiderStack* other);
  // Inside the box (left and top edges inside, right and bottom outside).
  bool HitTest(int x, int y) const;

  int Count() const { return entries.size; }
  const CSpiderElement& Entry(int i) const { return entries[i]; }
  const CSpiderElement& Top() const { return entries[entries.size - 1]; }

  int32_t boxLeft = -70;
  int32_t boxTop = -290;
  int32_t boxRight = 70;
  int32_t boxBottom = 40;
  int32_t strict = 0;
  int32_t opened = 0;
  float x = 0.0f;
  float y = 0.0f;
  CArray<CSpiderElement> entries;
};

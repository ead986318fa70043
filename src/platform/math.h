// Value types shared by drawing and game code: points, colours, 3x3 matrices, and the small
// vector helpers with their guards against division by zero.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct Point2f {
  float x = 0, y = 0;

  Point2f() = default;
  Point2f(float px, float py) : x(px), y(py) {}

  Point2f operator+(const Point2f& o) const { return {x + o.x, y + o.y}; }
  Point2f operator-(const Point2f& o) const { return {x - o.x, y - o.y}; }
  Point2f& operator+=(const Point2f& o) { x += o.x; y += o.y; return *this; }
  Point2f& operator-=(const Point2f& o) { x -= o.x; y -= o.y; return *this; }
  Point2f operator*(float s) const { return {x * s, y * s}; }
  Point2f& operator*=(float s) { x *= s; y *= s; return *this; }
  Point2f operator-() const { return {-x, -y}; }

  // Multiply by 1 / s; a zero divisor scales by 0.0001 instead.
  Point2f& DivAssign(float s);
  Point2f Div(float s) const;
  float Length() const;
  void SetLength(float l);
  void Normalize();
  static Point2f Perpendicular(float px, float py) { return {py, -px}; }
};

struct Point2i {
  int32_t x = 0, y = 0;

  Point2i() = default;
  Point2i(int32_t px, int32_t py) : x(px), y(py) {}
  Point2i(float px, float py) { SetRounded(px, py); }
  void SetRounded(float px, float py);
  Point2i operator+(const Point2i& o) const { return {x + o.x, y + o.y}; }
  int32_t Dist2(const Point2i& o) const { return (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y); }
};

// Bytes B, G, R, A in memory: one 0xAARRGGBB word.
struct ColorRGBA {
  uint8_t b = 0, g = 0, r = 0, a = 0;

  ColorRGBA() = default;
  ColorRGBA(int red, int green, int blue, int alpha);
  static ColorRGBA FromWord(uint32_t argb);
  uint32_t Word() const { return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16 | uint32_t(a) << 24; }
  ColorRGBA Scale(float s) const;
};
static_assert(sizeof(ColorRGBA) == 4);

// Row-major 3x3; points are row vectors [x y 1] multiplied on the left, so the translation
// is m20, m21 and A * B applies A first.
class Matrix3f {
 public:
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

  Matrix3f() = default;
  virtual ~Matrix3f() = default;
  Matrix3f(const Matrix3f&) = default;
  Matrix3f& operator=(const Matrix3f&) = default;

  float& at(int row, int col) { return m[row * 3 + col]; }
  float at(int row, int col) const { return m[row * 3 + col]; }
  Matrix3f& operator*=(const Matrix3f& b);
  Matrix3f operator*(const Matrix3f& b) const;
};

void Matrix3fIdentity(Matrix3f* M);
void Matrix3fRotation(Matrix3f* M, float angle);
void Matrix3fTranslation(Matrix3f* M, float tx, float ty);
void Matrix3fScaling(Matrix3f* M, float sx, float sy);
HRESULT Matrix3fTransformPoint(Point2f* out, const Point2f* p, const Matrix3f* M);
Matrix3f* Matrix3fInverseAffine(Matrix3f* out, const Matrix3f* M);

float PointDist2(const Point2f& a, const Point2f& b);
float Vec2Length(float x, float y);
Point2f Vec2Normalized(float x, float y);
float Vec2Angle(float x, float y);
Point2i PointRoundToInt(float x, float y);
int32_t PointDistInt(const Point2i& a, const Point2i& b);
Point2f QuadBezierPoint(const Point2f& p0, const Point2f& p1, const Point2f& p2, float t);
int IsPowerOfTwo(uint32_t v);

// Roots of x^3 + a x^2 + b x + c = 0 (see the definition for the meaning of the result).
int SolveCubic(double* out, double a, double b, double c);

float fabsF(float v);
float sqrtF(float v);
float sinF(float v);
float cosF(float v);
float acosF(float v);
float asinF(float v);
float floorF(float v);
float ceilF(float v);
// 10^(b - a) for b > a, else 1.
float powTenDiff(int a, int b);

constexpr float PI_F = 3.1415927f;
constexpr float TWO_PI_F = 6.2831855f;

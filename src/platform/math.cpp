/*
 * Implements point scaling and lengths, rounding to integer points, and colours clamped per
 * channel. It also builds row-vector 3x3 matrices, transforms points through them and inverts
 * affine ones. Scalar routines cover angles, Bezier points and cubic roots, and several of them
 * return a fallback instead of dividing by a zero or tiny value.
 */
#include "platform/math.h"

#include <cmath>

Point2f& Point2f::DivAssign(float s) {
  float k = s == 0.0f ? 0.0001f : 1.0f / s;
  x *= k;
  y *= k;
  return *this;
}

Point2f Point2f::Div(float s) const {
  Point2f r = *this;
  return r.DivAssign(s);
}

float Point2f::Length() const { return std::sqrt(x * x + y * y); }

void Point2f::SetLength(float l) {
  float len = Length();
  if (len <= 0.0f) {
    x = y = 0.0f;
    return;
  }
  float k = l / len;
  x *= k;
  y *= k;
}

void Point2f::Normalize() {
  float len = Length();
  if (len == 0.0f) return;
  x /= len;
  y /= len;
}

void Point2i::SetRounded(float px, float py) {
  x = int32_t(std::lrint(px));  // to nearest, halves to even as the FPU rounds
  y = int32_t(std::lrint(py));
}

ColorRGBA::ColorRGBA(int red, int green, int blue, int alpha) {
  // Only values above 255 are clamped; a negative value is reduced modulo 256, so -1 becomes 255.
  r = red > 255 ? 255 : uint8_t(red);
  g = green > 255 ? 255 : uint8_t(green);
  b = blue > 255 ? 255 : uint8_t(blue);
  a = alpha > 255 ? 255 : uint8_t(alpha);
}

ColorRGBA ColorRGBA::FromWord(uint32_t argb) {
  ColorRGBA c;
  c.b = uint8_t(argb);
  c.g = uint8_t(argb >> 8);
  c.r = uint8_t(argb >> 16);
  c.a = uint8_t(argb >> 24);
  return c;
}

ColorRGBA ColorRGBA::Scale(float s) const {
  // Alpha is scaled too; 200 * 1.5 rounds to 300 and is clamped to 255.
  auto ch = [s](uint8_t v) { return int(std::lrint(float(v) * s)); };
  return ColorRGBA(ch(r), ch(g), ch(b), ch(a));
}

// The product is built in a temporary, so m *= m reads unchanged operands.
Matrix3f& Matrix3f::operator*=(const Matrix3f& b) {
  *this = *this * b;
  return *this;
}

Matrix3f Matrix3f::operator*(const Matrix3f& b) const {
  Matrix3f r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i * 3 + j] = at(i, 0) * b.at(0, j) + at(i, 1) * b.at(1, j) + at(i, 2) * b.at(2, j);
  return r;
}

void Matrix3fIdentity(Matrix3f* M) {
  if (!M) return;
  static const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) M->m[i] = id[i];
}

void Matrix3fRotation(Matrix3f* M, float angle) {
  if (!M) return;
  Matrix3fIdentity(M);
  float c = std::cos(angle), s = std::sin(angle);
  // With row vectors, x' = x cos - y sin and y' = x sin + y cos, so angle pi/2 takes (1, 0) to (0,
  // 1).
  M->m[0] = c;
  M->m[1] = s;
  M->m[3] = -s;
  M->m[4] = c;
}

void Matrix3fTranslation(Matrix3f* M, float tx, float ty) {
  if (!M) return;
  Matrix3fIdentity(M);
  M->m[6] = tx;
  M->m[7] = ty;
}

void Matrix3fScaling(Matrix3f* M, float sx, float sy) {
  if (!M) return;
  Matrix3fIdentity(M);
  M->m[0] = sx;
  M->m[4] = sy;
}

HRESULT Matrix3fTransformPoint(Point2f* out, const Point2f* p, const Matrix3f* M) {
  if (!out || !p || !M) return E_FAIL;
  const float* m = M->m;
  // w is the projective coordinate, which is 1 for affine matrices; a near-zero w returns
  // E_INVALIDARG and leaves out unwritten.
  float w = m[2] * p->x + m[5] * p->y + m[8];
  if (std::fabs(w) < 1e-5f) return E_INVALIDARG;
  float x = (m[0] * p->x + m[3] * p->y + m[6]) / w;
  float y = (m[1] * p->x + m[4] * p->y + m[7]) / w;
  out->x = x;
  out->y = y;
  return S_OK;
}

Matrix3f* Matrix3fInverseAffine(Matrix3f* out, const Matrix3f* M) {
  if (!out || !M) return nullptr;
  const float* m = M->m;
  // Only matrices whose last column is (0, 0, 1) within 0.001 are inverted; otherwise out is
  // returned as it was.
  if (!(std::fabs(m[8] - 1.0f) <= 0.001f && std::fabs(m[2]) <= 0.001f && std::fabs(m[5]) <= 0.001f)) return out;
  float d = 1.0f / (m[0] * m[4] - m[3] * m[1]);
  float o00 = m[4] * d, o01 = -m[1] * d, o10 = -m[3] * d, o11 = m[0] * d;
  // The translation is the original one, run through the inverted linear part and negated, so a
  // pure translation by (3, 4) inverts to (-3, -4).
  float tx = -(m[6] * o00 + m[7] * o10), ty = -(m[6] * o01 + m[7] * o11);
  float* o = out->m;
  o[0] = o00; o[1] = o01; o[2] = 0;
  o[3] = o10; o[4] = o11; o[5] = 0;
  o[6] = tx;  o[7] = ty;  o[8] = 1;
  return out;
}

float PointDist2(const Point2f& a, const Point2f& b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

float Vec2Length(float x, float y) { return std::sqrt(x * x + y * y); }

Point2f Vec2Normalized(float x, float y) {
  float len = Vec2Length(x, y);
  if (len <= 1e-5f) return {x, y};
  return {x / len, y / len};
}

float Vec2Angle(float x, float y) {
  float len = std::sqrt(x * x + y * y);
  if (len <= 1e-5f) return 0.0f;
  float c = x / len;
  // The result lies in [0, 2pi). acos serves when the vector is within about 45 degrees of the x
  // axis, and asin serves otherwise. For example, (0, -1) goes through asin to -pi/2 and then
  // gains 2pi, giving 3pi/2.
  if (std::fabs(c) >= 0.707f) {
    float a = std::acos(c);
    return y >= 0.0f ? a : TWO_PI_F - a;
  }
  float s = std::sqrt(1.0f - c * c);
  if (y < 0.0f) s = -s;
  float a = std::asin(s);
  if (x < 0.0f) a = PI_F - a;
  if (a < 0.0f) a += TWO_PI_F;
  return a;
}

Point2i PointRoundToInt(float x, float y) { return Point2i(x, y); }

// The distance is truncated, so (0, 0) to (1, 1) gives 1.
int32_t PointDistInt(const Point2i& a, const Point2i& b) { return int32_t(std::sqrt(double(a.Dist2(b)))); }

Point2f QuadBezierPoint(const Point2f& p0, const Point2f& p1, const Point2f& p2, float t) {
  float u = 1.0f - t;
  // Bernstein weights; t = 0.5 gives 0.25, 0.5 and 0.25.
  float k0 = u * u, k1 = 2.0f * t * u, k2 = t * t;
  return {k0 * p0.x + k1 * p1.x + k2 * p2.x, k0 * p0.y + k1 * p1.y + k2 * p2.y};
}

// 8 gives 7 | 8 = 15 = 2*8 - 1, so 1. 6 gives 7 against 11, so 0. 0 gives 1, since both sides wrap
// to 0xFFFFFFFF.
int IsPowerOfTwo(uint32_t v) { return ((v - 1u) | v) == 2u * v - 1u ? 1 : 0; }

int SolveCubic(double* out, double a, double b, double c) {
  if (!out) return -1;
  const double pi = 3.14159265358979323846;
  double Q = (a * a - 3.0 * b) / 9.0;
  double R = (a * (2.0 * a * a - 9.0 * b) + 27.0 * c) / 54.0;
  double Q3 = Q * Q * Q;
  // R^2 < Q^3 means three real roots, written to out[0..2]. For a = -6, b = 11, c = -6, Q = 1/3
  // and R = 0, and the roots come out as 1, 3 and 2.
  if (R * R < Q3) {
    double t = std::acos(R / std::sqrt(Q3));
    double sq = -2.0 * std::sqrt(Q);
    out[0] = sq * std::cos(t / 3.0) - a / 3.0;
    out[1] = sq * std::cos((t + 2.0 * pi) / 3.0) - a / 3.0;
    out[2] = sq * std::cos((t - 2.0 * pi) / 3.0) - a / 3.0;
    return 3;
  }
  // Otherwise out[0] is the real root, and out[1] and out[2] are the real part and absolute
  // imaginary part of the other pair. The result is 2 when that imaginary part is under 1e-5.
  double sign = R > 0.0 ? 1.0 : -1.0;
  double A = -sign * std::cbrt(std::fabs(R) + std::sqrt(R * R - Q3));
  double B = std::fabs(A) < 1e-5 ? 0.0 : Q / A;
  out[0] = A + B - a / 3.0;
  out[1] = -(A + B) / 2.0 - a / 3.0;
  out[2] = (std::sqrt(3.0) / 2.0) * std::fabs(A - B);
  return std::fabs(out[2]) < 1e-5 ? 2 : 1;
}

float fabsF(float v) { return std::fabs(v); }
float sqrtF(float v) { return std::sqrt(v); }
float sinF(float v) { return std::sin(v); }
float cosF(float v) { return std::cos(v); }
float acosF(float v) { return std::acos(v); }
float asinF(float v) { return std::asin(v); }
float floorF(float v) { return std::floor(v); }
float ceilF(float v) { return std::ceil(v); }

float powTenDiff(int a, int b) {
  if (b <= a) return 1.0f;
  float r = 1.0f;
  for (int i = a; i < b; ++i) r *= 10.0f;
  return r;
}

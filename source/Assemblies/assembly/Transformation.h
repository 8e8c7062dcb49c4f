// The arithmetic of placements.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "IDMOInstance.h"

namespace KVX::DMO {

// Row by row, with the translation in elements 3, 7 and 11 and the last row in 12 to 15.
inline constexpr TransformationMatrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

constexpr TransformationMatrix transformationOf(const Matrix3& r, const Point3& t) {
  return {r[0], r[1], r[2], t[0], r[3], r[4], r[5], t[1], r[6], r[7], r[8], t[2], 0, 0, 0, 1};
}

constexpr Matrix3 rotationOf(const TransformationMatrix& m) {
  return {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
}
constexpr Point3 translationOf(const TransformationMatrix& m) { return {m[3], m[7], m[11]}; }

// For column vectors the right transformation acts first, so swapping the arguments changes the
// result: a turn on the left also turns the shift on the right.
constexpr TransformationMatrix multiplyTransformations(const TransformationMatrix& left,
                                                       const TransformationMatrix& right) {
  TransformationMatrix product{};
  for (std::size_t row = 0; row < 16; row += 4)
    for (std::size_t column = 0; column < 4; ++column)
      product[row + column] = left[row] * right[column] + left[row + 1] * right[4 + column] +
                              left[row + 2] * right[8 + column] + left[row + 3] * right[12 + column];
  return product;
}

/// The inverse of a rigid transformation. The rotation is transposed, whether or not it is orthonormal.
constexpr TransformationMatrix invertTransformation(const TransformationMatrix& m) {
  // Undoes the shift first, then the turn. A quarter turn about z that takes x to y, with
  // translation (1, 2, 0), is undone by shifting by (-1, -2, 0) and turning back, which gives the
  // translation (-2, 1, 0).
  const TransformationMatrix transposed{m[0], m[4], m[8],  0, m[1],  m[5],  m[9],  0,
                                        m[2], m[6], m[10], 0, m[12], m[13], m[14], m[15]};
  return multiplyTransformations(transposed, transformationOf(rotationOf(kIdentity), {-m[3], -m[7], -m[11]}));
}

/// Never true of a NaN.
inline bool withinTolerance(double value, double expected = 0) { return std::abs(value - expected) < 1e-6; }

// False whatever the offsets if the last element is within 1e-6 of zero. Otherwise a single offset
// of 0.00001 is enough, and a NaN among them counts as a translation.
inline bool translates(const TransformationMatrix& m) {
  return !withinTolerance(m[15]) && !std::ranges::equal(translationOf(m), translationOf(kIdentity), withinTolerance);
}

inline bool rotates(const TransformationMatrix& m) {
  return !std::ranges::equal(rotationOf(m), rotationOf(kIdentity), withinTolerance);
}

inline bool moves(const TransformationMatrix& m) { return translates(m) || rotates(m); }

}  // namespace KVX::DMO

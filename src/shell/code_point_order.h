#pragma once
// Sorting texts by Unicode code point. QString's operator< compares UTF-16
// units, which puts characters above the surrogate range before those in it.

#include <QStringView>
#include <algorithm>

namespace mirvola {

inline bool code_point_less(QStringView left, QStringView right) {
  const QList<uint> left_points = left.toUcs4();
  const QList<uint> right_points = right.toUcs4();
  return std::lexicographical_compare(left_points.begin(), left_points.end(), right_points.begin(),
                                      right_points.end());
}

}  // namespace mirvola

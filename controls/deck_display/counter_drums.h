#pragma once
// The tape counter's drum strip: one picture with the faces below, top to bottom, each a cell of
// the same size. The digits run 0 to 9 and 0 again, so that a drum rolls on from 9 to 0.

namespace tarvina::drums {

inline constexpr char16_t kFaces[] = u"01234567890:- ";
inline constexpr int kFaceCount = 14;
inline constexpr int kColon = 11;
inline constexpr int kMinus = 12;
inline constexpr int kBlank = 13;
// Size of one cell, in logical pixels.
inline constexpr int kCellWidth = 7;
inline constexpr int kCellHeight = 12;

}  // namespace tarvina::drums

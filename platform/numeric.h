#pragma once
// Number conversions as the program's arithmetic expects them: doubles become integers by rounding
// to the nearest, ties to the even one, and a value that does not fit the width is an error.

#include <cstdint>
#include <stdexcept>

namespace tarvina {

// Booleans kept in variables, properties and saved settings are 16-bit: True is -1, False is 0.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;
inline constexpr int16_t toBool16(bool b) { return b ? kTrue : kFalse; }

struct OverflowError : std::overflow_error {
    using std::overflow_error::overflow_error;
};

// Nearest integer, ties to even (120.5 -> 120, 255.5 -> 256), as a double.
double roundHalfEven(double v);

// Rounded to 16 or 32 bits; OverflowError when the result does not fit (or is not a number).
int16_t toInt16(double v);
int32_t toInt32(double v);

// 16-bit integer arithmetic that fails on overflow instead of wrapping.
int16_t checked16(int32_t v);

// Largest integer not above v (the language's Int), as a double.
double intFloor(double v);

}  // namespace tarvina

#pragma once
// The level meter's dial, shared by the artwork that prints its scale and the needle that moves
// over it. Like a VU meter's, the needle's swing is proportional to the sound's amplitude, so the
// marks from -20 to +3 dB crowd towards the left.

#include <cmath>

namespace tarvina::vu {

// The dial face, in the coordinates of the face's own top left corner.
inline constexpr double kFaceWidth = 55;
inline constexpr double kFaceHeight = 25;
inline constexpr double kPivotX = kFaceWidth / 2;
inline constexpr double kPivotY = kFaceHeight + 14;  // below the face, hidden by its edge
inline constexpr double kScaleRadius = 32;
inline constexpr double kNeedleLength = 37;
// Angles in degrees, counter-clockwise from the right: -20 dB at the left end, +3 dB at the right.
inline constexpr double kAngleLow = 130;
inline constexpr double kAngleHigh = 50;
inline constexpr double kLowDb = -20;
inline constexpr double kHighDb = 3;
// Where "0 dB" lies in the sound: an RMS of -28 dBFS. The deck plays through its volume, and at
// the usual settings speech and music swing round the zero mark.
inline constexpr double kReferenceDbfs = -28;

// Swing of the needle, 0 at -20 dB and 1 at +3 dB, for an amplitude relative to the 0 dB mark.
inline double swingForAmplitude(double amplitude) {
    const double low = std::pow(10.0, kLowDb / 20.0);
    const double high = std::pow(10.0, kHighDb / 20.0);
    return (amplitude - low) / (high - low);
}
inline double swingForDb(double db) { return swingForAmplitude(std::pow(10.0, db / 20.0)); }

// The needle's rest: no sound at all. Its stop lies a little left of the -20 mark.
inline double restSwing() { return swingForAmplitude(0.0); }
// The stop at the right end, a little past +3 dB.
inline constexpr double kPinSwing = 1.08;

// The swing a sound drives the needle to: linear RMS amplitude (1 full scale) of what is heard.
inline double swingForLevel(double rms) {
    return swingForAmplitude(rms / std::pow(10.0, kReferenceDbfs / 20.0));
}

inline double angleForSwing(double swing) { return kAngleLow + (kAngleHigh - kAngleLow) * swing; }

}  // namespace tarvina::vu

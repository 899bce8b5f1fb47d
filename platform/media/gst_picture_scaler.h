#pragma once
// A video scaler of our own for the picture: the same picture as GStreamer's videoscale with its
// default bilinear method, to the rounding, scaled a plane at a time in the decoder's format
// with both passes in SIMD. videoscale gathers the source pixels of its horizontal pass in a
// plain C loop, which took half of a 1080p frame's time.
//
// 8-bit planar YUV, grey and 32-bit RGB of even size are scaled here, and the black border
// videoscale leaves where the output's shape differs by a pixel is drawn alike; any other
// format or size goes through videoscale's own converter with videoscale's settings. A 4:2:0
// picture comes out as 32-bit BGR when downstream takes it, converted as videoconvert does
// (its factors learnt from videoconvert), so the videoconvert after it only passes it on.

typedef struct _GstElement GstElement;

namespace tarvina {

// The element's factory name, once registerPictureScaler has run.
inline constexpr const char* kPictureScalerName = "tarvinapicturescale";

// Registers the element in this process; GStreamer must be initialised. Safe to call again.
void registerPictureScaler();

}  // namespace tarvina

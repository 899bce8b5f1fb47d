#pragma once
// FFmpeg's H.264 decoder starts a thread for every core, and each thread holds frames of its own
// and wakes for every picture. What a picture needs depends on its size, not on the machine: one
// thread for each started 1280 x 720 of it, no more than the machine has cores.

typedef struct _GstElement GstElement;

namespace tarvina {

// Applies the limit to every H.264 decoder that playbin makes from now on.
void limitDecoderThreads(GstElement* playbin);

// The threads for a picture of that size.
int decoderThreads(int width, int height, unsigned cores);

}  // namespace tarvina

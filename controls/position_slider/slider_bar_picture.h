#pragma once
// The blue bar picture of the position slider.

#include "platform/picture.h"

namespace tarvina {

inline constexpr int kSliderBarWidth = 106;
inline constexpr int kSliderBarHeight = 10;

// The artwork's bar (":/art/slider_bar.png") when it is there, otherwise a drawn blue horizontal
// gradient bar of the same size, so the slider also works on its own. At the screen's device pixel
// ratio (see loadPicture).
Picture sliderBarPicture(double devicePixelRatio = 1.0);

// The drawn stand-in.
Picture drawnSliderBar();

}  // namespace tarvina

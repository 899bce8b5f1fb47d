#pragma once
// Key pictures for tests and the demo window: a key face on a black ground, one face colour per
// look so a test (or a person) can tell at once which look a key shows.

#include <QColor>
#include <QSize>
#include <QString>

#include "controls/image_key/gui_button.h"

namespace tarvina::testing {

struct KeyPictures {
    Picture normal, mouseMove, down, disabled, mask, selectedHover;
};

// Face colours of the looks.
inline const QColor kNormalFace(200, 200, 200);
inline const QColor kMouseMoveFace(120, 200, 255);
inline const QColor kDownFace(90, 90, 90);
inline const QColor kDisabledFace(140, 120, 100);
inline const QColor kSelectedHoverFace(40, 120, 200);

// The ground left black around the face: this many pixels on the left and right.
inline constexpr int kGround = 6;

// With `labelled`, each look also carries its name in large letters (for screenshots).
KeyPictures makeKeyPictures(QSize size, bool labelled = false);

// In the order the player window assigns them: disabled, down, mouse-move, mask, normal,
// selected-hover. The mask is the normal picture.
void givePictures(GUI_Button& key, const KeyPictures& p);

}  // namespace tarvina::testing

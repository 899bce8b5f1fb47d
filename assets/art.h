#pragma once
// The pictures of the deck, each painted in logical pixels; the generator renders them at 1x and
// 2x. Coordinates named "deck" are those of deck.png, in which the window shows x 14..516,
// y 2..471.

#include <QPainter>
#include <QRectF>

namespace tarvina::art {

// Where the separate pictures lie on deck.png; the deck and the pictures share these so the
// compartment's gradient and the key row line up.
inline constexpr QRectF kCassetteClosedRect{214, 222, 308, 150};
inline constexpr QRectF kCassetteLidRect{208, 226, 320, 116};
inline constexpr QRectF kCassetteOpenRect{194, 188, 330, 59};
inline constexpr QRectF kReelRect{60, 52, 187, 28};  // inside the closed cassette
inline constexpr QRectF kPlaylistRect{222, 248, 291, 116};
inline constexpr double kKeyLefts[7] = {212, 258, 302, 346, 390, 434, 478};
// The display parts on deck.png: the level meter's face, the mains lamp, the counter's window
// (inside its frame), and the writing area of the closed cassette's label (in the cassette).
inline constexpr QRectF kMeterFaceRect{86, 288, 55, 25};
inline constexpr QRectF kLampRect{41, 297, 10, 10};
inline constexpr QRectF kCounterRect{446, 197, 56, 12};
inline constexpr QRectF kLabelWritingRect{64, 22, 190, 24};

void paintDeck(QPainter& p);                            // 547 x 574
void paintIcon(QPainter& p);                            // 64 x 64
void paintCassetteClosed(QPainter& p, int phase);       // 308 x 150; phase 0 = no hubs, 1..3 hubs
void paintCassetteLid(QPainter& p);                     // 320 x 116
void paintCassetteOpen(QPainter& p);                    // 330 x 59
void paintPianoKey(QPainter& p, bool down, bool lit);   // 47 x 67, on black
void paintRecordKey(QPainter& p, bool down, bool lit);  // 42 x 65
void paintExitButton(QPainter& p);                      // 29 x 25
void paintFullScreenButton(QPainter& p);                // 29 x 25
enum class BarIcon { Play, Pause, Stop, NormalScreen };
void paintBarIcon(QPainter& p, BarIcon icon);  // 22 x 17 (NormalScreen 24 x 17)
void paintSliderBar(QPainter& p);              // 106 x 10
void paintKeyCursor(QPainter& p);              // 32 x 32
void paintLevelMeter(QPainter& p);             // on the deck
void paintCounterWindow(QPainter& p);          // on the deck
void paintLampLit(QPainter& p);                // 10 x 10
void paintCounterDrums(QPainter& p);           // 7 x 168

}  // namespace tarvina::art

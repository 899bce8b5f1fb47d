#include "platform/sys_colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace tarvina {

namespace {

struct Entry {
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group;
    int32_t fallback;  // 0x00BBGGRR, used without a palette role or without an application
};

constexpr QPalette::ColorGroup kActive = QPalette::Active;
constexpr QPalette::ColorGroup kInactive = QPalette::Inactive;
constexpr QPalette::ColorGroup kDisabled = QPalette::Disabled;

// The classic desktop scheme gives the fallbacks.
const std::array<Entry, 31> kTable{{
    {QPalette::Button, kActive, 0xC8C8C8},           // 0 scroll bar
    {std::nullopt, kActive, 0x000000},               // 1 desktop
    {QPalette::Highlight, kActive, 0xD1B499},        // 2 active caption
    {std::nullopt, kActive, 0xDBCDBF},               // 3 inactive caption
    {QPalette::Window, kActive, 0xF0F0F0},           // 4 menu
    {QPalette::Base, kActive, 0xFFFFFF},             // 5 window
    {QPalette::Shadow, kActive, 0x646464},           // 6 window frame
    {QPalette::WindowText, kActive, 0x000000},       // 7 menu text
    {QPalette::Text, kActive, 0x000000},             // 8 window text
    {QPalette::HighlightedText, kActive, 0x000000},  // 9 caption text
    {std::nullopt, kActive, 0xB4B4B4},               // 10 active border
    {std::nullopt, kActive, 0xFCF7F4},               // 11 inactive border
    {QPalette::Dark, kActive, 0xABABAB},             // 12 application workspace
    {QPalette::Highlight, kActive, 0xD77800},        // 13 highlight
    {QPalette::HighlightedText, kActive, 0xFFFFFF},  // 14 highlight text
    {QPalette::Button, kActive, 0xF0F0F0},           // 15 button face
    {QPalette::Dark, kActive, 0xA0A0A0},             // 16 button shadow
    {QPalette::Text, kDisabled, 0x6D6D6D},           // 17 grey text
    {QPalette::ButtonText, kActive, 0x000000},       // 18 button text
    {QPalette::WindowText, kInactive, 0x000000},     // 19 inactive caption text
    {QPalette::Light, kActive, 0xFFFFFF},            // 20 button highlight
    {QPalette::Shadow, kActive, 0x696969},           // 21 3D dark shadow
    {QPalette::Midlight, kActive, 0xE3E3E3},         // 22 3D light
    {QPalette::ToolTipText, kActive, 0x000000},      // 23 tooltip text
    {QPalette::ToolTipBase, kActive, 0xE1FFFF},      // 24 tooltip background
    {std::nullopt, kActive, 0xB5B5B5},               // 25 (unassigned)
    {QPalette::Link, kActive, 0xCC6600},             // 26 hot-tracked item
    {std::nullopt, kActive, 0xEAD1B9},               // 27 gradient of the active caption
    {std::nullopt, kActive, 0xF2E4D7},               // 28 gradient of the inactive caption
    {QPalette::Highlight, kActive, 0xFF9933},        // 29 menu highlight
    {QPalette::Window, kActive, 0xF0F0F0},           // 30 menu bar
}};

}  // namespace

int32_t sysColour(int index) {
    if (index < 0 || index >= static_cast<int>(kTable.size())) return 0;
    const Entry& e = kTable[static_cast<size_t>(index)];
    if (!e.role || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return e.fallback;
    }
    const QColor c = QGuiApplication::palette().color(e.group, *e.role);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace tarvina

#include <plat/ui/colors.h>

#include <QPalette>
#include <QVariant>
#include <QWidget>
#include <array>

namespace plat::ui {
namespace {

constexpr uint32_t rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// The Windows standard colour scheme.
constexpr std::array<uint32_t, syscolor::kCount> kDefaults = {
    rgb(212, 208, 200), // scroll bar
    rgb(58, 110, 165),  // desktop
    rgb(10, 36, 106),   // active caption
    rgb(128, 128, 128), // inactive caption
    rgb(212, 208, 200), // menu
    rgb(255, 255, 255), // window
    rgb(0, 0, 0),       // window frame
    rgb(0, 0, 0),       // menu text
    rgb(0, 0, 0),       // window text
    rgb(255, 255, 255), // caption text
    rgb(212, 208, 200), // active border
    rgb(212, 208, 200), // inactive border
    rgb(128, 128, 128), // application workspace
    rgb(10, 36, 106),   // highlight
    rgb(255, 255, 255), // highlight text
    rgb(212, 208, 200), // button face
    rgb(128, 128, 128), // button shadow
    rgb(128, 128, 128), // grey text
    rgb(0, 0, 0),       // button text
    rgb(212, 208, 200), // inactive caption text
    rgb(255, 255, 255), // button highlight
    rgb(64, 64, 64),    // button dark shadow
    rgb(212, 208, 200), // button light
    rgb(0, 0, 0),       // tooltip text
    rgb(255, 255, 225), // tooltip background
    rgb(181, 181, 181), // alternate button face
    rgb(0, 0, 128),     // hot-tracked item
    rgb(166, 202, 240), // gradient of the active caption
    rgb(192, 192, 192), // gradient of the inactive caption
    rgb(49, 106, 197),  // highlighted menu item
    rgb(212, 208, 200), // menu bar
};

std::array<uint32_t, syscolor::kCount> g_table = kDefaults;

// Where a control keeps the OLE colours it was given, so that a system colour reads back as such.
constexpr const char* kForeProperty = "plat_ui_forecolor";
constexpr const char* kBackProperty = "plat_ui_backcolor";

} // namespace

uint32_t sysColor(int index) { return index >= 0 && index < syscolor::kCount ? g_table[size_t(index)] : 0; }

void setSysColor(int index, uint32_t value) {
    if (index >= 0 && index < syscolor::kCount) g_table[size_t(index)] = value & 0xFFFFFF;
}

void resetSysColors() { g_table = kDefaults; }

uint32_t oleToRgb(OleColor color) {
    if (color >= 0) return uint32_t(color);
    return sysColor(int(uint32_t(color) & 0xFFFFFF));
}

QColor toQColor(OleColor color) {
    const uint32_t v = oleToRgb(color);
    return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
}

uint32_t rgbOf(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

void setForeColor(QWidget* widget, OleColor color) {
    QPalette p = widget->palette();
    const QColor c = toQColor(color);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, c);
    widget->setPalette(p);
    widget->setProperty(kForeProperty, color);
}

void setBackColor(QWidget* widget, OleColor color) {
    QPalette p = widget->palette();
    const QColor c = toQColor(color);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, c);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
    widget->setProperty(kBackProperty, color);
}

OleColor foreColor(const QWidget* widget) {
    const QVariant v = widget->property(kForeProperty);
    return v.isValid() ? v.toInt() : OleColor(rgbOf(widget->palette().color(QPalette::WindowText)));
}

OleColor backColor(const QWidget* widget) {
    const QVariant v = widget->property(kBackProperty);
    return v.isValid() ? v.toInt() : OleColor(rgbOf(widget->palette().color(QPalette::Window)));
}

} // namespace plat::ui

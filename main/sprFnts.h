#pragma once
// Font enumeration into a list control: every installed family, or only the symbol fonts,
// into a list box, a tree view or a combo box.
#include <plat/fonts/fonts.h>

#include <QString>
#include <cstdint>
#include <vector>

class QObject;

namespace sprFnts {

// Kinds of control FillFontList fills.
inline constexpr uint8_t kListBox = 0;  // a QListWidget
inline constexpr uint8_t kTreeView = 1; // a QTreeWidget: top-level nodes
inline constexpr uint8_t kComboBox = 2; // a plat::ui::ComboBox

// Image keys of the tree view's nodes: a raster face, an outline face.
inline constexpr char kRasterImageKey[] = "SF";
inline constexpr char kOutlineImageKey[] = "TT";
// The item data role under which a tree node keeps its image key.
inline constexpr int kImageKeyRole = 0x0100; // Qt::UserRole

// Adds the face name of every installed family that the filter gAllFonts admits to `control`:
// with gAllFonts, raster and outline families; without it, outline families only (the list
// box and the tree view) or outline families of the symbol character set (the combo box).
// append 0 empties the control first. Any other kind changes nothing. No control raises error 91
// to the caller, a control that is not of the kind's class error 438.
void FillFontList(QObject* control, uint8_t kind, uint8_t append);
// The same over a given list of families (the enumeration's order).
void FillFontList(QObject* control, uint8_t kind, uint8_t append, const std::vector<plat::fonts::FontFamily>& families);

// Enumeration callbacks: each applies the filter to one family, adds it to `control` and
// answers 1 (go on enumerating).
int EnumFontListProc(const plat::fonts::FontFamily& family, QObject* control);
int EnumFontTreeProc(const plat::fonts::FontFamily& family, QObject* control);
int EnumFontComboProc(const plat::fonts::FontFamily& family, QObject* control);

} // namespace sprFnts

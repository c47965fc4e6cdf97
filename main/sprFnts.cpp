/*
 * Fills a list box, tree view or combo box with the names of installed font families that pass the
 * gAllFonts filter. FillFontList picks a per-family callback by control kind and clears the
 * control first unless append is set, then walks the families in enumeration order. The combo box
 * skips the callback and gathers its admitted names for one addEntries call. as turns a null
 * control into ObjectNotSet and a control of the wrong class into MemberNotSupported, both raised
 * to the caller.
 */
#include "sprFnts.h"

#include "globals.h"

#include <plat/base/error.h>
#include <plat/ui/combobox.h>

#include <QListWidget>
#include <QTreeWidget>

namespace sprFnts {

using plat::fonts::FontFamily;
using plat::fonts::FontType;

namespace {

// The control as the class its kind needs; a control of another class cannot take the call.
template <class T>
T& as(QObject* control) {
    if (!control) plat::raise(plat::err::ObjectNotSet);
    auto* typed = qobject_cast<T*>(control);
    if (!typed) plat::raise(plat::err::MemberNotSupported);
    return *typed;
}

bool isRaster(const FontFamily& f) { return f.type == FontType::Raster; }
bool isOutline(const FontFamily& f) { return f.type == FontType::TrueType; }

} // namespace

int EnumFontListProc(const FontFamily& family, QObject* control) {
    // TrueType families always pass; raster families pass only with gAllFonts; any other type
    // never does.
    if (isOutline(family) || (gAllFonts && isRaster(family))) as<QListWidget>(control).addItem(family.name);
    return 1;
}

int EnumFontTreeProc(const FontFamily& family, QObject* control) {
    // The image key marks the node as outline or raster in its data under kImageKeyRole; a family
    // with no key gets no node.
    const char* image = isOutline(family)               ? kOutlineImageKey
                        : gAllFonts && isRaster(family) ? kRasterImageKey
                                                        : nullptr;
    if (image) {
        auto* node = new QTreeWidgetItem(QStringList{family.name});
        node->setData(0, kImageKeyRole, QString::fromLatin1(image));
        as<QTreeWidget>(control).addTopLevelItem(node);
    }
    return 1;
}

namespace {
bool admittedToCombo(const FontFamily& family) {
    // Without gAllFonts the combo box takes only TrueType families of the symbol charset, a
    // narrower rule than the list box and the tree view use.
    return gAllFonts ? isOutline(family) || isRaster(family)
                     : isOutline(family) && family.charset == plat::fonts::kSymbolCharset;
}
} // namespace

int EnumFontComboProc(const FontFamily& family, QObject* control) {
    if (admittedToCombo(family)) as<plat::ui::ComboBox>(control).addEntry(family.name);
    return 1;
}

void FillFontList(QObject* control, uint8_t kind, uint8_t append, const std::vector<FontFamily>& families) {
    // The walk below stops at the first callback that answers 0; the callbacks here always answer
    // 1, so every family is offered.
    int (*callback)(const FontFamily&, QObject*) = nullptr;
    switch (kind) {
    case kListBox:
        if (!append) as<QListWidget>(control).clear();
        callback = EnumFontListProc;
        break;
    case kTreeView:
        if (!append) as<QTreeWidget>(control).clear();
        callback = EnumFontTreeProc;
        break;
    case kComboBox: {
        auto& combo = as<plat::ui::ComboBox>(control);
        if (!append) combo.clear();
        // One insertion for the whole list, the same entries as the callback adds one by one.
        QStringList names;
        for (const FontFamily& family : families)
            if (admittedToCombo(family)) names.append(family.name);
        combo.addEntries(std::move(names));
        return;
    }
    default: return;
    }
    for (const FontFamily& family : families)
        if (callback(family, control) == 0) break;
}

void FillFontList(QObject* control, uint8_t kind, uint8_t append) {
    // Kinds above kComboBox return before plat::fonts::families() is called, so an unknown kind
    // does no enumeration.
    if (kind > kComboBox) return;
    FillFontList(control, kind, append, plat::fonts::families());
}

} // namespace sprFnts

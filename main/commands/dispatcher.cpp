// The dispatcher: the command of every button of toolbars 0 and 1.
#include <commands/buttons.h>
#include <commands/commands.h>
#include <commands/settings.h>

#include "failsafe.h"
#include "globals.h"
#include "modSect.h"

#include <plat/base/variant.h>
#include <plat/ui/toolbar.h>

using plat::ui::ToolButton;

namespace commands {

using failsafe::run;

namespace {
constexpr FontAttribute kAttributes[] = {FontAttribute::Bold, FontAttribute::Italic, FontAttribute::Underline,
                                         FontAttribute::Strikethrough};

void mirror(plat::ui::MenuArray* menu, int item, const ToolButton* b) {
    if (menu && b) menu->setChecked(item, b->value() != 0);
}

// A stored cell coordinate as a whole number; a value that is not one leaves `apply` unrun.
template <class Apply>
void readCellValue(QLatin1String key, Apply apply) {
    run([&] { apply(float(readMainInteger(key, 0, INT32_MIN, INT32_MAX))); });
}
} // namespace

ToolButton* OrmletCommands::button(int toolbar, QLatin1String k) const {
    if (toolbar < 0 || toolbar > 2 || !tb_[size_t(toolbar)]) return nullptr;
    return tb_[size_t(toolbar)]->button(QString(k));
}

bool OrmletCommands::isPressed(int toolbar, QLatin1String k) const {
    const ToolButton* b = button(toolbar, k);
    return b && b->value() != 0;
}

void OrmletCommands::dispatch(int toolbar, QLatin1String k) {
    tbOrmlets_ButtonClick(int16_t(toolbar), button(toolbar, k));
}

void OrmletCommands::tbOrmlets_ButtonClick(int16_t index, ToolButton* b) {
    if (!b || (index != 0 && index != 1)) return;
    const QString k = b->key();
    const bool on = b->value() != 0;
    if (index == 0) {
        if (k == key::oallf || k == key::osyms || k == key::ofavs) {
            openWithSet(b);
        } else if (k == key::addfav) {
            run([&] { w_.mnuCBOt_Click(favoriteItem::Add); });
        } else if (k == key::rmvfav) {
            run([&] { w_.mnuCBOt_Click(favoriteItem::Remove); });
        } else if (k == key::clscopy) {
            mirror(m_.mnuOptions, optionItem::CloseOnCopy, b);
        } else if (k == key::clsinsrt) {
            mirror(m_.mnuOptions, optionItem::CloseOnInsert, b);
        } else if (k == key::clsdrag) {
            mirror(m_.mnuOptions, optionItem::CloseOnDragDrop, b);
        } else if (k == key::lrgsize) {
            run([&] { w_.DrawCharGrid(); });
            mirror(m_.mnuOptions, optionItem::LargerDisplayFont, b);
        } else if (k == key::enlarge) {
            switchRows(b);
        } else if (k == key::cophp) {
            run([&] { w_.CopyHoldings(); });
        } else if (k == key::unicode) {
            run([&] { w_.setUnicode(on ? 1 : 0); });
            run([&] { w_.DrawCharGrid(); });
            run([&] { w_.picMap_MouseDown(1, 0, 0, 0); });
            mirror(m_.mnuOptions, optionItem::Unicode, b);
        } else if (k == key::OnTop) {
            run([&] { w_.setKeepOnTop(b->value() == 1); });
            run([&] { w_.GetItToTheFront(); });
            mirror(m_.mnuOptions, optionItem::KeepOnTop, b);
        } else if (k == key::cvawfa) {
            for (FontAttribute a : kAttributes) run([&] { w_.setGridAttribute(a, on && w_.previewAttribute(a)); });
            run([&] { w_.DrawCharGrid(); });
            mirror(m_.mnuOptions, optionItem::Attributes, b);
        } else if (k == key::about) {
            showAboutBox();
        }
        return;
    }

    if (k == key::allfnts || k == key::symsfnts || k == key::favsfnts) {
        showFontSet(*fontSetOfButton(k));
    } else if (k == key::bold) {
        applyAttribute(FontAttribute::Bold, b);
    } else if (k == key::italic) {
        applyAttribute(FontAttribute::Italic, b);
    } else if (k == key::underl) {
        applyAttribute(FontAttribute::Underline, b);
    } else if (k == key::strike) {
        applyAttribute(FontAttribute::Strikethrough, b);
    } else if (k == key::lrgrfnt) {
        run([&] { w_.StepFontSize(true); });
    } else if (k == key::smlrfnt) {
        run([&] { w_.StepFontSize(false); });
    } else if (k == key::colors) {
        run([&] { w_.ChangePreviewColor(); });
    } else if (k == key::rotfnts) {
        run([&] { w_.RotateFonts(); });
    } else if (k == key::copy) {
        run([&] { w_.CopyCharacter(); });
    } else if (k == key::insertit) {
        run([&] { w_.InsertCharacter(); });
    } else if (k == key::addmenu) {
        run([&] { w_.AddCharToHostMenu(); });
    } else if (k == key::cancel) {
        run([&] { w_.Unload(); });
    }
}

// The set that opens at the next start: one of the three buttons pressed and its File item
// checked, so that exactly one of each is on.
void OrmletCommands::openWithSet(ToolButton* b) {
    run([&] { b->setValue(1); });
    if (const FontSet* set = fontSetOfButton(b->key())) checkFontSet(m_.mnuFiles, *set, true);
}

// 7 rows of 32 columns (released) or 14 rows of 16 (pressed). The cell selected in the mode
// being left is stored under that mode's keys, and the one stored for the new mode selected.
// While the window loads no cell has been selected yet, so nothing is stored then.
void OrmletCommands::switchRows(ToolButton* b) {
    const bool to14 = b->value() != 0;
    const auto [leaveLeft, leaveTop] = cellKeys(to14);
    const auto [enterLeft, enterTop] = cellKeys(!to14);

    if (w_.drawReady()) {
        run([&] { writeMain(leaveLeft, wholeNumberText(w_.selectionLeft())); });
        run([&] { writeMain(leaveTop, wholeNumberText(w_.selectionTop())); });
    }
    run([&] { w_.setSevenRows(to14 ? 0 : 1); });
    run([&] { w_.SetGridScale(); });
    readCellValue(enterLeft, [&](float v) { w_.setBlockLeft(v); });
    readCellValue(enterTop, [&](float v) { w_.setBlockTop(v); });

    run([&] { w_.centreOnScreen(); });
    run([&] { w_.DrawCharGrid(); });
    run([&] { w_.picMap_MouseDown(1, 0, w_.blockLeft(), w_.blockTop()); });
    mirror(m_.mnuOptions, optionItem::Rows, b);
}

// Shows one of the three font sets: its list, refilled for all or symbol fonts, and the font
// last chosen in it when that font is still in the list.
void OrmletCommands::showFontSet(const FontSet& set) {
    const bool favorites = set.list == 1;
    run([&] { w_.ShowFontSetCombo(!favorites); });
    if (!favorites) {
        gAllFonts = set.viewButton == key::allfnts;
        run([&] { w_.FillFontList(); });
    }

    QString name;
    run([&] { name = readMain(set.nameKey); });
    if (!name.isEmpty() && w_.drawReady()) {
        run([&] {
            const int found = w_.findFont(set.list, name);
            if (found < 0) return;
            w_.selectFont(set.list, found);
            w_.cboOrmFonts_Click(int16_t(set.list));
        });
    } else {
        run([&] { w_.cboOrmFonts_Click(int16_t(set.list)); });
    }

    checkFontSet(m_.mnuViews, set, false);
    updateFavoriteCommands();
}

// "Add" is offered for a font selected in the font set's list, "Remove" for a selected
// favourite; nothing without a selection.
void OrmletCommands::updateFavoriteCommands() {
    bool add = false, remove = false;
    run([&] {
        if (w_.fontListEnabled(0))
            add = w_.fontListIndex(0) >= 0;
        else
            remove = w_.fontListIndex(1) >= 0;
    });
    if (ToolButton* b = button(0, key::addfav)) b->setEnabled(add);
    if (ToolButton* b = button(0, key::rmvfav)) b->setEnabled(remove);
    if (m_.mnuCBOt) {
        m_.mnuCBOt->setEnabled(favoriteItem::Add, add);
        m_.mnuCBOt->setEnabled(favoriteItem::Remove, remove);
    }
}

void OrmletCommands::applyAttribute(FontAttribute a, ToolButton* b) {
    const bool on = b->value() != 0;
    const bool gridFollows = isPressed(0, key::cvawfa);
    if (gridFollows) run([&] { w_.setGridAttribute(a, on); });
    run([&] { w_.setPreviewAttribute(a, on); });
    run([&] { w_.setRichTextAttribute(a, w_.previewAttribute(a)); });
    run([&] { w_.setHoverLabelAttribute(a, w_.previewAttribute(a)); });
    mirror(m_.mnuEdits, editItem::Bold + int(a), b);
    if (gridFollows) run([&] { w_.DrawCharGrid(); });
    run([&] { w_.ShowSelectedChar(); });
}

} // namespace commands

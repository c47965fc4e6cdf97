// Font sets, font sizes and the preview colour: which font list is in view, applying the chosen
// font or size to every display of characters, rotating through the fonts, stepping the size
// and choosing the preview colour.
#include "frmOrmlet.h"

#include "failsafe.h"
#include "fontSteps.h"
#include "globals.h"

#include <Tinctor/BrowseForColor.h>
#include <commands/buttons.h>
#include <commands/menus.h>

#include <plat/base/error.h>
#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/ui/colors.h>
#include <plat/ui/combobox.h>
#include <plat/ui/font_object.h>
#include <plat/ui/label.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/statusbar.h>
#include <plat/ui/textbox.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>
#include <plat/ui/window_handle.h>

#include <QFont>

using namespace plat::ui;
using failsafe::run;
namespace key = commands::key;
namespace editItem = commands::editItem;
namespace favoriteItem = commands::favoriteItem;

namespace {
// Edit menu entries of the size steps and of the host's favourites menu.
// Favourites commands of the Options menu.

void setFontName(QWidget* w, const QString& name) {
    // Only the family changes, so the widget keeps its size and its bold, italic and other
    // attributes.
    QFont f = w->font();
    f.setFamily(name);
    w->setFont(f);
}
} // namespace

// Creates the colour browser that ChangePreviewColor uses; until this runs, that command fails
// with ObjectNotSet and shows nothing.
void frmOrmlet::CreateColorPicker() {
    BrowseForColor1 = std::make_shared<Tinctor::BrowseForColor>();
    QWidget* surface = BrowseForColor1->surface();
    surface->setParent(client_);
    // The surface sits in the client area at a rectangle given in twips and stays hidden, because
    // the colour is chosen through SelectColor's own dialog.
    setTwipsRect(surface, {975, 3315, 765, 285});
    surface->hide();
    BrowseForColor1->initNew();
    QFont design(QStringLiteral("MS Sans Serif"));
    design.setPointSizeF(8.25);
    plat::ObjectRef font = FontObject::create(design);
    BrowseForColor1->setFont(font);
}

// Each font list's click handler captures its own index, so cboOrmFonts_Click knows whether the
// set list (0) or the favourites list (1) was clicked.
void frmOrmlet::ConnectFontHandlers() {
    for (int i = 0; i < int(cboOrmFonts.size()); ++i)
        connect(cboOrmFonts[size_t(i)], &ComboBox::clicked, this, [this, i] { run([&] { cboOrmFonts_Click(i); }); });
    connect(cboSz, &ComboBox::clicked, this, failsafe::guard(this, &frmOrmlet::cboSz_Click));
    // The Options menu's favourites and splash entries reach mnuCBOt_Click through the menu
    // wiring of the commands.
}

// Exactly one of the two lists is visible and enabled at a time, and RotateFonts picks the list to
// step through by which one is enabled.
void frmOrmlet::ShowFontSetCombo(bool showSet) {
    run([&] {
        cboOrmFonts[0]->setVisible(showSet);
        cboOrmFonts[0]->setEnabled(showSet);
    });
    run([&] {
        cboOrmFonts[1]->setVisible(!showSet);
        cboOrmFonts[1]->setEnabled(!showSet);
    });
}

// An index outside the lists returns before anything changes.
void frmOrmlet::cboOrmFonts_Click(int index) {
    if (index < 0 || index >= int(cboOrmFonts.size())) return;
    // The favourite and host-menu commands are switched off first, so they stay off whenever the
    // steps below return early.
    run([&] { tbOrmlets[0]->button(key::addfav)->setEnabled(false); });
    run([&] { tbOrmlets[0]->button(key::rmvfav)->setEnabled(false); });
    run([&] { mnuCBOt->setEnabled(favoriteItem::Add, false); });
    run([&] { mnuCBOt->setEnabled(favoriteItem::Remove, false); });
    if (gHosted) {
        run([&] { tbOrmlets[1]->button(key::addmenu)->setEnabled(false); });
        run([&] { mnuEdits->setEnabled(editItem::AddToHostMenu, false); });
    }

    ComboBox* list = cboOrmFonts[size_t(index)];
    // Returns early, leaving the commands off, when the list is empty, has nothing chosen or the
    // chosen entry is empty.
    if (list->entryCount() == 0 || list->listIndex() < 0) return;
    const QString name = list->entry(list->listIndex());
    if (name.isEmpty()) return;

    // The grid takes the name first, and the other displays then copy the grid's resulting font
    // name rather than the chosen text, so they all match the grid.
    run([&] { picMap->setFontName(name); });
    run([&] { rtbOrm.setFontName(picMap->fontName()); });
    run([&] { setFontName(lblSP, picMap->fontName()); });
    run([&] { setFontName(txtHpen, picMap->fontName()); });

    // A new font starts plain; the preview and the hover label take the pressed attributes
    // again when the grid is drawn.
    for (QWidget* w : std::initializer_list<QWidget*>{txtHpen, lblSP}) {
        run([&] {
            QFont f = w->font();
            f.setBold(false);
            f.setItalic(false);
            f.setUnderline(false);
            if (w == lblSP) f.setStrikeOut(false);
            w->setFont(f);
        });
    }
    run([&] {
        picMap->setFontBold(false);
        picMap->setFontItalic(false);
        picMap->setFontUnderline(false);
        picMap->setFontStrikethru(false);
    });
    run([&] {
        rtbOrm.setBold(false);
        rtbOrm.setItalic(false);
        rtbOrm.setUnderline(false);
        rtbOrm.setStrikethrough(false);
    });
    run([&] { picPV->setFontName(picMap->fontName()); });

    // The grid is redrawn in the new font before the selection is shown again.
    run([&] { DrawCharGrid(); });
    run([&] { ShowSelectedChar(); });

    // Only the command that fits the clicked list comes back: Add for the set list (0), Remove for
    // the favourites list (1).
    if (index == 0) {
        run([&] { tbOrmlets[0]->button(key::addfav)->setEnabled(true); });
        run([&] { mnuCBOt->setEnabled(favoriteItem::Add, true); });
    } else {
        run([&] { tbOrmlets[0]->button(key::rmvfav)->setEnabled(true); });
        run([&] { mnuCBOt->setEnabled(favoriteItem::Remove, true); });
    }
    if (gHosted) {
        run([&] { tbOrmlets[1]->button(key::addmenu)->setEnabled(true); });
        run([&] { mnuEdits->setEnabled(editItem::AddToHostMenu, true); });
    }
}

// Steps through whichever list is enabled. When NextFontIndex gives no index, the choice stays as
// it is.
void frmOrmlet::RotateFonts() {
    run([&] {
        ComboBox* list = cboOrmFonts[0]->isEnabled() ? cboOrmFonts[0] : cboOrmFonts[1];
        if (const std::optional<int> next = NextFontIndex(list->listIndex(), list->entryCount()))
            list->setListIndex(*next);
    });
}

// All steps share one run, so the first failure ends the command before any colour is applied.
void frmOrmlet::ChangePreviewColor() {
    // The first failure ends the command; nothing is shown.
    run([&] {
        if (!BrowseForColor1) plat::raise(plat::err::ObjectNotSet);
        BrowseForColor1->setFullOpen(plat::kTrue);
        int32_t owner = plat::ui::windowHandle(this);
        // The dialog starts on the preview's current colour, converted from OLE to RGB.
        int32_t initial = int32_t(oleToRgb(picPV->foreColor()));
        plat::VBool fullOpen = plat::kTrue;
        const int32_t chosen = BrowseForColor1->SelectColor(owner, initial, fullOpen);
        // On cancel, the preview and the character keep their colour.
        if (chosen == Tinctor::kColorCancelled) return;
        picPV->setForeColor(chosen);
        rtbOrm.setColor(uint32_t(chosen));
        ShowSelectedChar();
    });
}

// When StepSizeIndex gives no step, nothing changes.
void frmOrmlet::StepFontSize(bool up) {
    std::optional<SizeStep> step;
    run([&] { step = StepSizeIndex(cboSz->listIndex(), cboSz->entryCount(), up); });
    if (!step) return;
    // Each enable state is changed only when the step gives one, and the toolbar button and Edit
    // menu entry are kept in agreement.
    if (step->largerEnabled) {
        run([&] { tbOrmlets[1]->button(key::lrgrfnt)->setEnabled(*step->largerEnabled); });
        run([&] { mnuEdits->setEnabled(editItem::LargerFont, *step->largerEnabled); });
    }
    if (step->smallerEnabled) {
        run([&] { tbOrmlets[1]->button(key::smlrfnt)->setEnabled(*step->smallerEnabled); });
        run([&] { mnuEdits->setEnabled(editItem::SmallerFont, *step->smallerEnabled); });
    }
    run([&] { cboSz->setListIndex(step->index); });
}

void frmOrmlet::cboSz_Click() {
    const int selected = cboSz->listIndex();
    // With no size chosen, the entry is empty, so the status panel shows nothing.
    const QString entry = selected >= 0 ? cboSz->entry(selected) : QString();
    run([&] { stbOrms->panel(1)->setText(plat::trim(entry)); });
    run([&] { picPV->setFontSize(plat::Variant(entry).toInteger()); });
    // The rich text takes the size the preview ended up with, not the parsed entry, so the two
    // always agree.
    run([&] { rtbOrm.setFontSize(picPV->fontSize()); });
    run([&] { ShowSelectedChar(); });
    // Unlike StepFontSize, both step commands are set here from the chosen index and the entry
    // count.
    const SizeCommands commands = SizeCommandsFor(selected, cboSz->entryCount());
    run([&] { tbOrmlets[1]->button(key::smlrfnt)->setEnabled(commands.smallerEnabled); });
    run([&] { tbOrmlets[1]->button(key::lrgrfnt)->setEnabled(commands.largerEnabled); });
    run([&] { mnuEdits->setEnabled(editItem::LargerFont, commands.largerEnabled); });
    run([&] { mnuEdits->setEnabled(editItem::SmallerFont, commands.smallerEnabled); });
}

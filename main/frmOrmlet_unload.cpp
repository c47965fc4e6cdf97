// Closing the window: every setting written to the settings file, in the file's key order, then
// the splash flag and the favourites, and what the window holds released. The window never
// refuses to close, and a setting that cannot be written is skipped.
#include "frmOrmlet.h"

#include "failsafe.h"
#include "globals.h"
#include "modSect.h"

#include <commands/buttons.h>
#include <commands/menus.h>
#include <commands/settings.h>

#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/profile/profile.h>
#include <plat/ui/colors.h>
#include <plat/ui/combobox.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/window.h>

#include <QCloseEvent>
#include <QCursor>

using namespace plat::ui;
using failsafe::run;

namespace key = commands::key;
using commands::readMain;
using commands::wholeNumberText;
using commands::writeMain;

void frmOrmlet::closeEvent(QCloseEvent* e) {
    // Closing in the middle of loading would unload what loading still uses.
    if (loading_) {
        closeAfterLoad_ = true;
        e->ignore();
        return;
    }
    if (!unloaded_) {
        unloaded_ = true;
        // Every setting of the closing goes to the file under one lock, in one write.
        plat::ProfileBatch batch(gIniPath);
        run([this] { Form_QueryUnload(); });
        run([this] { Form_Unload(); });
    }
    e->accept();
}

void frmOrmlet::Form_QueryUnload() {
    run([&] {
        writeMain(kKeyButtonText,
                  mnuOptions->isChecked(commands::optionItem::ButtonText) ? QStringLiteral("1") : QStringLiteral("0"));
    });

    // The font set in use; none when no button is pressed.
    const commands::FontSet* set = nullptr;
    run([&] {
        for (const commands::FontSet& s : commands::fontSets())
            if (!set && isPressed(0, s.openButton)) set = &s;
    });
    if (set) run([&] { writeMain(kKeyOpenWithTheseFonts, QString::number(set->number)); });

    // The font to open with is that of the set in use; a blank stays only when reading it fails.
    run([&] { writeMain(kKeyFontNameIndex0, QStringLiteral(" ")); });
    QString last;
    for (const commands::FontSet& s : commands::fontSets()) {
        run([&] {
            last = readMain(s.nameKey, QStringLiteral(" "));
            writeMain(s.nameKey, last);
        });
    }
    run([&] { writeMain(kKeyFontNameIndex0, set ? readMain(set->nameKey, QStringLiteral(" ")) : last); });
    if (set) run([&] { writeMain(kKeyOpenThisFontSet, QString::number(set->number)); });

    for (const commands::ButtonSetting& b : commands::buttonSettings())
        run([&] { writeMain(b.key, isPressed(b.toolbar, b.button) ? QStringLiteral("1") : QStringLiteral("0")); });

    // A system colour is stored as the colour it is now.
    run([&] { writeMain(kKeyPreviewForeColor, QString::number(int32_t(oleToRgb(picPV->foreColor())))); });
    run([&] { writeMain(kKeyRTBFontSize, commands::singleText(float(picPV->fontSize()))); });
    run([&] { writeMain(kKeyFontSizeIndex, QString::number(cboSz->listIndex())); });
    run([&] { writeMain(kKeyFlatBarStyle, gFlatBar ? QStringLiteral("True") : QStringLiteral("False")); });
    run([&] {
        const auto [leftKey, topKey] = commands::cellKeys(!isPressed(0, key::enlarge));
        const QRectF cell = shp1->bounds();
        writeMain(leftKey, wholeNumberText(cell.left()));
        writeMain(topKey, wholeNumberText(cell.top()));
    });

    for (int bar = 0; bar < 2; ++bar) {
        run([&] {
            for (int i = 1; i <= tbOrmlets[size_t(bar)]->buttonCount(); ++i)
                tbOrmlets[size_t(bar)]->button(i)->setImage(QString());
        });
    }
    run([&] {
        tbOrmlets[0]->setImageList(nullptr);
        tbOrmlets[1]->setImageList(nullptr);
    });

    // A minimised or maximised window leaves the last normal rectangle in the file.
    if (plat::ui::windowState(this) != WindowState::Normal) return;
    const TwipsRect r = WindowRectTwips();
    run([&] { writeMain(kKeyFrmOrmletLT, commands::singleText(float(r.left))); });
    run([&] { writeMain(kKeyFrmOrmletTT, commands::singleText(float(r.top))); });
    run([&] { writeMain(kKeyFrmOrmletWT, commands::singleText(float(r.width))); });
    run([&] { writeMain(kKeyFrmOrmletHT, commands::singleText(float(r.height))); });
}

void frmOrmlet::Form_Unload() {
    run([&] { WriteIni(kSectionSplash, kKeyOnOff, QString::number(gSplashOn), gIniPath); });
    run([&] { LoadSaveFavoriteFonts(0); });

    for (PictureBox* mask : {picAnd, picXor}) {
        run([&] {
            mask->setAutoRedraw(false);
            mask->setPicture(QImage());
        });
    }
    run([&] {
        picMap->setAutoRedraw(false);
        picMap->unsetCursor();
    });
    run([&] { picPV->setAutoRedraw(false); });
    run([&] { picMap->cls(); });
    run([&] { picPV->cls(); });
    run([&] { cboOrmFonts[0]->clear(); });
    run([&] { cboSz->clear(); });
    run([&] { setWindowIcon(QIcon()); });

    gAppName = plat::emptyText();
    gIniPath = plat::emptyText();
    gDataFolder = plat::emptyText();

    // A host detached by its own leaving gets no second event.
    if (gHosted) {
        if (const auto host = mc_State.lock()) run([&] { host->RaiseCLoadingUnloading(0); });
    }
    mCharNames.reset();
    if (s_shared == this) s_shared = nullptr;
}

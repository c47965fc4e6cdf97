// Loading the window: the steps that make the grid, the preview and the status bar ready, in the
// order the full load routine runs them. Restoring the saved settings adds to these steps.
#include "frmOrmlet.h"

#include "failsafe.h"
#include "globals.h"

#include <plat/combobox.h>
#include <plat/menuarray.h>
#include <plat/picturebox.h>
#include <plat/resources.h>
#include <plat/statusbar.h>
#include <plat/toolbar.h>

using namespace plat::ui;
using failsafe::run;

namespace {
// Each entry is a blank followed by the size in points.
const char* const kPreviewSizes[] = {" 6",  " 7",  " 8",  " 9",  " 10", " 11", " 12", " 13", " 14", " 16",
                                     " 18", " 20", " 22", " 24", " 26", " 28", " 36", " 48", " 72"};

void giveImages(Toolbar* bar) {
    for (int i = 1; i <= bar->buttonCount(); ++i) {
        ToolButton* b = bar->button(i);
        if (!b->key().isEmpty() && !b->key().startsWith(QLatin1String("dummy"))) b->setImage(b->key());
    }
}
} // namespace

void frmOrmlet::Form_Load() {
    run([&] { mCharNames = std::make_unique<cFC>(); });
    if (!gHosted) {
        // Host-only commands give way to their placeholders.
        run([&] {
            tbOrmlets[0]->button(QStringLiteral("clsinsrt"))->setVisible(false);
            tbOrmlets[0]->button(QStringLiteral("dummy1"))->setVisible(true);
            tbOrmlets[1]->button(QStringLiteral("addmenu"))->setVisible(false);
            tbOrmlets[1]->button(QStringLiteral("insertit"))->setVisible(false);
            tbOrmlets[1]->button(QStringLiteral("dummy1"))->setVisible(true);
            tbOrmlets[1]->button(QStringLiteral("dummy2"))->setVisible(true);
        });
        for (auto [menu, index] : {std::pair{mnuOptions, 1}, {mnuEdits, 14}, {mnuEdits, 15}}) {
            run([&] {
                menu->setEnabled(index, false);
                menu->setVisible(index, false);
            });
        }
    }
    run([&] {
        tbOrmlets[0]->setImageList(&imlstOrm);
        tbOrmlets[1]->setImageList(&imlstOrm);
    });
    run([&] {
        const auto style = gFlatBar ? ToolbarStyle::Flat : ToolbarStyle::Standard;
        for (Toolbar* bar : tbOrmlets) bar->setToolbarStyle(style);
    });
    run([&] { giveImages(tbOrmlets[0]); });
    run([&] { giveImages(tbOrmlets[1]); });
    run([&] {
        for (const char* size : kPreviewSizes) cboSz->addEntry(QString::fromLatin1(size));
    });
    run([&] {
        picMap->setAutoRedraw(true);
        picMap->setCursor(resourceCursor(QStringLiteral("Ormlet"), 105));
    });
    mSevenRows = 1;
    run([&] { SetGridScale(); });
    mDrawReady = false;
    // Without a saved size the preview shows the largest one.
    run([&] { cboSz->setListIndex(cboSz->entryCount() - 1); });
    run([&] { SetGridScale(); });
    run([&] { picPV->setAutoRedraw(true); });
    mDrawReady = true;
    run([&] { picMap_MouseDown(1, 0, mBlockLeft, mBlockTop); });
    run([&] { cboSz_Click(); });
    run([&] { DrawCharGrid(); });
    loaded_ = true;
    run([&] { Form_Resize(); });
}

// Favourite fonts in the window: loading and saving the favourites list, the add and remove
// commands of the Options menu, and the splash screen toggle beside them.
#include "frmOrmlet.h"

#include "failsafe.h"
#include "favoriteFonts.h"
#include "globals.h"
#include "modSect.h"

#include <commands/menus.h>
#include <plat/ui/menuarray.h>

using failsafe::run;
namespace favoriteItem = commands::favoriteItem;

void frmOrmlet::LoadSaveFavoriteFonts(uint8_t mode) {
    run([&] { ::LoadSaveFavoriteFonts(*cboOrmFonts[1], mode); });
}

void frmOrmlet::mnuCBOt_Click(int index) {
    switch (index) {
    case favoriteItem::Add: run([&] { AddFavoriteFont(*cboOrmFonts[0], *cboOrmFonts[1], this); }); break;
    case favoriteItem::Remove: run([&] { RemoveFavoriteFont(*cboOrmFonts[1]); }); break;
    case favoriteItem::ShowSplash:
        run([&] { mnuCBOt->setChecked(favoriteItem::ShowSplash, !mnuCBOt->isChecked(favoriteItem::ShowSplash)); });
        run([&] { gSplashOn = mnuCBOt->isChecked(favoriteItem::ShowSplash) ? 1 : 0; });
        // Written at once into the settings file in use, which the next start reads.
        run([&] { WriteIni(kSectionSplash, kKeyOnOff, QString::number(gSplashOn), gIniPath); });
        break;
    default: break;
    }
}

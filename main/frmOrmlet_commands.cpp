// The toolbar commands and menus connected to the window.
#include "frmOrmlet.h"
#include "frmOrmletCommandWindow.h"

#include <commands/commands.h>

void frmOrmlet::ConnectCommands() {
    mCommandWindow = std::make_unique<frmOrmletCommandWindow>(*this);
    commands::OrmletMenus menus;
    menus.mnuFile = mnuFile;
    menus.mnuEdit = mnuEdit;
    menus.mnuOption = mnuOption;
    menus.mnuView = mnuView;
    menus.mnuAbout = mnuAbout;
    menus.mnuFiles = mnuFiles;
    menus.mnuEdits = mnuEdits;
    menus.mnuOptions = mnuOptions;
    menus.mnuCBOt = mnuCBOt;
    menus.mnuViews = mnuViews;
    menus.mnuAbouts = mnuAbouts;
    // The menus and toolbars gathered above are handed over as one set, and connectEvents ties the
    // commands' events back to this window.
    mCommands = std::make_unique<commands::OrmletCommands>(*mCommandWindow, tbOrmlets, menus);
    mCommands->connectEvents(this);
}

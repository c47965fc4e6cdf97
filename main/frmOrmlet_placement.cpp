// The window's initialise and activate handlers, and bringing it forward.
#include "frmOrmlet.h"

#include "failsafe.h"
#include "globals.h"
#include "modICCX.h"
#include "modWpos.h"

#include <plat/base/pump.h>
#include <plat/ui/toolbar.h>

using failsafe::run;

void frmOrmlet::Form_Initialize() { InitCommonControlsSafe(ICC_WIN95_CLASSES); }

void frmOrmlet::Form_Activate() {
    run([&] { RescaleOnWindowState(); });
    // Applied on every activation, so that a change of the flat setting shows at the next one.
    const auto style = gFlatBar ? plat::ui::ToolbarStyle::Flat : plat::ui::ToolbarStyle::Standard;
    for (plat::ui::Toolbar* bar : tbOrmlets)
        if (bar) run([&] { bar->setToolbarStyle(style); });
    run([&] { GetItToTheFront(); });
}

void frmOrmlet::GetItToTheFront() {
    run([&] { KeepOnTop(this, mKeepOnTop); });
    run([&] { plat::doEvents(); });
}

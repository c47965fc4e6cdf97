/*
 * Hands the keep-on-top choice to the platform; a null window is ignored.
 */
#include "modWpos.h"

#include <plat/ui/window.h>

#include <QWidget>

void KeepOnTop(QWidget* window, bool onTop) {
    if (!window) return;
    plat::ui::keepOnTop(window, onTop);
}

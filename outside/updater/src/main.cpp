#include "swapnel.h"

#include <plat/ui/display.h>

#include <QApplication>

int main(int argc, char** argv) {
    // It exists to tell the user something: without a display it says why and ends.
    if (!plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::End)) return 1;
    QApplication app(argc, argv);
    return swapnel::run(QApplication::arguments().mid(1));
}

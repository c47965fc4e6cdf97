#pragma once
// The display of the benchmarks with windows: Qt's offscreen platform unless QT_QPA_PLATFORM names
// another. A run pointed at a display that does not answer says so and ends (false): it measures
// nothing else instead.
#include <plat/ui/display.h>

#include <QtGlobal>

inline bool prepareBenchDisplay(int& argc, char**& argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::End);
}

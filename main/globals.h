#pragma once
// The program-wide values: one set for the process, set at start-up (and, hosted, by the
// automation class) and read by every part of the main program.
#include <QString>
#include <cstdint>

// The program's name; the section of the settings file that holds the main settings and the
// first part of the favourites section.
inline QString gAppName;
// The data folder, without a trailing "/".
inline QString gDataFolder;
// Full path of the settings file.
inline QString gIniPath;
// True when a host drives the window through the automation class.
inline bool gHosted = false;
// True when the three toolbars are drawn flat.
inline bool gFlatBar = false;
// 1: show the splash screen while the main window loads.
inline int16_t gSplashOn = 0;
// The filter of the font enumeration: all fonts (true) or symbol fonts (false). Set by the font-set
// commands just before they refill the font list.
inline bool gAllFonts = false;

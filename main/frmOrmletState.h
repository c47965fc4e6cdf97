#pragma once
// The main window's own state, shared by its routines: what the grid shows, what is selected
// and hovered, and the objects the window holds. Every member starts at zero, empty or none.
#include "OrmletsLink.h"

#include <charnames/cFC.h>
#include <plat/base/dispatch.h>
#include <plat/base/text.h>

#include <QString>
#include <cstdint>
#include <memory>

struct frmOrmletState {
    // 1: 7 rows of 32 columns; 0: 14 rows of 16 columns.
    uint8_t mSevenRows = 0;
    // Non-zero: a code shows as that Unicode code point; zero: as its code-page character.
    uint8_t mUnicode = 0;
    // Grid drawing and the selection display are allowed (false while the window loads).
    bool mDrawReady = false;
    // The character last hovered or selected.
    QString mShownChar;
    // The character drawn in the preview box (also kept as the preview box's tag).
    QString mPreviewChar;
    // The selected character and its keystroke text.
    QString mSelChar;
    QString mSelKeystroke;
    // The code (32 to 255) of the hovered cell.
    int32_t mHoverCode = 0;
    // The grid column and row of the cell to select next.
    float mBlockLeft = 0;
    float mBlockTop = 0;
    // The window state (normal 0, minimised 1, maximised 2) seen last.
    int32_t mLastWindowState = 0;
    // Keep-on-top is on.
    bool mKeepOnTop = false;
    // A drag is over the grid or the holding box, or the drop had no effect.
    uint8_t mDropInside = 0;
    // The glyph drag cursor is built for the current drag.
    uint8_t mDragCursorBuilt = 0;
    // The character-name lookup.
    std::unique_ptr<cFC> mCharNames;
    // The splash screen while loading, and the company object while it is asked for updates.
    plat::ObjectRef mSplash;
    plat::ObjectRef oCompany;
    // The automation object that hosts the window; none when standalone.
    std::weak_ptr<OrmletsLink> mc_State;
};

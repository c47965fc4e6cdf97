#pragma once
// What the toolbar and menu commands need of the main window: its state, its controls and the
// routines they call. The main window implements it; tests put a recording fake in its place.
// None of these routines throws: each does as much of its work as it can.
#include "modMStart.h"

#include <plat/ui/window.h>

#include <QString>
#include <cstdint>

namespace commands {

enum class FontAttribute { Bold, Italic, Underline, Strikethrough };

// Controls that the buttons-with-text layout reads or places.
enum class Control {
    HoldingBox, // txtHpen, on toolbar 0
    FontList0,  // cboOrmFonts(0): the font set's list, on toolbar 1
    FontList1,  // cboOrmFonts(1): the favourites, at the same place
    SizeList,   // cboSz, on toolbar 1
    Grid,       // picMap
    Preview,    // picPV
    RichText,   // rtbOrm
    Toolbar1,   // tbOrmlets(1)
    StatusBar,  // stbOrms
};

class CommandWindow {
public:
    virtual ~CommandWindow() = default;

    // ---- Window state ----
    virtual bool drawReady() const = 0;        // mDrawReady: false while loading
    virtual void setSevenRows(uint8_t on) = 0; // mSevenRows: 1 for 7 rows, 0 for 14
    virtual void setUnicode(uint8_t on) = 0;   // mUnicode
    virtual void setKeepOnTop(bool on) = 0;    // mKeepOnTop
    virtual float blockLeft() const = 0;       // mBlockLeft, mBlockTop: the cell to select next
    virtual float blockTop() const = 0;
    virtual void setBlockLeft(float column) = 0;
    virtual void setBlockTop(float row) = 0;

    // ---- Grid ----
    // The selection frame's place in grid units (column, row).
    virtual double selectionLeft() const = 0;
    virtual double selectionTop() const = 0;
    // The grid's coordinates for the row mode in force: (0, 0)-(32.05, 7) or (0, 0)-(16.025, 14).
    virtual void SetGridScale() = 0;
    virtual void DrawCharGrid() = 0;
    virtual void ShowSelectedChar() = 0;
    virtual void picMap_MouseDown(int button, int shift, double x, double y) = 0;
    // Centres the window on the screen without changing its size.
    virtual void centreOnScreen() = 0;

    // ---- Font attributes ----
    virtual bool previewAttribute(FontAttribute a) const = 0; // picPV
    virtual void setPreviewAttribute(FontAttribute a, bool on) = 0;
    virtual void setGridAttribute(FontAttribute a, bool on) = 0; // picMap
    // The first character of the hidden rich-text box (selected first: start 0, length 1).
    virtual void setRichTextAttribute(FontAttribute a, bool on) = 0;
    virtual void setHoverLabelAttribute(FontAttribute a, bool on) = 0; // lblSP

    // ---- Font lists: 0 the font set's list, 1 the favourites ----
    // Refills list 0 (emptied first) with the fonts the filter gAllFonts admits.
    virtual void FillFontList() = 0;
    // True shows and enables list 0 and hides and disables list 1; false the reverse.
    virtual void ShowFontSetCombo(bool show) = 0;
    virtual bool fontListEnabled(int list) const = 0;
    virtual int fontListIndex(int list) const = 0;    // -1: nothing selected
    virtual QString fontListText(int list) const = 0; // the selected entry's text
    // The first entry equal to `name` without regard to case, searching from the top; -1: none.
    virtual int findFont(int list, const QString& name) const = 0;
    // Selects an entry without applying it (the caller runs cboOrmFonts_Click).
    virtual void selectFont(int list, int index) = 0;
    // Applies the selected font of a list (the list's click handler).
    virtual void cboOrmFonts_Click(int16_t list) = 0;
    // The favourites commands and the splash toggle of the Options menu: 0 add, 1 remove, 3 splash.
    virtual void mnuCBOt_Click(int16_t index) = 0;
    virtual void RotateFonts() = 0;
    virtual void StepFontSize(bool larger) = 0;
    virtual void ChangePreviewColor() = 0;

    // ---- Handing characters on ----
    virtual void CopyHoldings() = 0;
    virtual void CopyCharacter() = 0;
    virtual void InsertCharacter() = 0;
    virtual void AddCharToHostMenu() = 0;
    // The holding box gets back the window's background and text colours.
    virtual void restoreHoldingBoxColors() = 0;

    // ---- Window ----
    // Keep-on-top as mKeepOnTop says, then pending events run.
    virtual void GetItToTheFront() = 0;
    virtual QString gridFontName() const = 0;
    virtual void PrintChrMap(const QString& fontName) = 0;
    virtual void ShowPrinterSetup() = 0;
    // Closes the window as every close does (settings written, host told). The window goes away
    // only after the handler that asked for it has returned.
    virtual void Unload() = 0;
    // Unload has run: the window is closing and no command may touch it again.
    virtual bool unloading() const = 0;
    virtual void focusGrid() = 0; // picMap takes the focus

    // ---- Help ----
    virtual StartMode startMode() const = 0;
    // The update checker's dialog; the window unloads when the dialog started the self-installing
    // update.
    virtual void CheckForUpdates() = 0;
    // The About box, filled from the company information; `onLoad` goes to the box unchanged.
    virtual void ShowAboutBox(bool onLoad) = 0;

    // ---- Layout, in twips of the window's client area ----
    // The toolbars changed size (captions): the bars aligned to the window's edges are placed
    // again.
    virtual void alignBars() = 0;
    virtual plat::ui::TwipsRect controlRect(Control c) const = 0;
    virtual void setControlRect(Control c, const plat::ui::TwipsRect& r) = 0;
    // The text size of a list (FontList0, FontList1, SizeList) in points.
    virtual void setListFontSize(Control c, double points) = 0;
    virtual double clientWidth() const = 0;
    virtual double clientHeight() const = 0;
};

} // namespace commands

#pragma once
// The main window: the character map. A grid of the characters 32 to 255 of one font, a preview
// box beside it, toolbars above and a status bar below.
//
// The class is split by topic into several source files:
//   frmOrmlet.cpp            controls, their design places and properties, menus, toolbars, wiring
//   frmOrmlet_load.cpp       the load handler: controls completed, every saved setting restored
//   frmOrmlet_unload.cpp     the closing handlers: every setting saved, what the window holds released
//   frmOrmlet_grid.cpp       DrawCharGrid, CodeToChar, RescaleOnWindowState, the resize handler
//   frmOrmlet_select.cpp     selection, hover, preview, status texts and the grid's input handlers
//   frmOrmlet_magnifier.cpp  the magnifier
//   frmOrmlet_fonts.cpp      font lists in view, applying a font or size, rotation, size steps, colour
//   frmOrmlet_favorites.cpp  favourite fonts and the splash toggle
//   frmOrmlet_commands.cpp   the toolbar commands and menus reach the window through here
//   frmOrmlet_placement.cpp  the initialise and activate handlers, bringing the window forward
//   frmOrmlet_copy.cpp       copy, insert, the holding box and the window's keys
//   frmOrmlet_drag.cpp       dragging the selected character out with its glyph cursor
//   frmOrmlet_print.cpp      printing a character map
//   frmOrmlet_about.cpp      the update check, the About box and the company object's notices
// Further topics (closing) go in files of their own beside these, declaring their members in
// the marked sections below.
#include "frmOrmletState.h"

#include <Pellora/clsAbout.h>

#include <plat/ui/dragdrop.h>
#include <plat/ui/imagelist.h>
#include <plat/ui/richtext.h>
#include <plat/ui/window.h>

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QMenu;
class frmOrmletCommandWindow;

namespace commands {
class OrmletCommands;
}

namespace Tinctor {
class BrowseForColor;
}

namespace plat::ui {
class ComboBox;
class Label;
class MenuArray;
class PictureBox;
class Shape;
class StatusBar;
class TextBox;
class Toolbar;
} // namespace plat::ui

class frmOrmlet : public QMainWindow, public frmOrmletState {
    Q_OBJECT
public:
    // Creates the window and its controls and runs the load handler.
    explicit frmOrmlet(QWidget* parent = nullptr);
    // Creates the window and its controls only; Load runs the load handler. A host's object
    // links itself to the window in between, so that host calls served while loading lets
    // events run find the window.
    struct LoadLater {};
    explicit frmOrmlet(LoadLater, QWidget* parent = nullptr);
    // Runs the load handler once. A close asked for while it runs takes effect when it ends.
    void Load();
    ~frmOrmlet() override;

    // The program's shared instance, created on first use; it is released when it is destroyed,
    // so that a later use creates a new one.
    static frmOrmlet& shared();
    static frmOrmlet* sharedIfAny();

    // ---- Controls (names as designed) ----
    std::array<plat::ui::Toolbar*, 3> tbOrmlets{};
    plat::ui::ComboBox* cboSz = nullptr;
    std::array<plat::ui::ComboBox*, 2> cboOrmFonts{};
    plat::ui::TextBox* txtHpen = nullptr;
    plat::ui::PictureBox* picMap = nullptr; // the grid
    plat::ui::Shape* shp1 = nullptr;        // selection frame, in picMap
    plat::ui::Shape* shp2 = nullptr;        // hover frame, in picMap
    plat::ui::PictureBox* picPV = nullptr;  // the preview
    plat::ui::Label* lblSP = nullptr;       // hover label, in picPV
    plat::ui::PictureBox* picLrg = nullptr; // the magnifier
    plat::ui::PictureBox* picAnd = nullptr; // drag-cursor masks (hidden)
    plat::ui::PictureBox* picXor = nullptr;
    plat::ui::StatusBar* stbOrms = nullptr;
    plat::ui::RichTextChar rtbOrm; // the hidden rich-text box: the selected character
    plat::ui::ImageList imlstOrm;  // toolbar images by button key
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuOption = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuAbout = nullptr;
    plat::ui::MenuArray* mnuFiles = nullptr;
    plat::ui::MenuArray* mnuEdits = nullptr;
    plat::ui::MenuArray* mnuOptions = nullptr;
    plat::ui::MenuArray* mnuCBOt = nullptr;
    plat::ui::MenuArray* mnuViews = nullptr;
    plat::ui::MenuArray* mnuAbouts = nullptr;
    std::shared_ptr<Tinctor::BrowseForColor> BrowseForColor1; // the colour picker, hidden

    // The area the controls are placed in (below the menu bar): the window's client area.
    QWidget* client() const { return client_; }
    // Whether toolbar 0's button of this key is pressed.
    bool isPressed(int toolbar, const QString& key) const;

    // ---- Grid (frmOrmlet_grid.cpp) ----
    void DrawCharGrid();
    QString CodeToChar(int16_t code);
    void RescaleOnWindowState();
    void Form_Resize();
    // The grid's coordinates for the row mode in force.
    void SetGridScale();

    // ---- Selection, hover, preview, status texts (frmOrmlet_select.cpp) ----
    void ShowSelectedChar();
    void ShowHoverChar();
    void ShowCharName(const QString& text, int16_t panel);
    void MoveSelectionByKey(int16_t keyCode);
    void picMap_MouseDown(int button, int shift, double x, double y);
    void picMap_MouseMove(int button, int shift, double x, double y);
    void picMap_MouseUp(int button, int shift, double x, double y);
    void picMap_KeyDown(int keyCode, int shift);
    void picMap_GotFocus();
    void picMap_LostFocus();
    void picPV_GotFocus();
    void picPV_MouseMove(int button, int shift, double x, double y);
    void lblSP_Change();
    void Form_LostFocus();
    void Form_MouseMove(int button, int shift, double x, double y);
    void stbOrms_MouseMove(int button, int shift, double x, double y);
    void tbOrmlets_MouseMove(int index, int button, int shift, double x, double y);

    // ---- Magnifier (frmOrmlet_magnifier.cpp) ----
    void picLrg_MouseUp(int button, int shift, double x, double y);

    // ---- Loading (frmOrmlet_load.cpp) ----
    void Form_Load();
    // The program's version as one number: major, then minor and revision four digits each.
    static int32_t PackedProgramVersion();
    // The window's place and size in twips as loading restores and closing saves them.
    plat::ui::TwipsRect WindowRectTwips() const;

    // ---- Update check and About box (frmOrmlet_about.cpp) ----
    static constexpr const char* kAboutProgId = Pellora::kAboutProgId;
    // The update checker's modal dialog; the window unloads when the dialog started the
    // self-installing update.
    void CheckForUpdates();
    // The About box, modal, filled from the company information; `onLoad` goes to the box.
    void ShowAboutBox(bool onLoad);

    // ---- Closing (frmOrmlet_unload.cpp) ----
    // A close has been asked for: the window unloads (or will once loading ends), and the
    // command that asked must not go on with it.
    bool closing() const { return unloaded_ || closeAfterLoad_; }
    // Writes every window and option setting; never cancels.
    void Form_QueryUnload();
    // Writes the splash flag and the favourites and releases what the window holds.
    void Form_Unload();

    // ---- Font sets, sizes and preview colour (frmOrmlet_fonts.cpp) ----
    void ShowFontSetCombo(bool showSet);
    void cboOrmFonts_Click(int index);
    void cboSz_Click();
    void RotateFonts();
    void ChangePreviewColor();
    void StepFontSize(bool up);

    // ---- Favourite fonts and the splash toggle (frmOrmlet_favorites.cpp) ----
    void LoadSaveFavoriteFonts(uint8_t mode);
    void mnuCBOt_Click(int index);

    // ---- Toolbar commands and menus (frmOrmlet_commands.cpp) ----
    // The dispatcher and the menu handlers: mCommands->tbOrmlets_ButtonClick(index, button) and
    // the like.
    commands::OrmletCommands* commands() const { return mCommands.get(); }

    // ---- Placement (frmOrmlet_placement.cpp) ----
    // Puts the window above the others (topmost while keep-on-top is on) and lets pending window
    // events run.
    void GetItToTheFront();
    // Runs when a window object is created, before it loads.
    void Form_Initialize();
    // Runs each time the window becomes the active window.
    void Form_Activate();

    // ---- Copy, insert, the holding box and the keys (frmOrmlet_copy.cpp) ----
    void CopyCharacter();
    void CopyHoldings();
    void InsertCharacter();
    void AddCharToHostMenu();
    // The window sees every key before the control that has the focus.
    void Form_KeyDown(int keyCode, int shift);
    void Form_KeyUp(int keyCode, int shift);
    void picMap_DblClick();
    void txtHpen_OLEDragOver(plat::ui::DragData& data, int& effect, int button, int shift, QPointF pos,
                             plat::ui::DragState state);
    void txtHpen_OLEDragDrop(plat::ui::DragData& data, int& effect, int button, int shift, QPointF pos);
    void txtHpen_OLEStartDrag(plat::ui::DragData& data, int& allowedEffects);
    void txtHpen_OLEGiveFeedback(int effect, bool& defaultCursors);
    void txtHpen_OLESetData();
    void txtHpen_OLECompleteDrag(int effect);
    plat::ui::DragSource* txtHpenDrag = nullptr; // the holding box's selected text dragged out

    // ---- Dragging the selected character (frmOrmlet_drag.cpp) ----
    // Drags the character of the hidden rich-text box out, as the grid's mouse-move handler does
    // when the left button is held.
    void DragSelectedChar();
    // The glyph cursor of the shown character, for this drag's copy feedback.
    void BuildDragCursor();
    void rtbOrm_OLEStartDrag(plat::ui::DragData& data, int& allowedEffects);
    void rtbOrm_OLEGiveFeedback(int effect, bool& defaultCursors);
    void rtbOrm_OLECompleteDrag(int effect);
    void picMap_OLEDragOver(plat::ui::DragData& data, int& effect, int button, int shift, QPointF pos,
                            plat::ui::DragState state);
    void picMap_OLEDragDrop(plat::ui::DragData& data, int& effect, int button, int shift, QPointF pos);
    void cboOrmFonts_OLEDragOver(int index, int& effect);
    void cboSz_OLEDragOver(int& effect);
    plat::ui::DragSource* rtbOrmDrag = nullptr; // the selected character dragged out

    // ---- Printing (frmOrmlet_print.cpp) ----
    // Prints the character map of the font (File > Print passes the grid's font; empty: the
    // printer's font) on the program's current printer. Failures are asked about in boxes owned
    // by the window, never reported to the caller.
    void PrintChrMap(const QString& fontName);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class frmOrmletCommandWindow;
    void CreateControls();
    void CreateToolbars();
    void CreateMenus();
    void CreateStatusBar();
    void ConnectHandlers();
    void CreateColorPicker();
    void ConnectFontHandlers();
    void ConnectCommands();
    void ConnectCopyHandlers();
    // Whether the release of Ctrl with this key runs its command: not when the menu's shortcut
    // ran it as the key went down.
    bool KeyUpRuns(int qtKey);
    void ConnectDragHandlers();
    // Places the controls aligned to the client area's top and bottom (toolbars, status bar),
    // and keeps the window large enough for them.
    void AlignBars();
    // AlignBars, then the controls that lie on the toolbars follow their buttons.
    void LayOutBars();
    // The pointer left the grid: hover frame and label hidden, hover texts cleared.
    void LeaveGrid();
    void ShowLoadingSplash();
    void ApplyFontSet(int16_t set);
    int FindSavedFont();
    void RestoreWindowRect();
    void AskForNewerVersion();
    // Whether the grid font is a symbol font (looked up once per font name).
    bool GridIsSymbolFont();

    void MagnifierOpen();
    void MagnifierFollow();
    void MagnifierPark();
    void MagnifierFont();
    void DrawMagnified(int code, bool withFrame);

    QWidget* client_ = nullptr;
    bool loaded_ = false;
    bool loading_ = false;
    bool closeAfterLoad_ = false;
    // The commands go before the window they act on.
    std::unique_ptr<frmOrmletCommandWindow> mCommandWindow;
    std::unique_ptr<commands::OrmletCommands> mCommands;
    bool unloaded_ = false;
    QString symbolCheckedFor_;
    bool gridIsSymbol_ = false;

    static QPointer<frmOrmlet> s_shared;
};

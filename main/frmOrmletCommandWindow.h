/*
 * Adapts the main window to the commands' CommandWindow interface: every override forwards to the
 * one frmOrmlet it was built for. Some calls read or write the window's state fields; others call
 * its routines, or set font attributes and twips rectangles on controls chosen by a Control or
 * list number. The commands reach the window only through this object, so a new command need goes
 * here as an override and a forward.
 */
#pragma once
// The window as the toolbar commands and menus see it: CommandWindow over the window's controls
// and routines.
#include "frmOrmlet.h"
#include "modMStart.h"
#include "modPrints.h"
#include "sprFnts.h"

#include <commands/commandwindow.h>

#include <plat/ui/colors.h>
#include <plat/ui/combobox.h>
#include <plat/ui/label.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/statusbar.h>
#include <plat/ui/textbox.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>

// AlignBars is private in frmOrmlet and is reachable only through the friend declaration there.
class frmOrmletCommandWindow : public commands::CommandWindow {
    using Control = commands::Control;
    using FontAttribute = commands::FontAttribute;
    using TwipsRect = plat::ui::TwipsRect;

public:
    // Holds a reference, so the window must outlive this object; frmOrmlet owns it through
    // mCommandWindow.
    explicit frmOrmletCommandWindow(frmOrmlet& w) : w_(w) {}

    // These getters and setters read or write the state fields directly and redraw nothing
    // themselves.
    bool drawReady() const override { return w_.mDrawReady; }
    void setSevenRows(uint8_t on) override { w_.mSevenRows = on; }
    void setUnicode(uint8_t on) override { w_.mUnicode = on; }
    void setKeepOnTop(bool on) override { w_.mKeepOnTop = on; }
    float blockLeft() const override { return w_.mBlockLeft; }
    float blockTop() const override { return w_.mBlockTop; }
    void setBlockLeft(float column) override { w_.mBlockLeft = column; }
    void setBlockTop(float row) override { w_.mBlockTop = row; }

    // The selection's place is read from the selection frame shp1 inside the grid, so it is
    // wherever the frame was last moved to.
    double selectionLeft() const override { return w_.shp1->bounds().left(); }
    double selectionTop() const override { return w_.shp1->bounds().top(); }
    void SetGridScale() override { w_.SetGridScale(); }
    void DrawCharGrid() override { w_.DrawCharGrid(); }
    void ShowSelectedChar() override { w_.ShowSelectedChar(); }
    // Lets a command replay a click on the grid through the same handler the mouse uses.
    void picMap_MouseDown(int button, int shift, double x, double y) override {
        w_.picMap_MouseDown(button, shift, x, y);
    }
    void centreOnScreen() override { plat::ui::centreOnScreen(&w_); }

    bool previewAttribute(FontAttribute a) const override {
        const plat::ui::PictureBox* p = w_.picPV;
        switch (a) {
        case FontAttribute::Bold: return p->fontBold();
        case FontAttribute::Italic: return p->fontItalic();
        case FontAttribute::Underline: return p->fontUnderline();
        case FontAttribute::Strikethrough: return p->fontStrikethru();
        }
        // Reached only for a value outside the four attributes.
        return false;
    }
    // The preview and the grid share setSurface; the rich-text box and the hover label have
    // setters of their own below.
    void setPreviewAttribute(FontAttribute a, bool on) override { setSurface(*w_.picPV, a, on); }
    void setGridAttribute(FontAttribute a, bool on) override { setSurface(*w_.picMap, a, on); }
    void setRichTextAttribute(FontAttribute a, bool on) override {
        plat::ui::RichTextChar& r = w_.rtbOrm;
        switch (a) {
        case FontAttribute::Bold: r.setBold(on); break;
        case FontAttribute::Italic: r.setItalic(on); break;
        case FontAttribute::Underline: r.setUnderline(on); break;
        case FontAttribute::Strikethrough: r.setStrikethrough(on); break;
        }
    }
    void setHoverLabelAttribute(FontAttribute a, bool on) override {
        // font() is a copy to edit, and the change takes effect only when setFont applies it.
        QFont f = w_.lblSP->font();
        switch (a) {
        case FontAttribute::Bold: f.setBold(on); break;
        case FontAttribute::Italic: f.setItalic(on); break;
        case FontAttribute::Underline: f.setUnderline(on); break;
        case FontAttribute::Strikethrough: f.setStrikeOut(on); break;
        }
        w_.lblSP->setFont(f);
    }

    // Only the first font list, cboOrmFonts[0], is refilled.
    void FillFontList() override { sprFnts::FillFontList(w_.cboOrmFonts[0], sprFnts::kComboBox, 0); }
    void ShowFontSetCombo(bool show) override { w_.ShowFontSetCombo(show); }
    void cboOrmFonts_Click(int16_t list) override { w_.cboOrmFonts_Click(list); }
    void RotateFonts() override { w_.RotateFonts(); }
    void StepFontSize(bool larger) override { w_.StepFontSize(larger); }
    void ChangePreviewColor() override { w_.ChangePreviewColor(); }
    bool fontListEnabled(int list) const override { return combo(list)->isEnabled(); }
    int fontListIndex(int list) const override { return combo(list)->listIndex(); }
    QString fontListText(int list) const override { return combo(list)->currentText(); }
    int findFont(int list, const QString& name) const override { return combo(list)->findExact(name); }
    void selectFont(int list, int index) override { combo(list)->setCurrentIndex(index); }
    void mnuCBOt_Click(int16_t index) override { w_.mnuCBOt_Click(index); }

    void CopyHoldings() override { w_.CopyHoldings(); }
    void CopyCharacter() override { w_.CopyCharacter(); }
    void InsertCharacter() override { w_.InsertCharacter(); }
    void AddCharToHostMenu() override { w_.AddCharToHostMenu(); }
    QString gridFontName() const override { return w_.picMap->fontName(); }
    void PrintChrMap(const QString& fontName) override { w_.PrintChrMap(fontName); }
    void ShowPrinterSetup() override { ::ShowPrinterSetup(); }

    // Back to the system Window and WindowText colours, the pair that frmOrmlet.cpp also gives the
    // preview and the grid.
    void restoreHoldingBoxColors() override {
        plat::ui::setBackColor(w_.txtHpen, plat::ui::syscolor::ole(plat::ui::syscolor::Window));
        plat::ui::setForeColor(w_.txtHpen, plat::ui::syscolor::ole(plat::ui::syscolor::WindowText));
    }
    void GetItToTheFront() override { w_.GetItToTheFront(); }
    // After close, closing() reports true, so a command that checks unloading() stops instead of
    // going on.
    void Unload() override { w_.close(); }
    bool unloading() const override { return w_.closing(); }
    void focusGrid() override { w_.picMap->setFocus(); }
    StartMode startMode() const override { return CurrentStartMode(); }
    void CheckForUpdates() override { w_.CheckForUpdates(); }
    void ShowAboutBox(bool onLoad) override { w_.ShowAboutBox(onLoad); }

    // Only the bars are aligned; the controls on the toolbars are not placed again, as LayOutBars
    // would do.
    void alignBars() override { w_.AlignBars(); }
    TwipsRect controlRect(Control c) const override {
        const QWidget* widget = widgetOf(c);
        // A control without a widget (the rich-text box) yields an empty rectangle, and
        // setControlRect ignores it.
        return widget ? plat::ui::twipsRect(widget) : TwipsRect{};
    }
    void setControlRect(Control c, const TwipsRect& r) override {
        if (QWidget* widget = widgetOf(c)) plat::ui::setTwipsRect(widget, r);
    }
    void setListFontSize(Control c, double points) override {
        // qobject_cast yields null for any control that is not a combo box, so the call does
        // nothing for it.
        if (auto* list = qobject_cast<plat::ui::ComboBox*>(widgetOf(c))) list->setFontSize(points);
    }
    // Measured on the client area below the menu bar, not on the whole window.
    double clientWidth() const override { return plat::ui::clientWidth(w_.client()); }
    double clientHeight() const override { return plat::ui::clientHeight(w_.client()); }

private:
    static void setSurface(plat::ui::Surface& s, FontAttribute a, bool on) {
        switch (a) {
        case FontAttribute::Bold: s.setFontBold(on); break;
        case FontAttribute::Italic: s.setFontItalic(on); break;
        case FontAttribute::Underline: s.setFontUnderline(on); break;
        case FontAttribute::Strikethrough: s.setFontStrikethru(on); break;
        }
    }
    // Any list number other than 1 selects list 0; for example, -1 or 2 both reach cboOrmFonts[0].
    plat::ui::ComboBox* combo(int list) const { return w_.cboOrmFonts[size_t(list == 1 ? 1 : 0)]; }
    QWidget* widgetOf(Control c) const {
        switch (c) {
        case Control::HoldingBox: return w_.txtHpen;
        case Control::FontList0: return w_.cboOrmFonts[0];
        case Control::FontList1: return w_.cboOrmFonts[1];
        case Control::SizeList: return w_.cboSz;
        case Control::Grid: return w_.picMap;
        case Control::Preview: return w_.picPV;
        case Control::Toolbar1: return w_.tbOrmlets[1];
        case Control::StatusBar: return w_.stbOrms;
        // Callers must handle null here, as controlRect and setControlRect do.
        case Control::RichText: return nullptr; // holds the character only; it is never shown
        }
        return nullptr;
    }

    frmOrmlet& w_;
};

/*
 * Every override either returns one of the public fields or updates a field and appends one
 * formatted line to calls. Tests compare calls as whole lists, so the text and order of each line
 * matter. A few routines have side effects the commands rely on. picMap_MouseDown moves the
 * selection, FillFontList refills list 0 from gAllFonts and clears its selection, ShowFontSetCombo
 * enables one list and disables the other, and Unload sets the flag that unloading() reports.
 * Tests set the public fields directly to arrange a case before running a command.
 */
#pragma once
// A recording stand-in for the main window: it keeps the state the commands read and set and
// writes down, in order, every routine they run.
#include <commands/commandwindow.h>

#include "globals.h"

#include <plat/ui/pointer.h>

#include <QMap>
#include <QStringList>
#include <array>

class FakeCommandWindow : public commands::CommandWindow {
public:
    // Each routine run appends one line here, in the order the routines ran.
    QStringList calls;

    // Reported by drawReady(). False stands for the window still loading.
    bool ready = true;
    // Starts in 7-row mode with Unicode off.
    uint8_t sevenRows = 1, unicode = 0;
    bool keepOnTop = false;
    float blockX = 0, blockY = 0;
    double selX = 0, selY = 0;
    std::array<bool, 4> preview{};   // bold, italic, underline, strikethrough of picPV
    bool previewRefusesBold = false; // a font without a bold face
    struct List {
        QStringList entries;
        int index = -1;
        bool enabled = true;
    };
    // Index 0 is the font list and index 1 the favourites list, with no selection at first.
    std::array<List, 2> lists;
    QStringList allFonts{"Arial", "Courier New", "Verdana"};
    QStringList symbolFonts{"Symbol", "Wingdings"};
    QString gridFont = QStringLiteral("Verdana");
    // Records the screen pointer as it was when PrintChrMap ran.
    plat::ui::ScreenPointer pointerWhilePrinting = plat::ui::ScreenPointer::Default;
    QMap<commands::Control, plat::ui::TwipsRect> rects;
    double clientW = 9705, clientH = 4215;
    bool unloaded = false;
    StartMode mode = StartMode::Standalone;
    bool updateUnloads = false; // the update check started the self-installing update

    // Indexed by the enum's integer value, so the names must follow Bold, Italic, Underline,
    // Strikethrough as 0 to 3.
    static QString name(commands::FontAttribute a) {
        static const char* names[] = {"Bold", "Italic", "Underline", "Strikethrough"};
        return QString::fromLatin1(names[int(a)]);
    }
    static QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
    // QString::number gives the shortest form: 5 gives "5", 3.5 gives "3.5", 70000 gives "70000".
    static QString num(double v) { return QString::number(v); }

    bool drawReady() const override { return ready; }
    void setSevenRows(uint8_t on) override {
        sevenRows = on;
        calls << QStringLiteral("setSevenRows(%1)").arg(on);
    }
    void setUnicode(uint8_t on) override {
        unicode = on;
        calls << QStringLiteral("setUnicode(%1)").arg(on);
    }
    void setKeepOnTop(bool on) override {
        keepOnTop = on;
        calls << QStringLiteral("setKeepOnTop(%1)").arg(flag(on));
    }
    float blockLeft() const override { return blockX; }
    float blockTop() const override { return blockY; }
    void setBlockLeft(float v) override {
        blockX = v;
        calls << QStringLiteral("setBlockLeft(%1)").arg(num(v));
    }
    void setBlockTop(float v) override {
        blockY = v;
        calls << QStringLiteral("setBlockTop(%1)").arg(num(v));
    }

    double selectionLeft() const override { return selX; }
    double selectionTop() const override { return selY; }
    void SetGridScale() override { calls << QStringLiteral("SetGridScale"); }
    void DrawCharGrid() override { calls << QStringLiteral("DrawCharGrid"); }
    void ShowSelectedChar() override { calls << QStringLiteral("ShowSelectedChar"); }
    // The call is always logged. Only button 1 moves the selection, and fractions are cut off, so
    // x 5.7 selects column 5.
    void picMap_MouseDown(int button, int shift, double x, double y) override {
        calls << QStringLiteral("picMap_MouseDown(%1,%2,%3,%4)").arg(button).arg(shift).arg(num(x), num(y));
        if (button == 1) {
            selX = int(x);
            selY = int(y);
        }
    }
    void centreOnScreen() override { calls << QStringLiteral("centreOnScreen"); }

    bool previewAttribute(commands::FontAttribute a) const override { return preview[size_t(a)]; }
    void setPreviewAttribute(commands::FontAttribute a, bool on) override {
        // When bold is refused, the stored flag keeps its old value but the call is still logged.
        // previewAttribute then reports what the preview actually holds.
        if (!(a == commands::FontAttribute::Bold && previewRefusesBold)) preview[size_t(a)] = on;
        calls << QStringLiteral("setPreviewAttribute(%1,%2)").arg(name(a), flag(on));
    }
    void setGridAttribute(commands::FontAttribute a, bool on) override {
        calls << QStringLiteral("setGridAttribute(%1,%2)").arg(name(a), flag(on));
    }
    void setRichTextAttribute(commands::FontAttribute a, bool on) override {
        calls << QStringLiteral("setRichTextAttribute(%1,%2)").arg(name(a), flag(on));
    }
    void setHoverLabelAttribute(commands::FontAttribute a, bool on) override {
        calls << QStringLiteral("setHoverLabelAttribute(%1,%2)").arg(name(a), flag(on));
    }

    // List 1 is left as it was.
    void FillFontList() override {
        lists[0].entries = gAllFonts ? allFonts : symbolFonts;
        lists[0].index = -1;
        calls << QStringLiteral("FillFontList(%1)").arg(gAllFonts ? "all" : "symbol");
    }
    // Exactly one of the two lists is enabled after this call.
    void ShowFontSetCombo(bool show) override {
        lists[0].enabled = show;
        lists[1].enabled = !show;
        calls << QStringLiteral("ShowFontSetCombo(%1)").arg(flag(show));
    }
    bool fontListEnabled(int list) const override { return lists[size_t(list)].enabled; }
    int fontListIndex(int list) const override { return lists[size_t(list)].index; }
    QString fontListText(int list) const override {
        const List& l = lists[size_t(list)];
        // A -1 or out-of-range index gives an empty string.
        return l.index >= 0 && l.index < l.entries.size() ? l.entries[l.index] : QString();
    }
    // Returns the first entry equal to the name ignoring case, or -1 if there is none.
    int findFont(int list, const QString& name) const override {
        const QStringList& e = lists[size_t(list)].entries;
        for (int i = 0; i < e.size(); ++i)
            if (e[i].compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    void selectFont(int list, int index) override {
        lists[size_t(list)].index = index;
        calls << QStringLiteral("selectFont(%1,%2)").arg(list).arg(index);
    }
    void cboOrmFonts_Click(int16_t list) override { calls << QStringLiteral("cboOrmFonts_Click(%1)").arg(list); }
    void mnuCBOt_Click(int16_t index) override { calls << QStringLiteral("mnuCBOt_Click(%1)").arg(index); }
    void RotateFonts() override { calls << QStringLiteral("RotateFonts"); }
    void StepFontSize(bool larger) override { calls << QStringLiteral("StepFontSize(%1)").arg(flag(larger)); }
    void ChangePreviewColor() override { calls << QStringLiteral("ChangePreviewColor"); }

    void CopyHoldings() override { calls << QStringLiteral("CopyHoldings"); }
    void CopyCharacter() override { calls << QStringLiteral("CopyCharacter"); }
    void InsertCharacter() override { calls << QStringLiteral("InsertCharacter"); }
    void AddCharToHostMenu() override { calls << QStringLiteral("AddCharToHostMenu"); }
    void restoreHoldingBoxColors() override { calls << QStringLiteral("restoreHoldingBoxColors"); }

    void GetItToTheFront() override { calls << QStringLiteral("GetItToTheFront"); }
    QString gridFontName() const override { return gridFont; }
    // Captures the pointer at print time so a test can check it was changed around printing.
    void PrintChrMap(const QString& font) override {
        pointerWhilePrinting = plat::ui::screenPointer();
        calls << QStringLiteral("PrintChrMap(%1)").arg(font);
    }
    void ShowPrinterSetup() override { calls << QStringLiteral("ShowPrinterSetup"); }
    void Unload() override {
        calls << QStringLiteral("Unload");
        unloaded = true;
    }
    bool unloading() const override { return unloaded; }
    void focusGrid() override { calls << QStringLiteral("focusGrid"); }
    StartMode startMode() const override { return mode; }
    // With updateUnloads set, calls shows "CheckForUpdates" followed by "Unload".
    void CheckForUpdates() override {
        calls << QStringLiteral("CheckForUpdates");
        if (updateUnloads) Unload();
    }
    void ShowAboutBox(bool onLoad) override {
        calls << QStringLiteral("ShowAboutBox(%1)").arg(onLoad ? "true" : "false");
    }

    // A control never given a rectangle returns a default-constructed TwipsRect.
    plat::ui::TwipsRect controlRect(commands::Control c) const override { return rects.value(c); }
    void setControlRect(commands::Control c, const plat::ui::TwipsRect& r) override { rects[c] = r; }
    void setListFontSize(commands::Control c, double points) override {
        calls << QStringLiteral("setListFontSize(%1,%2)").arg(int(c)).arg(points);
    }
    void alignBars() override { calls << QStringLiteral("alignBars"); }
    double clientWidth() const override { return clientW; }
    double clientHeight() const override { return clientH; }
};

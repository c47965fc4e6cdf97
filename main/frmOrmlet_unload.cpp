// Closing the window: every setting written to the settings file, in the file's key order, then
// the splash flag and the favourites, and what the window holds released. The window never
// refuses to close, and a setting that cannot be written is skipped.
#include "frmOrmlet.h"

#include "failsafe.h"
#include "globals.h"
#include "modSect.h"

#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/ui/colors.h>
#include <plat/ui/combobox.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/window.h>

#include <QCloseEvent>
#include <QCursor>

using namespace plat::ui;
using failsafe::run;

namespace {
constexpr int kMenuButtonText = 10;

QString buttonValue(const frmOrmlet& w, int toolbar, const char* key) {
    return w.isPressed(toolbar, QString::fromLatin1(key)) ? QStringLiteral("1") : QStringLiteral("0");
}
void write(const QLatin1String& key, const QString& value) { WriteIni(gAppName, key, value, gIniPath); }
QString read(const QLatin1String& key) { return ReadIni(gAppName, key, QStringLiteral(" "), gIniPath).toString(); }
QString whole(double v) { return QString::number(qint64(plat::roundHalfEven(v))); }
} // namespace

void frmOrmlet::closeEvent(QCloseEvent* e) {
    if (!unloaded_) {
        unloaded_ = true;
        run([this] { Form_QueryUnload(); });
        run([this] { Form_Unload(); });
    }
    e->accept();
}

void frmOrmlet::Form_QueryUnload() {
    run([&] {
        write(kKeyButtonText, mnuOptions->isChecked(kMenuButtonText) ? QStringLiteral("1") : QStringLiteral("0"));
    });

    // The font set in use: 1 all fonts, 2 symbol fonts, 3 favourites; 0 when none is pressed.
    int set = 0;
    run([&] {
        if (isPressed(0, QStringLiteral("oallf")))
            set = 1;
        else if (isPressed(0, QStringLiteral("osyms")))
            set = 2;
        else if (isPressed(0, QStringLiteral("ofavs")))
            set = 3;
    });
    if (set != 0) run([&] { write(kKeyOpenWithTheseFonts, QString::number(set)); });

    // The font to open with is that of the set in use; a blank stays only when reading it fails.
    run([&] { write(kKeyFontNameIndex0, QStringLiteral(" ")); });
    QString last;
    for (const QLatin1String& key : {kKeyFontNameIndex1, kKeyFontNameIndex2, kKeyFontNameIndex3}) {
        run([&] {
            last = read(key);
            write(key, last);
        });
    }
    run([&] {
        static const QLatin1String kSetKeys[] = {kKeyFontNameIndex1, kKeyFontNameIndex2, kKeyFontNameIndex3};
        write(kKeyFontNameIndex0, set != 0 ? read(kSetKeys[set - 1]) : last);
    });
    if (set != 0) run([&] { write(kKeyOpenThisFontSet, QString::number(set)); });

    static const struct {
        QLatin1String key;
        int toolbar;
        const char* button;
    } kButtons[] = {{kKeyLargerSize, 0, "lrgsize"},         {kKeyCloseOnCopy, 0, "clscopy"},
                    {kKeyCloseOnInsert, 0, "clsinsrt"},     {kKeyCloseOnDragDrop, 0, "clsdrag"},
                    {kKeyLargeView, 0, "enlarge"},          {kKeyUnicodeSupport, 0, "unicode"},
                    {kKeyKeepFormOnTop, 0, "OnTop"},        {kKeyBoldFontOnOff, 1, "bold"},
                    {kKeyItalicFontOnOff, 1, "italic"},     {kKeyUnderLineFontOnOff, 1, "underl"},
                    {kKeyStrikeThruFontOnOff, 1, "strike"}, {kKeyMapMatchesFontAttributes, 0, "cvawfa"}};
    for (const auto& b : kButtons) run([&] { write(b.key, buttonValue(*this, b.toolbar, b.button)); });

    // A system colour is stored as the colour it is now.
    run([&] { write(kKeyPreviewForeColor, QString::number(int32_t(oleToRgb(picPV->foreColor())))); });
    run([&] { write(kKeyRTBFontSize, plat::Variant(float(picPV->fontSize())).toString()); });
    run([&] { write(kKeyFontSizeIndex, QString::number(cboSz->listIndex())); });
    run([&] { write(kKeyFlatBarStyle, gFlatBar ? QStringLiteral("True") : QStringLiteral("False")); });
    run([&] {
        const bool large = isPressed(0, QStringLiteral("enlarge"));
        const QRectF cell = shp1->bounds();
        write(large ? kKeyLeftBlockLarge : kKeyLeftBlockSmall, whole(cell.left()));
        write(large ? kKeyTopBlockLarge : kKeyTopBlockSmall, whole(cell.top()));
    });

    for (int bar = 0; bar < 2; ++bar) {
        run([&] {
            for (int i = 1; i <= tbOrmlets[size_t(bar)]->buttonCount(); ++i)
                tbOrmlets[size_t(bar)]->button(i)->setImage(QString());
        });
    }
    run([&] {
        tbOrmlets[0]->setImageList(nullptr);
        tbOrmlets[1]->setImageList(nullptr);
    });

    // A minimised or maximised window leaves the last normal rectangle in the file.
    if (plat::ui::windowState(this) != WindowState::Normal) return;
    const TwipsRect r = WindowRectTwips();
    run([&] { write(kKeyFrmOrmletLT, plat::Variant(float(r.left)).toString()); });
    run([&] { write(kKeyFrmOrmletTT, plat::Variant(float(r.top)).toString()); });
    run([&] { write(kKeyFrmOrmletWT, plat::Variant(float(r.width)).toString()); });
    run([&] { write(kKeyFrmOrmletHT, plat::Variant(float(r.height)).toString()); });
}

void frmOrmlet::Form_Unload() {
    run([&] { WriteIni(kSectionSplash, kKeyOnOff, QString::number(gSplashOn), gIniPath); });
    run([&] { LoadSaveFavoriteFonts(0); });

    for (PictureBox* mask : {picAnd, picXor}) {
        run([&] {
            mask->setAutoRedraw(false);
            mask->setPicture(QImage());
        });
    }
    run([&] {
        picMap->setAutoRedraw(false);
        picMap->unsetCursor();
    });
    run([&] { picPV->setAutoRedraw(false); });
    run([&] { picMap->cls(); });
    run([&] { picPV->cls(); });
    run([&] { cboOrmFonts[0]->clear(); });
    run([&] { cboSz->clear(); });
    run([&] { setWindowIcon(QIcon()); });

    gAppName = plat::emptyText();
    gIniPath = plat::emptyText();
    gDataFolder = plat::emptyText();

    // A host detached by its own leaving gets no second event.
    if (gHosted) {
        if (const auto host = mc_State.lock()) run([&] { host->RaiseCLoadingUnloading(0); });
    }
    mCharNames.reset();
    if (s_shared == this) s_shared = nullptr;
}

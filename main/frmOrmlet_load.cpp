// Loading the window: the controls completed, and the state in which the user last left the
// window brought back from the settings file. Most settings come back by putting a toolbar
// button into its saved state and running the toolbar's own command for it.
#include "frmOrmlet.h"

#include <commands/buttons.h>
#include <commands/commands.h>
#include <commands/menus.h>
#include <commands/settings.h>

#include "art/art.h"
#include "failsafe.h"
#include "globals.h"
#include "lateBound.h"
#include "modMStart.h"
#include "modPrints.h"
#include "modSect.h"
#include "version.h"

#include <Fennick/Company.h>
#include <plat/base/error.h>
#include <plat/base/pump.h>
#include <plat/com/com.h>
#include <plat/fonts/fonts.h>
#include <plat/ui/combobox.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/messagebox.h>
#include <plat/ui/picture.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/resources.h>
#include <plat/ui/statusbar.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>
#include <plat/ui/window_object.h>
#include <updateinfo/version_number.h>

#include <QGuiApplication>
#include <QScreen>

#include <exception>

using namespace plat::ui;
using plat::Variant;
using namespace commands;

namespace {
// Each entry is a blank followed by the size in points.
const char* const kPreviewSizes[] = {" 6",  " 7",  " 8",  " 9",  " 10", " 11", " 12", " 13", " 14", " 16",
                                     " 18", " 20", " 22", " 24", " 26", " 28", " 36", " 48", " 72"};
// " 72" until a size is saved.
constexpr int32_t kDefaultSizeIndex = 18;
// The font of a first start.
constexpr QLatin1String kDefaultFont{"Courier New"};

void giveImages(Toolbar* bar) {
    for (int i = 1; i <= bar->buttonCount(); ++i) {
        ToolButton* b = bar->button(i);
        if (!b->key().isEmpty() && !b->key().startsWith(QLatin1String("dummy"))) b->setImage(b->key());
    }
}

// Runs one step of loading. A failure is shown to the user and loading goes on with the next step.
template <class F>
void step(QWidget* owner, F&& action) noexcept {
    int32_t number = 0;
    QString description;
    try {
        std::forward<F>(action)();
        return;
    } catch (const plat::AutoError& e) {
        number = e.number();
        description = e.description();
    } catch (const std::exception& e) {
        number = plat::err::InvalidCall;
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        number = plat::err::InvalidCall;
        description = plat::errorText(number);
    }
    try {
        msgBox(QStringLiteral("Error: %1\r\n%2\r\nSub frmOrmletFormLoad").arg(number).arg(description),
               mb::Exclamation | mb::OkOnly, QString::fromLatin1(ormlet::kProgramTitle), owner);
    } catch (...) {}
}

ToolButton* buttonOf(Toolbar* bar, QLatin1String key) {
    ToolButton* b = bar->button(key);
    if (!b) plat::raise(plat::err::SubscriptOutOfRange);
    return b;
}

// Presses a button and runs the toolbar's command for it, as a user's click on a released
// button would.
void pressAndRun(Toolbar* bar, QLatin1String key) {
    ToolButton* b = buttonOf(bar, key);
    b->setValue(1);
    emit bar->buttonClick(b);
}

// A 16-bit whole number of the main section.
int16_t readInteger(QLatin1String key, int16_t defaultValue) {
    return int16_t(readMainInteger(key, defaultValue, INT16_MIN, INT16_MAX));
}
// Keys that count only for the exact text "1".
bool readExactOne(QLatin1String key) { return readMain(key, QStringLiteral("0")) == QLatin1String("1"); }

// Brings back the state of a button kept in the settings; a value other than 0 or 1 fails and
// leaves the button as it is.
void restoreButton(Toolbar* bar, QLatin1String button) {
    const ButtonSetting& setting = buttonSetting(button);
    if (setting.restore == Restore::ExactOne) {
        if (readExactOne(setting.key)) pressAndRun(bar, button);
        return;
    }
    ToolButton* b = buttonOf(bar, button);
    b->setValue(readMainInteger(setting.key, 0, 0, 1));
    if (setting.restore == Restore::StateAndRun && b->value() == 1) emit bar->buttonClick(b);
}

// A saved rectangle that no screen shows any of is brought back onto the primary screen.
TwipsRect onSomeScreen(TwipsRect r) {
    const QRect pixels(qRound(twipsToPixels(r.left)), qRound(twipsToPixels(r.top)),
                       qMax(1, qRound(twipsToPixels(r.width))), qMax(1, qRound(twipsToPixels(r.height))));
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->availableGeometry().intersects(pixels)) return r;
    }
    r.left = qMax(0.0, (screenWidth() - r.width) / 2);
    r.top = qMax(0.0, (screenHeight() - r.height) / 2);
    return r;
}
} // namespace

int32_t frmOrmlet::PackedProgramVersion() {
    const auto packed = updateinfo::packVersion(ormlet::kVersionMajor, ormlet::kVersionMinor, ormlet::kVersionRevision);
    if (!packed) plat::raise(plat::err::Overflow);
    return *packed;
}

void frmOrmlet::Form_Load() {
    step(this, [&] {
        const QString flag = ReadIni(kSectionSplash, kKeyOnOff, QString::number(gSplashOn), gIniPath).toString();
        gSplashOn = Variant(numberFromSettings(flag)).toInteger();
        mnuCBOt->setChecked(favoriteItem::ShowSplash, gSplashOn != 0);
    });
    auto progress = [&](int value) {
        if (gSplashOn == 1)
            step(this, [&] {
                lateCall(mSplash, "DisplayProgressThis", {int32_t(value), int32_t(100), QStringLiteral("Loading....")});
            });
    };

    if (gSplashOn == 1) ShowLoadingSplash();
    progress(10);
    step(this, [&] { mCharNames = std::make_unique<cFC>(); });
    if (!gHosted) {
        // Host-only commands give way to their placeholders.
        step(this, [&] { buttonOf(tbOrmlets[0], key::clsinsrt)->setVisible(false); });
        step(this, [&] { buttonOf(tbOrmlets[0], key::dummy1)->setVisible(true); });
        step(this, [&] { buttonOf(tbOrmlets[1], key::addmenu)->setVisible(false); });
        step(this, [&] { buttonOf(tbOrmlets[1], key::insertit)->setVisible(false); });
        step(this, [&] {
            buttonOf(tbOrmlets[1], key::dummy1)->setVisible(true);
            buttonOf(tbOrmlets[1], key::dummy2)->setVisible(true);
        });
        for (auto [menu, index] : {std::pair{mnuOptions, int(optionItem::CloseOnInsert)},
                                   {mnuEdits, int(editItem::InsertCharacter)},
                                   {mnuEdits, int(editItem::AddToHostMenu)}}) {
            step(this, [&] {
                menu->setEnabled(index, false);
                menu->setVisible(index, false);
            });
        }
    }
    step(this, [&] {
        if (readInteger(kKeyButtonText, 0) != 0) {
            // The menu command turns the captions on from an unchecked entry.
            emit mnuOptions->clicked(optionItem::ButtonText);
            mnuOptions->setChecked(optionItem::ButtonText, true);
        } else {
            mnuOptions->setChecked(optionItem::ButtonText, false);
        }
    });
    progress(20);
    step(this, [&] {
        tbOrmlets[0]->setImageList(&imlstOrm);
        tbOrmlets[1]->setImageList(&imlstOrm);
    });
    progress(30);
    step(this, [&] {
        const auto style = gFlatBar ? ToolbarStyle::Flat : ToolbarStyle::Standard;
        for (Toolbar* bar : tbOrmlets) bar->setToolbarStyle(style);
    });
    progress(40);
    step(this, [&] { giveImages(tbOrmlets[0]); });
    progress(50);
    step(this, [&] { giveImages(tbOrmlets[1]); });
    step(this, [&] {
        for (const char* size : kPreviewSizes) cboSz->addEntry(QString::fromLatin1(size));
    });
    step(this, [&] {
        picMap->setAutoRedraw(true);
        picMap->setCursor(resourceCursor(QStringLiteral("Ormlet"), 105));
    });
    mSevenRows = 1;
    step(this, [&] { SetGridScale(); });
    progress(60);

    // Option buttons: the first three run their command when pressed; the others are the
    // setting by their state alone.
    for (QLatin1String button : {key::unicode, key::enlarge, key::lrgsize, key::clscopy, key::clsinsrt, key::clsdrag})
        step(this, [&] { restoreButton(tbOrmlets[0], button); });
    progress(70);
    step(this, [&] { LoadSaveFavoriteFonts(1); });
    mDrawReady = false;
    // The second key decides when both name a set.
    for (const QLatin1String& key : {kKeyOpenThisFontSet, kKeyOpenWithTheseFonts}) {
        step(this, [&] { ApplyFontSet(readInteger(key, 1)); });
    }
    progress(80);
    step(this, [&] { restoreButton(tbOrmlets[0], key::cvawfa); });

    const int foundAt = FindSavedFont();
    step(this, [&] {
        int32_t index = kDefaultSizeIndex;
        try {
            index = readMainInteger(kKeyFontSizeIndex, kDefaultSizeIndex, -1, cboSz->entryCount() - 1);
        } catch (...) {
            // Reported, and the preview keeps its default size.
            cboSz->setListIndex(kDefaultSizeIndex);
            throw;
        }
        cboSz->setListIndex(index);
    });
    step(this, [&] {
        const OleColor color = readMainInteger(kKeyPreviewForeColor, int32_t(picPV->foreColor()), INT32_MIN, INT32_MAX);
        picPV->setForeColor(color);
        rtbOrm.setColor(oleToRgb(color));
    });
    step(this, [&] {
        const auto [leftKey, topKey] = cellKeys(!isPressed(0, key::enlarge));
        mBlockLeft = float(readMainInteger(leftKey, 0, INT32_MIN, INT32_MAX));
        mBlockTop = float(readMainInteger(topKey, 0, INT32_MIN, INT32_MAX));
    });
    progress(90);
    step(this, [&] { SetGridScale(); });
    step(this, [&] { picPV->setAutoRedraw(true); });
    mDrawReady = true;
    step(this, [&] { picMap_MouseDown(1, 0, mBlockLeft, mBlockTop); });
    step(this, [&] { cboSz_Click(); });
    mDrawReady = true;
    step(this, [&] { DrawCharGrid(); });
    // The list's own handling applies the font, now with drawing allowed.
    step(this, [&] {
        ComboBox* list = cboOrmFonts[0]->isEnabled() ? cboOrmFonts[0] : cboOrmFonts[1];
        list->setListIndex(foundAt);
    });
    RestoreWindowRect();
    step(this, [&] { restoreButton(tbOrmlets[0], key::OnTop); });
    for (QLatin1String button : {key::bold, key::italic, key::underl, key::strike})
        step(this, [&] { restoreButton(tbOrmlets[1], button); });
    step(this, [&] { RecallPrinterSettings(); });
    progress(100);
    loaded_ = true;
    step(this, [&] { Form_Resize(); });
    // The splash window stays until its own timer or a click closes it.
    mSplash.reset();
    step(this, [&] { mnuFiles->setEnabled(fileItem::Print, HasPrinters() != plat::kFalse); });
    // A window of a process that COM started offers no update check from the start.
    step(this, [&] { mCommands->offerUpdateCheck(); });
    // Asked in every window of a program the user started, hosted or not.
    if (CurrentStartMode() == StartMode::Standalone) AskForNewerVersion();
}

void frmOrmlet::ShowLoadingSplash() {
    step(this, [&] { mSplash = plat::com::createObject(QStringLiteral("Pellora.clsSplash")); });
    step(this, [&] { plat::doEvents(); });
    step(this, [&] { latePut(mSplash, "gm_Me_Passer", plat::ui::windowObject(this)); });
    step(this, [&] { latePut(mSplash, "SplashMilliseconds", int16_t(2000)); });
    step(this, [&] { latePut(mSplash, "TitleName", QString::fromLatin1(ormlet::kProgramTitle)); });
    step(this, [&] { latePut(mSplash, "Alias", QStringLiteral("Alias  ~  Ormlet")); });
    step(this, [&] { latePut(mSplash, "StatusForeColor", int32_t(128)); });
    step(this, [&] { latePut(mSplash, "Status", QStringLiteral("Loading Program Settings")); });
    step(this, [&] { latePut(mSplash, "Versional", ormlet::versionCaption()); });
    step(this, [&] {
        lateCall(mSplash, "ShowSplashScreen", {int32_t(0), plat::ui::toVariant(art::splashIconPicture())});
    });
    step(this, [&] {
        lateCall(mSplash, "DisplayProgressThis", {int32_t(5), int32_t(100), QStringLiteral("Loading....")});
    });
}

void frmOrmlet::ApplyFontSet(int16_t number) {
    const FontSet* set = fontSet(number);
    if (!set) return;
    step(this, [&] { ShowFontSetCombo(set->list == 0); });
    step(this, [&] { buttonOf(tbOrmlets[0], set->openButton)->setValue(1); });
    step(this, [&] { checkFontSet(mnuFiles, *set, true); });
    step(this, [&] { pressAndRun(tbOrmlets[1], set->viewButton); });
    step(this, [&] { checkFontSet(mnuViews, *set, false); });
}

int frmOrmlet::FindSavedFont() {
    int foundAt = -1;
    step(this, [&] {
        QString name = readMain(kKeyFontNameIndex0).trimmed();
        const bool inSetList = cboOrmFonts[0]->isEnabled();
        ComboBox* list = inSetList ? cboOrmFonts[0] : cboOrmFonts[1];
        if (name.isEmpty()) {
            // Nothing saved yet: the default font, else the face that stands in for it here,
            // else the first of the list, so that a first start shows a font.
            name = kDefaultFont;
            if (list->findExact(name, -1) < 0) name = plat::fonts::installedOrEquivalent(name);
            if ((name.isEmpty() || list->findExact(name, -1) < 0) && list->entryCount() > 0) name = list->entry(0);
        }
        foundAt = list->findExact(name, -1);
        if (foundAt < 0) return;
        rtbOrm.setFontName(name);
        picPV->setFontName(name);
        picMap->setFontName(name);
        list->setListIndex(foundAt);
        if (inSetList) WriteIni(gAppName, kKeyFontNameIndex0, name, gIniPath);
    });
    return foundAt;
}

void frmOrmlet::RestoreWindowRect() {
    step(this, [&] {
        // The same geometry is read here and written at closing, so the window keeps its size.
        const TwipsRect now = WindowRectTwips();
        // Defaults are single-precision values; each value is rounded half to even.
        auto read = [&](QLatin1String key, float fallback) {
            return double(Variant(numberFromSettings(readMain(key, singleText(fallback)))).toLong());
        };
        TwipsRect r;
        r.left = read(kKeyFrmOrmletLT, float((screenWidth() - now.width) / 2));
        r.top = read(kKeyFrmOrmletTT, float((screenHeight() - now.height) / 2));
        r.width = read(kKeyFrmOrmletWT, float(now.width));
        r.height = read(kKeyFrmOrmletHT, float(now.height));
        // A size the window could not be seen at is as bad as a negative one.
        if (r.width < minimumWindowWidth() || r.height < minimumWindowHeight()) plat::raise(plat::err::InvalidCall);
        r = onSomeScreen(r);
        resize(qRound(twipsToPixels(r.width)), qRound(twipsToPixels(r.height)));
        move(qRound(twipsToPixels(r.left)), qRound(twipsToPixels(r.top)));
    });
}

TwipsRect frmOrmlet::WindowRectTwips() const {
    // The place of the frame and the size of what is inside it, as move() and resize() take them.
    return {pixelsToTwips(x()), pixelsToTwips(y()), pixelsToTwips(width()), pixelsToTwips(height())};
}

void frmOrmlet::AskForNewerVersion() {
    uint32_t events = 0;
    step(this, [&] {
        oCompany = plat::com::createObject(QString::fromLatin1(Fennick::kCompanyProgId));
        events = plat::com::connectEvents(oCompany, mCommands->companyEvents());
        lateCall(oCompany, "IsProgramUpdateAvailable",
                 {QString::fromLatin1(ormlet::kExecutableName), PackedProgramVersion()});
    });
    if (events) failsafe::run([&] { plat::com::disconnectEvents(oCompany, events); });
    oCompany.reset();
}

/*
 * Builds and runs the splash window. The constructor makes every control at its design place, with
 * twips converted to device pixels. showWindow loads the values the object copied in, then shows
 * the window, and after a modeless show it waits until the window is exposed. Loading sets the
 * captions, colours, icon and etched lines, starts the close timer, lays out, marks the window
 * loaded and plays the sounds. The timer, a left release on the background, a click on the icon or
 * a left click on a label closes the window; closing runs the query-unload and then the unload,
 * and each guarded step fails alone.
 */
#include "frmSplash.h"

#include "clsSplash.h"
#include "modPubs.h"
#include "sound_files.h"
#include <plat/base/skip_on_failure.h>

#include <plat/base/error.h>
#include <plat/com/com.h>
#include <plat/ui/colors.h>
#include <plat/ui/input.h>
#include <plat/ui/picture.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QWindow>
#include <cmath>

namespace Pellora {

namespace {

// The design, in twips.
constexpr double ClientWidthTwips = 5775;
constexpr double ClientHeightTwips = 3570;
// These are the tops of the four line groups. Each shadow sits ShadowDrop twips lower than its
// text, and Form_Resize puts it one device pixel further right.
constexpr double VersionTop = 0, TitleTop = 270, AliasTop = 900, StatusTop = 1440;
constexpr double ShadowDrop = 15;
constexpr double IconLeft = 172, IconTop = 255, IconSize = 480;
// The progress strip sits at the bottom of the client area: 3165 + 375 = 3540 twips, just short of
// the 3570-twip client height.
constexpr double StripTop = 3165, StripHeight = 375;
// These are the design heights of the two etched lines; Form_Load shifts them by multiples of u_.
constexpr double UpperLineTwips = 2220, LowerLineTwips = 3105;
// A title wider than this (device pixels) widens the window to its width plus the extra.
constexpr int WideTitlePixels = 250;
constexpr double WideTitleExtraTwips = 2115;
// Device pixels between the version line and the right edge.
constexpr int VersionMargin = 14;
constexpr int KeyF1 = 112;
// This bounds the wait in waitUntilExposed, in milliseconds.
constexpr int BusyMaxMs = 200;

const QString FontFace = QStringLiteral("Tahoma");

// Whole pixels, halves to even.
int16_t wholePixels(double pixels) { return int16_t(std::nearbyint(pixels)); }

// The point size is set as a whole pixel size through the platform's conversion, so the label's
// height follows the design.
QFont designFont(double points, bool bold, bool italic = false) {
    QFont font(FontFace);
    font.setPixelSize(int(std::lround(plat::ui::pointsToPixels(points))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

frmSplash::frmSplash() {
    // The client area is sized from the design in twips, and designPixels rounds each converted
    // value.
    setClientSize(designPixels(ClientWidthTwips), designPixels(ClientHeightTwips));
    setCursor(Qt::BusyCursor);

    // Makes a group's labels, with index 0 as the text and the rest as its shadows. Index 0's
    // changed signal is wired so that every shadow copies its caption, so setting only group[0]
    // updates them all.
    auto makeLabels = [this](auto& group, const QFont& font) {
        // Made lowest first: the last shadow lies lowest, the text above its shadows.
        for (size_t i = group.size(); i-- > 0;) {
            auto* label = new plat::ui::Label(this);
            label->setFont(font);
            label->setAccessKeys(true);
            label->setAutoSize(true);
            label->setCursor(Qt::BusyCursor);
            group[i] = label;
        }
        // The loop starts at 1 because the text label does not copy itself.
        for (size_t i = 1; i < group.size(); ++i)
            connect(group[0], &plat::ui::Label::changed, group[i],
                    [text = group[0], shadow = group[i]] { shadow->setCaption(text->caption()); });
    };
    makeLabels(lblV, designFont(9.75, true));
    makeLabels(lblT, designFont(20.25, true, true));
    makeLabels(lblA, designFont(14.25, true));
    makeLabels(lblS, designFont(14.25, false));
    // Version, alias and status each have one shadow, placed ShadowDrop twips below its text. Left
    // edges are 0 here, and Form_Resize sets them.
    for (auto [group, top] :
         {std::pair{lblV.data(), VersionTop}, std::pair{lblA.data(), AliasTop}, std::pair{lblS.data(), StatusTop}}) {
        place(group[0], 0, designPixels(top));
        place(group[1], 0, designPixels(top + ShadowDrop));
    }
    // The title's two shadows share one drop; Form_Resize sets them apart by one more pixel to the
    // right each.
    place(lblT[0], 0, designPixels(TitleTop));
    place(lblT[1], 0, designPixels(TitleTop + ShadowDrop));
    place(lblT[2], 0, designPixels(TitleTop + ShadowDrop));

    imgProgramIcon = new plat::ui::Image(this);
    imgProgramIcon->resize(designPixels(IconSize), designPixels(IconSize));
    place(imgProgramIcon, designPixels(IconLeft), designPixels(IconTop));
    imgProgramIcon->setCursor(Qt::BusyCursor);
    // A click on the icon closes the window, as the timer does.
    connect(imgProgramIcon, &plat::ui::Image::click, this, [this] { close(); });

    picP = new plat::ui::PictureBox(this);
    picP->setBorder(false);
    picP->setCursor(Qt::ArrowCursor);
    picP->setForeColor(plat::ui::syscolor::ole(plat::ui::syscolor::ActiveCaption));
    picP->setBackColor(plat::ui::syscolor::ole(plat::ui::syscolor::ButtonFace));
    picP->setFontName(FontFace);
    picP->setFontSize(14.25);
    // The strip starts at the design width, and Form_Resize stretches it to the current client
    // width.
    picP->resize(designPixels(ClientWidthTwips), designPixels(StripHeight));
    place(picP, 0, designPixels(StripTop));

    tmrB = new plat::ui::Timer(this);
    // The timer stays off until Form_Load sets its interval to SplashMilliseconds and enables it.
    tmrB->setEnabled(false);
    connect(tmrB, &plat::ui::Timer::timer, this, [this] { tmrB_Timer(); });

    // Only a left release on the window closes it; other buttons do nothing.
    connect(this, &plat::ui::PictureBox::mouseUp, this, [this](int button, int, double, double) {
        if (button == plat::ui::button::Left) close();
    });
    connect(this, &plat::ui::PictureBox::keyUp, this, [this](int keyCode, int shift) { Form_KeyUp(keyCode, shift); });
    // Both unload steps run on every close, and each returns at once if unloaded() already holds.
    connect(this, &plat::ui::Form::closing, this, [this] {
        Form_QueryUnload();
        Form_Unload();
    });
}

frmSplash::~frmSplash() = default;

void frmSplash::setSplashIcon(const plat::ui::PictureRef& picture) { splashIcon_ = picture; }

// A window that is not yet loaded only stores the text, and Form_Load puts it on the status line
// later.
void frmSplash::setStatus(const QString& value) {
    status_ = value;
    if (plat::isTrue(weLoaded_)) lblS[0]->setCaption(value);
}

// Form_Load runs before the show, so the window is laid out and its timer is running when it
// appears.
void frmSplash::showWindow(plat::ui::Modality modality, QWidget* owner) {
    Form_Load();
    plat::ui::showForm(this, modality, owner);
    if (modality == plat::ui::Modality::Modeless) waitUntilExposed();
}

void frmSplash::waitUntilExposed() {
    // Only what is not input runs meanwhile: no click can close the window before it is seen.
    QElapsedTimer waited;
    waited.start();
    // The wait ends when the window unloads, has no native window, is exposed, or BusyMaxMs has
    // passed. Each pass processes events for up to 10 ms.
    while (!unloaded() && windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < BusyMaxMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    // repaint draws the window at once, without waiting for a queued paint.
    if (!unloaded()) repaint();
}

void frmSplash::Form_Load() {
    // u_ is device pixels per design pixel, which is 15 twips over the device's twips per pixel.
    // At 15 twips per pixel it is 1; at 12 it is 1.25.
    plat::skipOnFailure([&] { u_ = 15.0 / plat::ui::twipsPerPixel(); });
    // If the player cannot be made, sounds_ stays null and the sound step at the end is skipped.
    plat::skipOnFailure([&] { sounds_ = std::make_unique<clsSounds>(); });
    plat::skipOnFailure([&] {
        tmrB->setInterval(SplashMilliseconds);
        tmrB->setEnabled(true);
    });
    plat::skipOnFailure([&] {
        // Only the index-0 captions are set; their changed connections fill the shadows.
        lblT[0]->setCaption(TitleName);
        lblA[0]->setCaption(Alias);
        lblV[0]->setCaption(Versional);
        lblS[0]->setCaption(status_);
    });
    // The auto-sized title is measured with its caption. For example, a 300-pixel title at 15
    // twips per pixel gives 4500 + 2115 = 6615 twips, so the outer width becomes 441 pixels.
    plat::skipOnFailure([&] {
        // The rule measures the title in device pixels and sets the outer width.
        if (lblT[0]->width() > WideTitlePixels)
            setFixedWidth(designPixels(plat::ui::pixelsToTwips(lblT[0]->width()) + WideTitleExtraTwips));
    });
    // Centring comes after any widening, so a widened window is centred at its final width.
    plat::skipOnFailure([&] { plat::ui::centreOnScreen(this); });
    plat::skipOnFailure([&] { setBackColor(SplashBackColor); });
    plat::skipOnFailure([&] {
        using plat::ui::setForeColor;
        setForeColor(lblT[0], TitleNameForeColor);
        setForeColor(lblT[1], TitleNameShadowColor);
        setForeColor(lblT[2], TitleNameTriShadowColor);
        setForeColor(lblA[0], AliasForeColor);
        setForeColor(lblA[1], AliasShadowColor);
        setForeColor(lblV[0], VersionalForeColor);
        setForeColor(lblV[1], VersionalShadowColor);
        setForeColor(lblS[0], StatusForeColor);
        setForeColor(lblS[1], StatusShadowColor);
    });
    plat::skipOnFailure([&] {
        // With no icon stored, the icon control keeps whatever picture it already has.
        if (splashIcon_) imgProgramIcon->setPicture(splashIcon_);
    });
    // Auto redraw is turned on before the etched lines are drawn below; both unload steps turn it
    // off again.
    plat::skipOnFailure([&] { setAutoRedraw(true); });
    // The width is measured after the widening above, so the lines follow the final client width.
    const double clientWidth = contentsRect().width();
    for (const double y :
         {plat::ui::twipsToPixels(UpperLineTwips) - 5 * u_, plat::ui::twipsToPixels(LowerLineTwips) + 2 * u_})
        plat::skipOnFailure([&] {
            // wholePixels rounds halves to even, so a position of 142.5 becomes 142.
            modPubs::DrawEtchedLine(*this, wholePixels(5 * u_), wholePixels(y), wholePixels(clientWidth - 10 * u_),
                                    LineEtchedForeColor, LineEtchedShadowColor);
        });
    // Layout happens before weLoaded_ is set, so setStatus and ProgressDisplayThis only ever touch
    // a laid-out window.
    Form_Resize();
    weLoaded_ = plat::kTrue;
    // Sounds play last, and only when they are switched on and the player exists.
    if (plat::isTrue(SoundsOnOff) && sounds_) playWindowSounds(*sounds_, WaveFileName, MidiFileName);
}

void frmSplash::resizeEvent(QResizeEvent* event) {
    plat::ui::Form::resizeEvent(event);
    Form_Resize();
}

void frmSplash::Form_Resize() {
    plat::skipOnFailure([&] {
        // Each line is centred by integer division. For example, a client width of 385 and a label
        // width of 120 give a left edge of 132, with the half dropped.
        const int client = contentsRect().width();
        // The version line ends VersionMargin pixels from the right edge: client 385 and label 60
        // give a left edge of 385 - 74 = 311.
        placeLeft(lblV[0], client - (lblV[0]->width() + VersionMargin));
        placeLeft(lblV[1], clientPos(lblV[0]).x() + 1);
        for (auto& group : {lblA.data(), lblS.data()}) {
            placeLeft(group[0], (client - group[0]->width()) / 2);
            placeLeft(group[1], clientPos(group[0]).x() + 1);
        }
        placeLeft(lblT[0], (client - lblT[0]->width()) / 2);
        placeLeft(lblT[1], clientPos(lblT[0]).x() + 1);
        placeLeft(lblT[2], clientPos(lblT[1]).x() + 1);
        // The strip keeps its height and takes the full client width.
        picP->resize(client, picP->height());
        placeLeft(picP, 0);
    });
}

void frmSplash::ProgressDisplayThis(int32_t wTotalNow, int32_t wHighBound, const QString& sOptDisplay) {
    // Before loading, or once closing has begun, progress calls do nothing.
    if (!plat::isTrue(weLoaded_)) return;
    // The strip's horizontal scale becomes 0 to wHighBound, so wTotalNow is drawn in those units.
    // A scale that setScale rejects raises before anything is drawn.
    if (!picP->setScale(0, 0, wHighBound, picP->scaleHeight())) plat::raise(plat::err::InvalidPropertyValue);
    modPubs::DrawProgressBar(*picP, wTotalNow, wHighBound, sOptDisplay);
}

void frmSplash::Form_KeyUp(int keyCode, int) {
    // Only F1 matters, whatever the shift state.
    if (keyCode != KeyF1) return;
    plat::skipOnFailure([&] {
        // If the object is already gone, F1 does nothing.
        if (auto state = mc_State.lock()) state->RaiseF1keypressed();
    });
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    // A click on any text or shadow closes the window, as one on its background does.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* control = static_cast<QWidget*>(watched);
        // The release must be from the left button and inside the label's own rect, so dragging
        // off a label before releasing does not close the window.
        if (mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint()) &&
            qobject_cast<plat::ui::Label*>(control)) {
            close();
            // Returning true consumes the release, so nothing else handles it.
            return true;
        }
    }
    return plat::ui::Form::eventFilter(watched, event);
}

void frmSplash::tmrB_Timer() {
    // The timer is disabled first so it cannot fire again while close runs.
    tmrB->setEnabled(false);
    close();
}

void frmSplash::Form_QueryUnload() {
    if (unloaded()) return;
    // weLoaded_ drops first, so setStatus and ProgressDisplayThis stop touching the controls
    // during closing.
    weLoaded_ = plat::kFalse;
    plat::skipOnFailure([&] { setAutoRedraw(false); });
    plat::skipOnFailure([&] { tmrB->setEnabled(false); });
    // The player's end stops the sounds it started.
    sounds_.reset();
}

void frmSplash::Form_Unload() {
    if (unloaded()) return;
    plat::skipOnFailure([&] {
        setAutoRedraw(false);
        tmrB->setEnabled(false);
        imgProgramIcon->setPicture(nullptr);
        // Only the text labels are cleared; their changed connections clear the shadows.
        for (plat::ui::Label* text : {lblV[0], lblT[0], lblA[0], lblS[0]}) text->setCaption(QString());
        TitleName.clear();
        Alias.clear();
        Versional.clear();
        status_.clear();
        splashIcon_.reset();
    });
    // finishUnload marks the window unloaded and deletes it later, unless its object still holds
    // it.
    finishUnload();
}

} // namespace Pellora

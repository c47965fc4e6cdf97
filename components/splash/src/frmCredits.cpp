/*
 * Runs the credits window. A picture box fills the content area, and a CreditsScroller draws the
 * credits onto it, moved by ScrollerSpeed twips each 10 ms tick. fillContent copies the properties
 * into the scroller and starts the timer. When a tick reports a roll-over, the sounds start again
 * if sounds and restart are both on. Clicks on the box pause or stop the sound, and logo releases
 * change the speed.
 */
#include "frmCredits.h"

#include "clsCredits.h"
#include "sound_files.h"
#include <plat/base/skip_on_failure.h>

#include <plat/base/error.h>
#include <plat/ui/input.h>
#include <plat/ui/units.h>

namespace Pellora {

namespace {
constexpr int TickMs = 10;
// The logo's clicks keep the speed within these, from where the user can reach.
constexpr int32_t FastestSpeed = 100, SlowestSpeed = 1;
} // namespace

frmCredits::frmCredits() {
    picCredits = new plat::ui::PictureBox(this);
    picCredits->setBorder(false);
    picCredits->setFontSpec({QStringLiteral("Tahoma"), 8.25});
    placeContent(picCredits);
    picCredits->setAutoRedraw(true);
    connect(picCredits, &plat::ui::PictureBox::mouseDown, this,
            [this](int button, int, double, double) { picCredits_MouseDown(button); });
    // The scroller draws on the picture box and gets its outer height in pixels as it is once
    // placed.
    scroller_ = std::make_unique<CreditsScroller>(*picCredits, picCredits->height());

    tmrCred = new plat::ui::Timer(this);
    tmrCred->setInterval(TickMs);
    tmrCred->setEnabled(false);
    connect(tmrCred, &plat::ui::Timer::timer, this, [this] { tmrCred_Timer(); });
}

frmCredits::~frmCredits() = default;

// With no ScrollerFont, the font step raises ObjectNotSet and is skipped; the colours are applied
// either way.
void frmCredits::applyContentLook() {
    plat::skipOnFailure([&] {
        if (!ScrollerFont) plat::raise(plat::err::ObjectNotSet);
        picCredits->setFontSpec(plat::ui::fontSpecOf(ScrollerFont->font()));
    });
    picCredits->setBackColor(SplashBackColor);
    picCredits->setForeColor(ScrollerForeColor);
}

void frmCredits::fillContent() {
    CreditsScroller::Settings settings;
    settings.beforeText = ScrollerBeforeFileText;
    settings.creditFile = ScrollerCreditFile;
    settings.afterText = ScrollerAfterFileText;
    settings.alignText = AlignText;
    settings.fadePercent = FadePercent;
    settings.foreColor = ScrollerForeColor;
    settings.backColor = SplashBackColor;
    scroller_->load(settings);
    tmrCred->setEnabled(true);
}

// With restart on roll-over, the load-time start is left out and the tick handler starts the
// sounds.
void frmCredits::startSoundsAtLoad() {
    if (!plat::isTrue(ReStartSoundOnRollOver)) InfoForm::startSoundsAtLoad();
}

// A paused window skips the step. Sounds restart only when the tick reports a roll-over and
// sounds, restart and a player are all present.
void frmCredits::tmrCred_Timer() {
    if (mPaused) return;
    bool restart = false;
    plat::skipOnFailure([&] { restart = scroller_->tick(ScrollerSpeed); });
    if (!restart || !plat::isTrue(SoundsOnOff) || !plat::isTrue(ReStartSoundOnRollOver) || !mSounds) return;
    plat::skipOnFailure([&] {
        mSounds->PlayMeSound(QString());
        playWindowSounds(*mSounds, WaveFileName, MidiFileName);
    });
}

// The right button calls PlayMeSound with an empty name; any other button toggles the pause.
void frmCredits::picCredits_MouseDown(int button) {
    if (button == plat::ui::button::Right) {
        if (mSounds) mSounds->PlayMeSound(QString());
    } else {
        mPaused = !mPaused;
    }
}

// Left releases speed up and right releases slow down by one twip per tick, kept within 1..100; at
// 100 a left release changes nothing.
void frmCredits::logoReleased(int button) {
    if (button == plat::ui::button::Left && ScrollerSpeed < FastestSpeed) ++ScrollerSpeed;
    if (button == plat::ui::button::Right && ScrollerSpeed > SlowestSpeed) --ScrollerSpeed;
}

void frmCredits::aboutToClose() { picCredits->setAutoRedraw(false); }

// Clears the credit texts and the prepared lines, and stops the timer.
void frmCredits::unloadContent() {
    ScrollerCreditFile.clear();
    ScrollerBeforeFileText.clear();
    ScrollerAfterFileText.clear();
    scroller_->clear();
    tmrCred->setEnabled(false);
}

// Events go to the object only while it still exists.
void frmCredits::raiseProgramIconClick(int16_t button, int16_t clicks) {
    if (auto state = mc_State.lock()) state->RaiseProgramIconClick(button, clicks);
}

void frmCredits::raiseF1keypressed() {
    if (auto state = mc_State.lock()) state->RaiseF1keypressed();
}

} // namespace Pellora

/*
 * Builds and runs the part that the credits and history windows share. The constructor makes the
 * band, OK button, logo, program icon, and the title and version labels with their shadows at
 * their design places; each window's constructor adds its box through placeContent. showWindow
 * runs Form_Load, which fills captions, colours and pictures, widens and centres the window, lays
 * out, then calls the window's fillContent and startSoundsAtLoad. Closing calls aboutToClose, then
 * Form_Unload clears the values, lets the window unload its content, ends the sounds and hands
 * over to finishUnload.
 */
#include "info_form.h"

#include "sound_files.h"
#include "version.h"
#include <plat/base/skip_on_failure.h>

#include <plat/ui/colors.h>
#include <plat/ui/input.h>
#include <plat/ui/picture.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>

#include <cmath>
#include <limits>

namespace Pellora {

namespace {

// The design, in twips.
constexpr double ClientWidthTwips = 6930, ClientHeightTwips = 4350;
constexpr double BoxLeft = 1050, BoxTop = 825, BoxWidth = 5850, BoxHeight = 3105;
constexpr double OkLeft = 4980, OkTop = 3975, OkWidth = 1605, OkHeight = 345;
constexpr double LogoLeft = 270, LogoTop = 255, IconSize = 480;
constexpr double IconLeft = 1305, IconTop = 300;
// Each title shadow is ShadowStep twips further right but all share one drop; each version shadow
// also drops by ShadowStep.
constexpr double TitleLeft = 1920, TitleTop = 315, ShadowStep = 15;
constexpr double VersionLeft = 6645, VersionTop = 45, VersionWidth = 60;
constexpr double BandWidth = 1005;
// A title wider than this (device pixels) widens the window to its width plus the extra.
constexpr int WideTitlePixels = 300;
constexpr double WideTitleExtraTwips = 2520;
// Design pixels between the box and the window's right edge, and the OK button's corner margins
// (device pixels).
constexpr double BoxMargin = 72;
constexpr int OkRightMargin = 22, OkBottomMargin = 2;
// These are resource numbers of the logo's icon at rest and while pressed.
constexpr int LogoAtRest = 102, LogoPressed = 103;
constexpr int KeyF1 = 112;

QFont designFont(const char* face, double points, bool bold = false, bool italic = false) {
    QFont font(QString::fromLatin1(face));
    font.setPixelSize(int(std::lround(plat::ui::pointsToPixels(points))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The logo icon is loaded by number from the resources named by the library's title.
plat::ui::PictureRef logo(int number) {
    return plat::ui::loadResPicture(pelloraVersion().title, number, plat::ui::ResourceKind::Icon);
}

} // namespace

InfoForm::InfoForm() {
    setClientSize(designPixels(ClientWidthTwips), designPixels(ClientHeightTwips));
    setFont(designFont("Tahoma", 8.25));
    setShowInTaskbar(false);

    // Lowest first: the background picture, the band, then the rest above them.
    imgB = new plat::ui::Image(this);
    Shape1 = new plat::ui::Shape(this);
    // The band runs BandWidth twips in from the left edge, and Form_Resize keeps its height equal
    // to the client height.
    Shape1->setBounds(QRectF(0, 0, designPixels(BandWidth), designPixels(ClientHeightTwips)));

    cmdOK = new plat::ui::CommandButton(QStringLiteral("&OK"), this);
    cmdOK->resize(designPixels(OkWidth), designPixels(OkHeight));
    place(cmdOK, designPixels(OkLeft), designPixels(OkTop));
    // OK closes the window, which runs the closing connection below.
    connect(cmdOK, &QPushButton::clicked, this, [this] { close(); });

    imgLogo = new plat::ui::Image(this);
    imgLogo->setStretch(true);
    imgLogo->resize(designPixels(IconSize), designPixels(IconSize));
    place(imgLogo, designPixels(LogoLeft), designPixels(LogoTop));
    // Pressing shows the pressed logo. Releasing restores the resting logo and then lets the
    // window act on the button, whether or not the logo swap failed.
    connect(imgLogo, &plat::ui::Image::mouseDown, this,
            [this] { plat::skipOnFailure([&] { imgLogo->setPicture(logo(LogoPressed)); }); });
    connect(imgLogo, &plat::ui::Image::mouseUp, this, [this](int button, int, double, double) {
        plat::skipOnFailure([&] { imgLogo->setPicture(logo(LogoAtRest)); });
        plat::skipOnFailure([&] { logoReleased(button); });
    });

    imgProgramIcon = new plat::ui::Image(this);
    imgProgramIcon->setStretch(true);
    imgProgramIcon->resize(designPixels(IconSize), designPixels(IconSize));
    place(imgProgramIcon, designPixels(IconLeft), designPixels(IconTop));
    connect(imgProgramIcon, &plat::ui::Image::mouseUp, this,
            [this](int button, int, double, double) { imgProgramIcon_MouseUp(button); });

    const QFont titleFont = designFont("Times New Roman", 24, true, true);
    // The labels are made lowest first, so shadow 2 lies under shadow 1 and the text above both.
    // For example, shadow 2 sits at 1920 + 30 twips across and 315 + 15 twips down.
    for (size_t i = lblT.size(); i-- > 0;) {
        lblT[i] = new plat::ui::Label(this);
        lblT[i]->setFont(titleFont);
        lblT[i]->setAutoSize(true);
        place(lblT[i], designPixels(TitleLeft + ShadowStep * double(i)), designPixels(TitleTop + (i ? ShadowStep : 0)));
    }
    // The shadows copy in a chain, shadow 1 from the text and shadow 2 from shadow 1, so setting
    // only index 0 updates all three.
    connect(lblT[0], &plat::ui::Label::changed, this, [this] {
        lblT[1]->setCaption(lblT[0]->caption());
        lblT[2]->setCaption(lblT[1]->caption());
    });
    const QFont versionFont = designFont("Tahoma", 9.75, true);
    for (size_t i = lblV.size(); i-- > 0;) {
        lblV[i] = new plat::ui::Label(this);
        lblV[i]->setFont(versionFont);
        lblV[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The label is sized to the design width before auto-size is turned on.
        lblV[i]->resize(designPixels(VersionWidth), lblV[i]->sizeHint().height());
        place(lblV[i], designPixels(VersionLeft + ShadowStep * double(i)),
              designPixels(VersionTop + ShadowStep * double(i)));
        lblV[i]->setAutoSize(true);
    }
    connect(lblV[0], &plat::ui::Label::changed, this, [this] { lblV[1]->setCaption(lblV[0]->caption()); });

    connect(this, &plat::ui::PictureBox::keyUp, this, [this](int keyCode, int) {
        if (keyCode == KeyF1) plat::skipOnFailure([&] { raiseF1keypressed(); });
    });
    // aboutToClose and auto redraw share one guarded step, so a failure in aboutToClose leaves
    // auto redraw on. Form_Unload runs either way.
    connect(this, &plat::ui::Form::closing, this, [this] {
        plat::skipOnFailure([&] {
            aboutToClose();
            setAutoRedraw(false);
        });
        Form_Unload();
    });
}

InfoForm::~InfoForm() = default;

void InfoForm::placeContent(QWidget* box) {
    // The box is remembered so that Form_Load can widen it with the window.
    box_ = box;
    box->resize(designPixels(BoxWidth), designPixels(BoxHeight));
    place(box, designPixels(BoxLeft), designPixels(BoxTop));
    // Above the background picture; OK first in the focus order.
    box->stackUnder(cmdOK);
    setTabOrder(cmdOK, box);
}

void InfoForm::showWindow(plat::ui::Modality modality, QWidget* owner) {
    Form_Load();
    cmdOK->setFocus();
    plat::ui::showForm(this, modality, owner);
}

void InfoForm::Form_Load() {
    // This is device pixels per design pixel: 1 at 15 twips per pixel.
    plat::skipOnFailure([&] { mPixelFactor = 15.0 / plat::ui::twipsPerPixel(); });
    plat::skipOnFailure([&] { mSounds = std::make_unique<clsSounds>(); });
    plat::skipOnFailure([&] { setAutoRedraw(true); });
    plat::skipOnFailure([&] { setBackColor(SplashBackColor); });
    plat::skipOnFailure([&] { applyContentLook(); });
    plat::skipOnFailure([&] { Shape1->setBorderColor(LineEtchedForeColor); });
    plat::skipOnFailure([&] { imgLogo->setPicture(logo(LogoAtRest)); });
    plat::skipOnFailure([&] {
        lblT[0]->setCaption(TitleName);
        lblV[0]->setCaption(Versional);
    });
    plat::skipOnFailure([&] {
        using plat::ui::setForeColor;
        setForeColor(lblT[0], TitleNameForeColor);
        setForeColor(lblT[1], TitleNameShadowColor);
        setForeColor(lblT[2], TitleNameTriShadowColor);
        setForeColor(lblV[0], VersionalForeColor);
        setForeColor(lblV[1], VersionalShadowColor);
    });
    // The caption loses the ampersand given in the constructor, so after loading OK has no access
    // key.
    plat::skipOnFailure([&] { cmdOK->setText(QStringLiteral("OK")); });
    plat::skipOnFailure([&] {
        if (splashIcon_) imgProgramIcon->setPicture(splashIcon_);
        if (bgPicture_) imgB->setPicture(bgPicture_);
    });
    // place counts BGPLeft and BGPTop from the client area's corner.
    plat::skipOnFailure([&] { place(imgB, BGPLeft, BGPTop); });
    // For example, a 350-pixel title at 15 twips per pixel gives 5250 + 2520 = 7770 twips, so the
    // outer width becomes 518 pixels.
    plat::skipOnFailure([&] {
        if (lblT[0]->width() > WideTitlePixels)
            setFixedWidth(designPixels(plat::ui::pixelsToTwips(lblT[0]->width()) + WideTitleExtraTwips));
    });
    plat::skipOnFailure([&] {
        // The box tracks the final client width less BoxMargin design pixels. A 462-pixel client
        // at a factor of 1 gives 390, the design box width.
        if (box_) box_->resize(int(std::nearbyint(contentsRect().width() - BoxMargin * mPixelFactor)), box_->height());
    });
    plat::skipOnFailure([&] { plat::ui::centreOnScreen(this); });
    Form_Resize();
    // Content and sounds come last, after the window's size and place are final.
    plat::skipOnFailure([&] { fillContent(); });
    plat::skipOnFailure([&] { startSoundsAtLoad(); });
}

void InfoForm::startSoundsAtLoad() {
    if (plat::isTrue(SoundsOnOff) && mSounds) playWindowSounds(*mSounds, WaveFileName, MidiFileName);
}

void InfoForm::logoReleased(int) {}

void InfoForm::resizeEvent(QResizeEvent* event) {
    LibraryForm::resizeEvent(event);
    Form_Resize();
}

void InfoForm::Form_Resize() {
    plat::skipOnFailure([&] {
        const QRect inner = contentsRect();
        // OK keeps its corner. For example, a 462 by 290 client with a 107 by 23 button puts the
        // button at 333, 265.
        place(cmdOK, inner.width() - cmdOK->width() - OkRightMargin, inner.height() - cmdOK->height() - OkBottomMargin);
        Shape1->setSize(Shape1->bounds().width(), inner.height());
    });
}

void InfoForm::imgProgramIcon_MouseUp(int button) {
    // The count stops at its 16-bit top; the event still comes.
    if (IconClicks < std::numeric_limits<int16_t>::max()) ++IconClicks;
    // The count passed on includes this click.
    plat::skipOnFailure([&] { raiseProgramIconClick(int16_t(button), IconClicks); });
}

void InfoForm::Form_Unload() {
    // A second unload does nothing.
    if (unloaded()) return;
    plat::skipOnFailure([&] {
        Versional.clear();
        TitleName.clear();
        // The window's own content is unloaded before the pictures are dropped and the player
        // ends.
        unloadContent();
        imgLogo->setPicture(nullptr);
        imgProgramIcon->setPicture(nullptr);
        splashIcon_.reset();
        bgPicture_.reset();
    });
    // The player's end stops the sounds it started.
    mSounds.reset();
    finishUnload();
}

} // namespace Pellora

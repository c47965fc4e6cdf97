/*
 * Builds and runs the about window. The constructor lays out every control from twip design
 * constants and wires its events. showWindow runs Form_Load, which copies the AboutValues
 * properties into the controls, fixes and centres the window's size, and starts the sounds and the
 * optional auto-close timer. Resizing re-anchors the buttons and redraws the etched lines.
 * Hovering the service picture cycles bitmaps behind a Timer2 hold-off. Closing runs the
 * query-unload and unload steps, which clear the texts, pictures and sound player. Program icon,
 * custom button and F1 events go to the clsAbout held weakly in mc_State.
 */
#include "frmAbout.h"

#include "about_layout.h"
#include "clsAbout.h"
#include "modPubs.h"
#include "sound_files.h"
#include <plat/base/skip_on_failure.h>

#include <plat/ui/colors.h>
#include <plat/ui/picture.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>

#include <cmath>

namespace Pellora {

namespace {

// Resource library holding the logo icons, the hand cursor and the service bitmaps.
const char Library[] = "Pellora";
// Icon numbers of the logo at rest and while a mouse button is held on it; the logo's mouse-down
// and mouse-up handlers swap between them.
constexpr int LogoAtRest = 102, LogoPressed = 103;
const char HandCursor[] = "HAND";

// The design, in twips.
constexpr double ClientWidthTwips = 8145, ClientHeightTwips = 4350;
constexpr double TitleLeft = 1920, TitleTop = 315, TitleShadowTop = 330, TitleWidth = 120, TitleHeight = 540;
constexpr double VersionLeft = 7785, VersionTop = 45, CaptionWidth = 60, CaptionHeight = 240;
constexpr double CopyrightLeft = 1290, CopyrightTop = 1020;
constexpr double CompanyLeft = 1275, CompanyTop = 1290, CompanyWidth = 45, CompanyHeight = 195;
constexpr double MailCaptionRight = 2025, AuthorTop = 1830, SupportTop = 2055, MailCaptionHeight = 195;
constexpr double WarnLeft = 1245, WarnTop = 2925, WarnWidth = 6660, WarnHeight = 165;
// Each shadow label sits this far right of the one before it, so the title's second shadow lies 30
// twips right of its text.
constexpr double ShadowDrop = 15;
constexpr double ButtonWidth = 1185, ButtonHeight = 345, OkLeft = 6840, CustomLeft = 5565, ButtonTop = 3975;
// Width of Shape1, the band down the left side; Form_Resize stretches its height to the client
// area.
constexpr double BandWidth = 1005;
constexpr double WebLeft = 1275, WebTop = 1560, MailLeft = 2085, MailTop = 1830, SupportLinkTop = 2055;
// The pictures' links are hidden: four just left of the window's edge beside their pictures, one
// right of the program icon.
constexpr double PictureLinkSize = 480, PictureLinkLeft = -PictureLinkSize, ProgramLinkLeft = 1815;
constexpr int ServiceOff = 100; // the switch after it shows the first service bitmap
// Timer2 count at which a service switch ends and the next mouse move may switch again;
// Timer2_Timer shows how the count grows.
constexpr int ServiceHoldOffEnd = 100;
// Largest int16_t, the cap of the program icon's click count, which travels as int16_t.
constexpr int16_t MaxClicks = 32767;
// Key code of F1, checked on key release in Form_KeyUp.
constexpr int KeyF1 = 112;
// Timer1 closes the window once after this many milliseconds when OnLoad is set; Timer2 drives the
// service hold-off.
constexpr int Timer1Ms = 1000, Timer2Ms = 10;
// Pixels the buttons keep from the right and bottom edges, and between the two buttons' lefts.
constexpr int ButtonRight = 8, ButtonBottom = 2, CustomOffset = 85;
// Face of the design fonts; Form_Load later sets each label's family to FontNameChange.
const QString DesignFace = QStringLiteral("Tahoma");

// Converts the point size to whole pixels by rounding; at 96 pixels per inch, 8.25 points gives
// exactly 11 pixels.
QFont designFont(double points, bool bold, bool italic = false) {
    QFont font(DesignFace);
    font.setPixelSize(int(std::lround(plat::ui::pointsToPixels(points))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

plat::ui::PictureRef libraryIcon(int number) {
    return plat::ui::loadResPicture(QString::fromLatin1(Library), number, plat::ui::ResourceKind::Icon);
}

plat::ui::PictureRef handCursor() {
    return plat::ui::loadResPicture(QString::fromLatin1(Library), QString::fromLatin1(HandCursor),
                                    plat::ui::ResourceKind::Cursor);
}

// A picture counts as present only when the reference is set and the picture is not empty;
// otherwise Form_Load and Timer2_Timer leave the image as it is.
bool holds(const plat::ui::PictureRef& picture) { return picture && !picture->isEmpty(); }

} // namespace

// Applies no property values here; those wait for Form_Load, which showWindow runs.
frmAbout::frmAbout() {
    setClientSize(designPixels(ClientWidthTwips), designPixels(ClientHeightTwips));
    setFont(designFont(8.25, false));
    setShowInTaskbar(false);

    // Made lowest first: the background picture and the band lie under everything else.
    imgB = new plat::ui::Image(this);
    // One-pixel placeholder until Form_Load sets and places the background picture.
    imgB->resize(1, 1);
    Shape1 = new plat::ui::Shape(this);
    Shape1->setBounds(QRectF(0, 0, designPixels(BandWidth), designPixels(ClientHeightTwips)));

    // Every label is top-aligned; only the horizontal alignment varies.
    auto makeLabel = [this](const QFont& font, Qt::Alignment align, double left, double top, double width,
                            double height) {
        auto* label = new plat::ui::Label(this);
        label->setFont(font);
        label->setAlignment(align | Qt::AlignTop);
        label->resize(designPixels(width), designPixels(height));
        place(label, designPixels(left), designPixels(top));
        return label;
    };
    // Element i goes i shadow drops to the right, at the i-th entry of top followed by shadowTops,
    // so shadowTops needs exactly one entry per shadow.
    auto makeLines = [&](auto& group, const QFont& font, Qt::Alignment align, double left, double top, double width,
                         double height, std::initializer_list<double> shadowTops) {
        // The shadows first, so that the text lies above them.
        std::vector<double> tops{top};
        tops.insert(tops.end(), shadowTops);
        // Counting down makes the title's element 2 before element 1, and element 0 last.
        for (size_t i = group.size(); i-- > 0;) {
            group[i] = makeLabel(font, align, left + double(i) * ShadowDrop, tops[i], width, height);
            group[i]->setAccessKeys(true);
            group[i]->setAutoSize(true);
        }
        // A change on any member re-copies element 0's caption down the chain. copying_ keeps the
        // setCaption calls inside from re-entering this handler.
        for (plat::ui::Label* member : group)
            connect(member, &plat::ui::Label::changed, this, [this, &group] {
                // Element 0 leads; each shadow takes the one before it.
                if (copying_) return;
                copying_ = true;
                plat::skipOnFailure([&] {
                    for (size_t i = 1; i < group.size(); ++i) group[i]->setCaption(group[i - 1]->caption());
                });
                copying_ = false;
            });
    };
    // The title text goes at 1920,315 and its two shadows at 1935,330 and 1950,330.
    makeLines(lblT, designFont(24, true, true), Qt::AlignLeft, TitleLeft, TitleTop, TitleWidth, TitleHeight,
              {TitleShadowTop, TitleShadowTop});
    // System colours as defaults; Form_Load overwrites them with TitleNameShadowColor and
    // TitleNameTriShadowColor.
    plat::ui::setForeColor(lblT[1], plat::ui::syscolor::ole(plat::ui::syscolor::ButtonHighlight));
    plat::ui::setForeColor(lblT[2], plat::ui::syscolor::ole(plat::ui::syscolor::ButtonDarkShadow));
    makeLines(lblV, designFont(9.75, true), Qt::AlignRight, VersionLeft, VersionTop, CaptionWidth, CaptionHeight,
              {VersionTop + ShadowDrop});
    makeLines(lblP, designFont(9.75, true), Qt::AlignLeft, CopyrightLeft, CopyrightTop, CaptionWidth, CaptionHeight,
              {CopyrightTop + ShadowDrop});
    makeLines(lblC, designFont(8.25, true), Qt::AlignLeft, CompanyLeft, CompanyTop, CompanyWidth, CompanyHeight,
              {CompanyTop + ShadowDrop});

    const plat::ui::PictureRef hand = handCursor();
    // Author and support captions are right-aligned in a box ending at MailCaptionRight, just left
    // of the mail links at 2085. The hand cursor is set only when its resource loads.
    for (auto [label, top] : {std::pair{&lblA, AuthorTop}, std::pair{&lblS, SupportTop}}) {
        *label =
            makeLabel(font(), Qt::AlignRight, MailCaptionRight - CompanyWidth, top, CompanyWidth, MailCaptionHeight);
        (*label)->setAccessKeys(true);
        (*label)->setAutoSize(true);
        plat::ui::setForeColor(*label, plat::ui::syscolor::ole(plat::ui::syscolor::GrayText));
        if (hand) (*label)->setCursor(hand->mousePointer());
    }
    // The notice wraps at its design width and grows in height. That height later sets the
    // window's outer height and the position of the etched lines.
    lblWarn = makeLabel(designFont(6.75, false), Qt::AlignLeft, WarnLeft, WarnTop, WarnWidth, WarnHeight);
    lblWarn->setWordWrap(true);
    lblWarn->setAutoSize(true);
    plat::ui::setForeColor(lblWarn, plat::ui::syscolor::ole(plat::ui::syscolor::GrayText));

    // Square pictures in design twips; the optional ones start disabled until Form_Load finds
    // their pictures.
    auto makeImage = [this](double left, double top, double size, bool enabled) {
        auto* image = new plat::ui::Image(this);
        image->resize(designPixels(size), designPixels(size));
        place(image, designPixels(left), designPixels(top));
        image->setEnabled(enabled);
        return image;
    };
    imgLogo = makeImage(270, 255, 480, true);
    imgCountryFlag = makeImage(270, 960, 480, false);
    imgService = makeImage(150, 1530, 720, false);
    imgSimilarProgram = makeImage(270, 3090, 480, false);
    imgProgramIcon = makeImage(1305, 300, 480, true);
    // Hovering switches the service picture, so its moves count without a button held.
    imgService->setMouseTracking(true);
    makeLinks();

    // The ampersand gives each button an access key.
    cmdOK = new plat::ui::CommandButton(QStringLiteral("&OK"), this);
    cmdCustom = new plat::ui::CommandButton(QStringLiteral("&System Info"), this);
    for (auto [button, left] : {std::pair{cmdOK, OkLeft}, std::pair{cmdCustom, CustomLeft}}) {
        button->resize(designPixels(ButtonWidth), designPixels(ButtonHeight));
        place(button, designPixels(left), designPixels(ButtonTop));
    }
    setTabOrder(cmdOK, cmdCustom);
    cmdOK->setFocus();

    // Both timers start disabled: Timer1 is started only by Form_Load when OnLoad is set, Timer2
    // by a service mouse move.
    Timer1 = new plat::ui::Timer(this);
    Timer1->setEnabled(false);
    Timer1->setInterval(Timer1Ms);
    Timer2 = new plat::ui::Timer(this);
    Timer2->setEnabled(false);
    Timer2->setInterval(Timer2Ms);

    // Pressing on the logo shows the pressed icon, and releasing restores the resting one.
    connect(imgLogo, &plat::ui::Image::mouseDown, this,
            [this] { plat::skipOnFailure([&] { imgLogo->setPicture(libraryIcon(LogoPressed)); }); });
    connect(imgLogo, &plat::ui::Image::mouseUp, this,
            [this] { plat::skipOnFailure([&] { imgLogo->setPicture(libraryIcon(LogoAtRest)); }); });
    // A picture opens its own link, whichever button clicked it.
    for (auto picture : {std::pair{imgLogo, &mlnkLogo}, std::pair{imgCountryFlag, &mlnkCountryFlag},
                         std::pair{imgProgramIcon, &mlnkProgramIcon}, std::pair{imgService, &mlnkService},
                         std::pair{imgSimilarProgram, &mlnkSimilarProgram}}) {
        // The link members live as long as the window, so the lambda keeps only a pointer to them.
        const aboutLinks::Link* link = picture.second;
        connect(picture.first, &plat::ui::Image::click, this,
                [link] { plat::skipOnFailure([&] { aboutLinks::activate(*link); }); });
    }
    // Besides opening its link, the program icon reports each release to the object.
    connect(imgProgramIcon, &plat::ui::Image::mouseUp, this,
            [this](int button, int, double, double) { imgProgramIcon_MouseUp(button); });
    connect(imgService, &plat::ui::Image::mouseMove, this, [this] { imgService_MouseMove(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { plat::skipOnFailure([&] { close(); }); });
    // The custom click reaches the object only while it still exists; otherwise nothing happens.
    connect(cmdCustom, &QPushButton::clicked, this, [this] {
        plat::skipOnFailure([&] {
            if (auto state = mc_State.lock()) state->RaiseCustomClick();
        });
    });
    connect(Timer1, &plat::ui::Timer::timer, this, [this] { Timer1_Timer(); });
    connect(Timer2, &plat::ui::Timer::timer, this, [this] { Timer2_Timer(); });
    connect(this, &plat::ui::PictureBox::keyUp, this, [this](int keyCode, int shift) { Form_KeyUp(keyCode, shift); });
    // Closing runs both unload steps in order. Each returns early once unloaded() holds, so a
    // repeated close does nothing more.
    connect(this, &plat::ui::Form::closing, this, [this] {
        Form_QueryUnload();
        Form_Unload();
    });
}

frmAbout::~frmAbout() = default;

// Creates eight links: the web link, two mailto links for mail and support, and five hidden links
// beside the pictures.
void frmAbout::makeLinks() {
    const aboutLinks::Design web{Hoverel::LP_NONE, true, true}, mail{Hoverel::LP_MAILTO, false, true},
        hidden{Hoverel::LP_NONE, false, false};
    struct Placed {
        aboutLinks::Link* link;
        const aboutLinks::Design& design;
        double left, top;
        bool shown;
    };
    for (const Placed& p :
         {Placed{&mlnkW, web, WebLeft, WebTop, true}, Placed{&mlnkM, mail, MailLeft, MailTop, true},
          Placed{&mlnkS, mail, MailLeft, SupportLinkTop, true}, Placed{&mlnkLogo, hidden, PictureLinkLeft, 255, false},
          Placed{&mlnkCountryFlag, hidden, PictureLinkLeft, 960, false},
          Placed{&mlnkService, hidden, PictureLinkLeft, 1530, false},
          Placed{&mlnkSimilarProgram, hidden, PictureLinkLeft, 3090, false},
          Placed{&mlnkProgramIcon, hidden, ProgramLinkLeft, 0, false}})
        plat::skipOnFailure([&] {
            *p.link = aboutLinks::makeLink(this, p.design);
            // Each link is placed through its surface widget. Shown links keep their own size;
            // hidden ones become 480-twip squares out of sight.
            QWidget* surface = aboutLinks::surfaceOf(*p.link);
            place(surface, designPixels(p.left), designPixels(p.top));
            if (p.shown) return;
            surface->resize(designPixels(PictureLinkSize), designPixels(PictureLinkSize));
            surface->hide();
        });
}

// Form_Load runs before showForm, so the values, size and centring are in place before the window
// appears.
void frmAbout::showWindow(plat::ui::Modality modality, QWidget* owner) {
    Form_Load();
    plat::ui::showForm(this, modality, owner);
}

// Applies the stored values in small steps, each in its own skipOnFailure, so one failing step
// still lets the later ones run.
void frmAbout::Form_Load() {
    using aboutLinks::reach;
    using plat::ui::setForeColor;
    // Measures twips per pixel against 15: at 15 twips per pixel the factor is 1, and at 12 it is
    // 1.25. Form_Resize passes it to the etched lines.
    plat::skipOnFailure([&] { mPixelFactor = 15.0 / plat::ui::twipsPerPixel(); });
    // The sound player exists only between load and unload.
    plat::skipOnFailure([&] { mSounds = std::make_unique<clsSounds>(); });
    plat::skipOnFailure([&] { setAutoRedraw(true); });
    plat::skipOnFailure([&] {
        // The title changes all three of its labels, each other array its two; the notice is
        // handled separately below.
        for (auto* group : {lblT.data(), lblP.data(), lblV.data(), lblC.data()})
            for (size_t i = 0; i < (group == lblT.data() ? lblT.size() : 2); ++i) {
                QFont face = group[i]->font();
                face.setFamily(FontNameChange);
                group[i]->setFont(face);
            }
        QFont face = lblWarn->font();
        face.setFamily(FontNameChange);
        lblWarn->setFont(face);
    });
    plat::skipOnFailure([&] {
        // CustomVisible both shows and enables the custom button.
        cmdCustom->setVisible(plat::isTrue(CustomVisible));
        cmdCustom->setEnabled(plat::isTrue(CustomVisible));
    });
    plat::skipOnFailure([&] { setBackColor(SplashBackColor); });
    // The three visible links take the window's background colour.
    for (const aboutLinks::Link* link : {&mlnkW, &mlnkM, &mlnkS})
        plat::skipOnFailure([&] { reach(*link).setBackColor(SplashBackColor); });
    // The band's border uses the etched lines' fore colour.
    plat::skipOnFailure([&] { Shape1->setBorderColor(LineEtchedForeColor); });
    plat::skipOnFailure([&] {
        imgLogo->setPicture(libraryIcon(LogoAtRest));
        imgLogo->setToolTip(YourCompanyName);
    });
    plat::skipOnFailure([&] {
        // Only element 0 is set; the changed handler copies it to the shadows.
        lblT[0]->setCaption(TitleName);
        lblP[0]->setCaption(ProgramCopyWrite);
        lblV[0]->setCaption(Versional);
    });
    plat::skipOnFailure([&] {
        // The web link shows its own address as its caption.
        reach(mlnkW).setLinkAddress(WebAddress);
        reach(mlnkW).setLinkCaption(WebAddress);
    });
    plat::skipOnFailure([&] { lblC[0]->setCaption(YourCompanyName); });
    plat::skipOnFailure([&] {
        // The notice's weight comes from WarnFontBold and is set before its caption.
        QFont bold = lblWarn->font();
        bold.setBold(plat::isTrue(WarnFontBold));
        lblWarn->setFont(bold);
        lblWarn->setCaption(WarnCaption);
    });
    plat::skipOnFailure([&] {
        lblA->setCaption(AuthorCaption);
        lblS->setCaption(SupportCaption);
    });
    // Support and mail share subject and body, and each link shows its address as caption.
    for (auto [link, address] : {std::pair{&mlnkS, &SupportToAddress}, std::pair{&mlnkM, &MailToAddress}})
        plat::skipOnFailure([&] {
            reach(*link).setLinkAddress(*address);
            reach(*link).setLinkSubject(MailToSubject);
            reach(*link).setLinkBody(MailToBody);
            reach(*link).setLinkCaption(*address);
        });
    plat::skipOnFailure([&] {
        // These colours replace the system defaults set in the constructor.
        setForeColor(lblWarn, WarnForeColor);
        setForeColor(lblT[0], TitleNameForeColor);
        setForeColor(lblT[1], TitleNameShadowColor);
        setForeColor(lblT[2], TitleNameTriShadowColor);
        setForeColor(lblP[0], ProgramCopyWriteForeColor);
        setForeColor(lblP[1], ProgramCopyWriteShadowColor);
        setForeColor(lblV[0], VersionalForeColor);
        setForeColor(lblV[1], VersionalShadowColor);
    });
    plat::skipOnFailure([&] {
        // The web link switches to the address's shadow colour when hot.
        reach(mlnkW).setLinkNormalColor(WebAddressForeColor);
        reach(mlnkW).setLinkHotColor(WebAddressShadowColor);
    });
    plat::skipOnFailure([&] {
        setForeColor(lblC[0], YourCompanyNameForeColor);
        setForeColor(lblC[1], YourCompanyNameShadowColor);
    });
    // The mail links keep one colour under the mouse.
    for (auto [link, color] : {std::pair{&mlnkS, SupportToAddressForeColor}, std::pair{&mlnkM, MailToAddressForeColor}})
        plat::skipOnFailure([&] {
            reach(*link).setLinkNormalColor(color);
            reach(*link).setLinkHotColor(color);
        });
    // Address of the logo's hidden link, which a click on the logo opens.
    plat::skipOnFailure([&] { reach(mlnkLogo).setLinkAddress(LogoWebAddress); });
    // The optional pictures: shown, explained and enabled only when present.
    for (auto [image, picture, tip, link, address] :
         {std::tuple{imgCountryFlag, &FlagIcon, &FlagCountryToolTip, &mlnkCountryFlag, &CountryFlagWebAddress},
          std::tuple{imgService, &ServiceIcon, &ServiceToolTip, &mlnkService, &ServiceWebAddress},
          std::tuple{imgSimilarProgram, &SimilarProgramIcon, &SimilarProgramToolTip, &mlnkSimilarProgram,
                     &SimilarProgramWebAddress}}) {
        // Without a present picture, the image stays disabled with no tooltip, and its link gets
        // no address here.
        if (!holds(*picture)) continue;
        plat::skipOnFailure([&] { image->setPicture(*picture); });
        plat::skipOnFailure([&] { image->setToolTip(*tip); });
        plat::skipOnFailure([&] { image->setEnabled(true); });
        plat::skipOnFailure([&] { reach(*link).setLinkAddress(*address); });
    }
    // Plain "OK" replaces "&OK", so the ampersand no longer marks an access key.
    plat::skipOnFailure([&] { cmdOK->setText(QStringLiteral("OK")); });
    plat::skipOnFailure([&] {
        // With OnLoad set, the window closes itself once after Timer1Ms.
        if (!plat::isTrue(OnLoad)) return;
        Timer1->setInterval(Timer1Ms);
        Timer1->setEnabled(true);
    });
    // The program icon and its link address are set only when the splash icon is present.
    if (holds(SplashIcon)) {
        plat::skipOnFailure([&] { imgProgramIcon->setPicture(SplashIcon); });
        plat::skipOnFailure([&] { reach(mlnkProgramIcon).setLinkAddress(ProgramIconWebAddress); });
    }
    plat::skipOnFailure([&] {
        if (holds(BGPicture)) imgB->setPicture(BGPicture);
    });
    // The background image is placed even when no picture was set.
    plat::skipOnFailure([&] { place(imgB, BGPLeft, BGPTop); });
    // Sizing comes after the captions and fonts are set, since the title width and notice height
    // feed the outer size.
    sizeAndPlace();
    // A file test that fails lets the sound go to the player.
    if (plat::isTrue(SoundsOnOff) && mSounds)
        playWindowSounds(*mSounds, WaveFileName, MidiFileName, UntestedSound::Play);
    // From ServiceOff, the first switch increments to 101, which becomes FirstServiceBitmap unless
    // 101 already lies in the service range.
    mServiceBitmap = ServiceOff;
    // Hand cursor for all five pictures; Form_Unload drops it again.
    for (plat::ui::Image* image : {imgProgramIcon, imgLogo, imgCountryFlag, imgService, imgSimilarProgram})
        plat::skipOnFailure([&] { image->setMouseIcon(handCursor()); });
}

// Fixes the window's size in pixels from layout rules in twips, then centres it. Centring comes
// last so it uses the final size.
void frmAbout::sizeAndPlace() {
    plat::skipOnFailure([&] {
        // The outer width comes from the current width and the title label's width, rounded to
        // whole pixels.
        const double outer = aboutLayout::outerWidthTwips(plat::ui::pixelsToTwips(width()), lblT[0]->width());
        setFixedWidth(int(std::lround(plat::ui::twipsToPixels(outer))));
    });
    plat::skipOnFailure([&] {
        const double outer = aboutLayout::outerHeightTwips(plat::ui::pixelsToTwips(height()), lblWarn->height());
        setFixedHeight(int(std::lround(plat::ui::twipsToPixels(outer))));
    });
    plat::skipOnFailure([&] { plat::ui::centreOnScreen(this); });
}

void frmAbout::resizeEvent(QResizeEvent* event) {
    plat::ui::Form::resizeEvent(event);
    Form_Resize();
}

// Anchors the buttons bottom-right. With w 543 and an OK width of 79, OK sits at x 456 and the
// custom button at 371. The band then takes the full height.
void frmAbout::Form_Resize() {
    const int w = contentsRect().width(), h = contentsRect().height();
    plat::skipOnFailure([&] { place(cmdOK, w - cmdOK->width() - ButtonRight, h - cmdOK->height() - ButtonBottom); });
    plat::skipOnFailure([&] { place(cmdCustom, clientPos(cmdOK).x() - CustomOffset, clientPos(cmdOK).y()); });
    plat::skipOnFailure([&] { Shape1->setSize(Shape1->bounds().width(), h); });
    plat::skipOnFailure([&] {
        // The etched lines follow the pixel factor, the width and the notice's bottom, so they
        // move with the notice's grown height.
        const int noticeBottom = clientPos(lblWarn).y() + lblWarn->height();
        for (const aboutLayout::EtchedLine& line : aboutLayout::etchedLines(mPixelFactor, w, noticeBottom))
            modPubs::DrawEtchedLine(*this, line.x, line.y, line.length, LineEtchedShadowColor, LineEtchedForeColor);
    });
}

// Only F1 (112) is reported, on release; the shift state is ignored.
void frmAbout::Form_KeyUp(int keyCode, int) {
    if (keyCode != KeyF1) return;
    plat::skipOnFailure([&] {
        if (auto state = mc_State.lock()) state->RaiseF1keypressed();
    });
}

// Counts releases of any button and passes the button and count narrowed to int16_t.
void frmAbout::imgProgramIcon_MouseUp(int button) {
    // At the limit the count stays, and the event still comes.
    if (IconClicks < MaxClicks) ++IconClicks;
    plat::skipOnFailure([&] {
        int16_t pressed = int16_t(button);
        int16_t clicks = IconClicks;
        if (auto state = mc_State.lock()) state->RaiseProgramIconClick(pressed, clicks);
    });
}

// Switches only while no hold-off runs. The bitmap number wraps to FirstServiceBitmap when it
// leaves the range up to LastServiceBitmap, and Timer2 then loads it.
void frmAbout::imgService_MouseMove() {
    if (mServiceTicks > 0) return;
    mServiceTicks = 0;
    ++mServiceBitmap;
    if (mServiceBitmap < clsAbout::FirstServiceBitmap || mServiceBitmap > clsAbout::LastServiceBitmap)
        mServiceBitmap = clsAbout::FirstServiceBitmap;
    Timer2->setEnabled(true);
}

// The first tick loads the bitmap and sets the count to 2. Each later tick adds 2 (3 then 4, and
// so on), so from 98 a tick reaches 100. The next tick's 101 ends the hold-off after 51 ticks in
// all and resets the count to 0.
void frmAbout::Timer2_Timer() {
    using aboutLinks::reach;
    ++mServiceTicks;
    if (mServiceTicks >= ServiceHoldOffEnd) {
        Timer2->setEnabled(false);
        mServiceTicks = 0;
        return;
    }
    if (mServiceTicks >= 2) {
        ++mServiceTicks;
        return;
    }
    plat::skipOnFailure([&] {
        // The loaded bitmap replaces the ServiceIcon property itself, not only the image.
        ServiceIcon =
            plat::ui::loadResPicture(QString::fromLatin1(Library), mServiceBitmap, plat::ui::ResourceKind::Bitmap);
    });
    plat::skipOnFailure([&] {
        // When the bitmap is missing, the previous picture stays, but the hold-off still runs.
        if (!holds(ServiceIcon)) return;
        imgService->setPicture(ServiceIcon);
        imgService->setToolTip(ServiceToolTip);
        imgService->setEnabled(true);
        reach(mlnkService).setLinkAddress(ServiceWebAddress);
    });
    mServiceTicks = 2;
}

// Disabled first, so the auto-close fires only once.
void frmAbout::Timer1_Timer() {
    Timer1->setEnabled(false);
    plat::skipOnFailure([&] { close(); });
}

// Turns off AutoRedraw before unloading, unless already unloaded.
void frmAbout::Form_QueryUnload() {
    if (unloaded()) return;
    plat::skipOnFailure([&] { setAutoRedraw(false); });
}

// Drops the mouse icons, clears the text properties, stops both timers and releases the pictures
// before finishing the unload.
void frmAbout::Form_Unload() {
    if (unloaded()) return;
    for (plat::ui::Image* image : {imgProgramIcon, imgLogo, imgCountryFlag, imgService, imgSimilarProgram})
        image->setMouseIcon(nullptr);
    for (QString* text : {&WarnCaption, &AuthorCaption, &MailToSubject, &MailToAddress, &WebAddress, &Versional,
                          &ProgramCopyWrite, &TitleName, &YourCompanyName, &SimilarProgramToolTip, &FlagCountryToolTip,
                          &ServiceToolTip, &SimilarProgramWebAddress, &ServiceWebAddress, &CountryFlagWebAddress,
                          &SupportCaption, &SupportToAddress, &LogoWebAddress, &ProgramIconWebAddress})
        text->clear();
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    for (plat::ui::Image* image : {imgSimilarProgram, imgCountryFlag, imgLogo, imgProgramIcon})
        image->setPicture(nullptr);
    // Resetting the shared references drops this window's hold on the pictures.
    for (plat::ui::PictureRef* picture : {&SimilarProgramIcon, &ServiceIcon, &FlagIcon, &SplashIcon, &BGPicture})
        picture->reset();
    // The player's end stops the sounds it started.
    mSounds.reset();
    finishUnload();
}

} // namespace Pellora

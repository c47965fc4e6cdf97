/*
 * Builds the checker dialog from twip measures converted to pixels and drives its life. The first
 * show loads the caller's icon and title, then a 500 ms single-shot timer starts the check run
 * once the dialog has painted. reject works with that run: a close during it only sets
 * closeAsked_, and the run unloads and closes when it ends. firstLook returns the controls and
 * height to their hidden starting state.
 */
#include "frmVerchk.h"

#include "art.h"

#include <updateinfo/update_server.h>

#include <plat/base/pump.h>
#include <plat/ui/picture.h>
#include <plat/ui/units.h>
#include <plat/ui/window_object.h>

#include <QFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <numeric>

namespace Caddix {
namespace {

// Fixed client width in twips.
constexpr int ClientWidth = 8550;
constexpr int CommandCount = 6;
constexpr std::array<const char*, CommandCount> CommandCaptions{"&Close",
                                                                "Download exe install site 1",
                                                                "Download exe install site 2",
                                                                "Download zip file site 1",
                                                                "Download zip file site 2",
                                                                "Download the self installing exe file"};
// Client height before any outcome; setHeightTwips expects this plus FrameHeight.
constexpr int DesignClientHeight = 1890;
// The Part's window heights include the frame: the client is this much lower.
constexpr int FrameHeight = 480;

// Rounds the converted pixel value to the nearest whole pixel.
int px(int twips) { return int(plat::ui::twipsToPixels(twips) + 0.5); }

// The option row spans the text box below it.
constexpr int OptionRowLeft = 75;
constexpr int OptionRowRight = 8505;

// The width an option button needs to show its whole caption beside its indicator.
int captionWidth(const QRadioButton* option) {
    QStyleOptionButton look;
    look.initFrom(option);
    look.text = option->text();
    // The caption's left offset comes from the style's contents rectangle; the caption's own width
    // is added to it, with mnemonics taken into account.
    const QRect text = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &look, option);
    return text.left() + option->fontMetrics().size(Qt::TextShowMnemonic, option->text()).width();
}

// The designed widths leave the longer captions too little room beside the indicator in a face
// of Tahoma's widths. Where one does not fit, the row is laid out again across the same span:
// each option as wide as its caption, the room left over shared out equally.
void fitOptionRow(const std::array<QRadioButton*, 6>& options) {
    std::array<int, 6> needed{};
    bool fits = true;
    for (size_t i = 0; i < options.size(); ++i) {
        needed[i] = captionWidth(options[i]);
        // The row is left alone only when every caption fits its designed width.
        fits = fits && needed[i] <= options[i]->width();
    }
    if (fits) return;
    const int span = px(OptionRowRight) - px(OptionRowLeft);
    // Spare room is split evenly and integer division drops the remainder; when the captions
    // together exceed the span, spare is 0. For example, a span of 600 px with captions adding up
    // to 540 gives each of the six options 10 px more.
    const int spare = std::max(0, span - std::accumulate(needed.begin(), needed.end(), 0)) / int(options.size());
    int left = px(OptionRowLeft);
    for (size_t i = 0; i < options.size(); ++i) {
        options[i]->setGeometry(left, options[i]->y(), needed[i] + spare, options[i]->height());
        left += needed[i] + spare;
    }
}

} // namespace

frmVerchk::frmVerchk() {
    setWindowTitle(QStringLiteral("#"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The caller owns the dialog and reads its fields after it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The delay lets the dialog appear before the blocking run starts.
    tmrCheck.setInterval(500);
    tmrCheck.setSingleShot(true);
    QObject::connect(&tmrCheck, &QTimer::timeout, this, [this] {
        tmrCheck.stop();
        RunUpdateCheck();
    });

    Shape1 = new QLabel(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setAutoFillBackground(true);
    place(Shape1, -15, -15, 8580, 1440);
    lblAddress = new plat::ui::Label(this);
    QFont bold = font();
    bold.setBold(true);
    lblAddress->setFont(bold);
    lblAddress->setWordWrap(true);
    lblAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblAddress, 1208, 45, 6135, 1320);
    imgIco = new QLabel(this);
    place(imgIco, 120, 120, 480, 480);
    Image1[0] = new QLabel(this);
    place(Image1[0], 480, 465, 480, 480);
    Image1[1] = new QLabel(this);
    place(Image1[1], 105, 825, 480, 480);

    // Left, top, width and height in twips, indexed like cmdGo.
    const std::array<std::array<int, 4>, 6> buttons{{{2963, 1485, 2625, 360},
                                                     {1598, 4350, 2625, 360},
                                                     {4328, 4350, 2625, 360},
                                                     {1598, 5130, 2625, 360},
                                                     {4328, 5130, 2625, 360},
                                                     {1598, 3570, 5355, 360}}};
    for (int i = 0; i < CommandCount; ++i) {
        cmdGo[i] = new QPushButton(QString::fromLatin1(CommandCaptions[i]), this);
        QObject::connect(cmdGo[i], &QPushButton::clicked, this, [this, i] { cmdGo_Click(i); });
        place(cmdGo[i], buttons[i][0], buttons[i][1], buttons[i][2], buttons[i][3]);
        // Only Close is shown at first; the others wait for a found update.
        if (i > 0) {
            cmdGo[i]->setVisible(false);
            cmdGo[i]->setEnabled(false);
        }
    }
    const std::array<const char*, 6> infos{"Whats New",      "Recent Changes", "Requirements",
                                           "Known Problems", "Installation",   "Lic. Agreement"};
    const std::array<int, 6> infoLeft{75, 1488, 2901, 4314, 5727, 7140};
    for (int i = 0; i < 6; ++i) {
        optInfos[i] = new QRadioButton(QString::fromLatin1(infos[i]), this);
        place(optInfos[i], infoLeft[i], 1890, 1335, 255);
        optInfos[i]->setVisible(false);
        optInfos[i]->setEnabled(false);
        // Selecting one from code runs its Click too, as the check run relies on.
        QObject::connect(optInfos[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optInfos_Click(i);
        });
    }
    fitOptionRow(optInfos);
    txtWN = new QPlainTextEdit(this);
    txtWN->setReadOnly(true);
    txtWN->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(txtWN, 75, 2160, 8430, 1065);
    txtWN->setVisible(false);
    txtWN->setEnabled(false);
    const std::array<int, 3> sizeTop{4080, 4890, 3285}; // lblSize(0), (1), (2)
    for (int i = 0; i < 3; ++i) {
        lblSize[i] = new plat::ui::Label(this);
        lblSize[i]->setCaption(QStringLiteral("#"));
        place(lblSize[i], 4238, sizeTop[i], 135, 195);
        lblSize[i]->setAutoSize(true);
    }
    // Starts at the design client height; later changes go through setHeightTwips, which works in
    // window heights that include the frame.
    setFixedSize(px(ClientWidth), px(DesignClientHeight));
}

void frmVerchk::place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}

// Adds FrameHeight back, so setHeightTwips(4530) gives a 4050-twip client that reads back as about
// 4530, within rounding.
int frmVerchk::heightTwips() const { return int(plat::ui::pixelsToTwips(height()) + 0.5) + FrameHeight; }

void frmVerchk::setHeightTwips(int twips) { setFixedSize(width(), px(twips - FrameHeight)); }

void frmVerchk::firstLook() {
    setHeightTwips(DesignClientHeight + FrameHeight);
    for (QRadioButton* option : optInfos) {
        option->setEnabled(false);
        option->setVisible(false);
    }
    txtWN->setEnabled(false);
    txtWN->setVisible(false);
    for (int i = 0; i < CommandCount; ++i) {
        cmdGo[i]->setEnabled(false);
        if (i > 0) cmdGo[i]->setVisible(false);
    }
    // With the tag cleared, Close closes the dialog again.
    cmdGoTag.clear();
    cmdGo[0]->setText(QString::fromLatin1(CommandCaptions[0]));
}

void frmVerchk::showIcon(int index, int number) {
    Image1[index]->setPixmap(caddixIcon(number));
    // Records the number each image shows; unload resets it to 0.
    image1Icon[index] = number;
}

void frmVerchk::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // load runs on the first show only.
    if (!loaded_) load();
}

void frmVerchk::load() {
    loaded_ = true;
    // A missing or empty picture leaves the default window icon.
    if (CapIcon && !CapIcon->isEmpty()) {
        plat::ui::setWindowIconPicture(this, CapIcon);
        imgIco->setPixmap(QPixmap::fromImage(CapIcon->image()));
    }
    setWindowTitle(ProgramShortName + QStringLiteral(" Update checker"));
    lblAddress->setCaption(QStringLiteral("Retrieving Update Information\n\nPlease wait..."));
    showIcon(0, icon::Checker);
    cmdGo[0]->setEnabled(false);
    ProgramsListOfVersionsURL = updateinfo::makerWebServer() + QStringLiteral("/programs/zvek_programs.txt");
    plat::doEvents();
    // The run starts from the timer, after this returns and the dialog has painted.
    tmrCheck.start();
}

void frmVerchk::reject() {
    // Escape ends the dialog as its close box does. During the run this cancels its download;
    // the run then ends and unloads, so the dialog stays up (its close event is ignored) until then.
    if (running_) {
        closeAsked_ = true;
        return;
    }
    unload();
    QDialog::reject();
}

// Releases the caller's icon and clears the images and texts. Controls and flags are left as they
// are, so runDone_ still stops another run.
void frmVerchk::unload() {
    CapIcon.reset();
    imgIco->clear();
    for (int i = 0; i < 2; ++i) {
        Image1[i]->clear();
        image1Icon[i] = 0;
    }
    for (QString* s : {&ProgramNameEx, &ProgramURLpath, &ProgramURLsite, &ProgramShortName, &WhatsNew, &RecentChanges,
                       &Requirements, &KnownProblems, &Installation, &Licenseagreement, &ProgramDownLoadUpdateURL})
        s->clear();
    for (QString& s : ProgramDownLoadURL) s.clear();
}

} // namespace Caddix

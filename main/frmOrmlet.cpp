// The main window's controls as designed: kinds, places (twips of the client area), initial
// properties, menus and toolbar buttons, and the wiring of their events to the handlers.
#include "frmOrmlet.h"

#include "art/art.h"
#include "failsafe.h"
#include "frmOrmletCommandWindow.h"
#include "version.h"

#include <commands/buttons.h>
#include <commands/commands.h>
#include <commands/menus.h>

#include <plat/ui/combobox.h>
#include <plat/ui/dragdrop.h>
#include <plat/ui/input.h>
#include <plat/ui/label.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/statusbar.h>
#include <plat/ui/textbox.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>

#include <QEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>

using namespace plat::ui;

QPointer<frmOrmlet> frmOrmlet::s_shared;

namespace {
// The client area as designed, in twips.
constexpr double kDesignClientWidth = 9705;
constexpr double kDesignClientHeight = 4215;
// The least room the grid keeps below the toolbars, in twips: its rows stay readable.
constexpr double kSmallestGridHeight = 1440;
// Where the magnifier waits while it is not in use: outside the client area.
constexpr double kParkedLeft = -20000;

const OleColor kWindow = syscolor::ole(syscolor::Window);
const OleColor kWindowText = syscolor::ole(syscolor::WindowText);

void place(QWidget* w, double left, double top, double width, double height) {
    setTwipsRect(w, {left, top, width, height});
}

QFont designFont(const QString& name, double points) {
    QFont f(plat::fonts::drawableFamily(name));
    f.setPixelSize(qMax(1, qRound(pointsToPixels(points))));
    return f;
}

PictureBox* pictureBox(QWidget* parent, OleColor back, OleColor fore, const QString& font, double points) {
    auto* box = new PictureBox(parent);
    box->setBackColor(back);
    box->setForeColor(fore);
    box->setFontName(font);
    box->setFontSize(points);
    return box;
}
} // namespace

frmOrmlet::frmOrmlet(QWidget* parent) : frmOrmlet(LoadLater{}, parent) { Load(); }

frmOrmlet::frmOrmlet(LoadLater, QWidget* parent) : QMainWindow(parent) {
    failsafe::run([this] { Form_Initialize(); });
    setWindowTitle(QString::fromLatin1(ormlet::kProgramDescription));
    setWindowIcon(art::programIcon());
    CreateControls();
    CreateToolbars();
    CreateMenus();
    CreateStatusBar();
    ConnectHandlers();
    ConnectCommands();
    const int menuHeight = menuBar()->sizeHint().height();
    resize(qRound(twipsToPixels(kDesignClientWidth)), qRound(twipsToPixels(kDesignClientHeight)) + menuHeight);
}

void frmOrmlet::Load() {
    if (loading_ || loaded_) return;
    loading_ = true;
    failsafe::run([this] { Form_Load(); });
    loading_ = false;
    if (closeAfterLoad_) close();
}

frmOrmlet::~frmOrmlet() = default;

frmOrmlet& frmOrmlet::shared() {
    if (!s_shared) {
        s_shared = new frmOrmlet;
        s_shared->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *s_shared;
}

frmOrmlet* frmOrmlet::sharedIfAny() { return s_shared.data(); }

bool frmOrmlet::isPressed(int toolbar, const QString& key) const {
    if (toolbar < 0 || toolbar > 2 || !tbOrmlets[size_t(toolbar)]) return false;
    const ToolButton* b = tbOrmlets[size_t(toolbar)]->button(key);
    return b && b->value() != 0;
}

void frmOrmlet::CreateControls() {
    client_ = new QWidget(this);
    client_->setMouseTracking(true);
    client_->installEventFilter(this);
    setCentralWidget(client_);

    for (auto*& bar : tbOrmlets) bar = new Toolbar(client_);

    // Hidden masks of the drag cursor: 32 x 32 pixels, magenta ground.
    for (PictureBox** mask : {&picAnd, &picXor}) {
        *mask = pictureBox(client_, 0xFF00FF, 0, QStringLiteral("Courier New"), 20.25);
        (*mask)->setBorder(false);
        (*mask)->setScaleMode(ScaleMode::Pixels);
        (*mask)->setAutoRedraw(true);
        (*mask)->hide();
    }
    place(picAnd, 0, 1935, 480, 480);
    place(picXor, 0, 2565, 480, 480);
    picAnd->setPicture(art::dragMaskAnd());
    picXor->setPicture(art::dragMaskXor());

    picPV = pictureBox(client_, kWindow, kWindowText, QStringLiteral("Verdana"), 9);
    picPV->setScale(0, 0, 197.9973, 198.0149);
    place(picPV, 0, 885, 1800, 2055);

    lblSP = new Label(picPV);
    lblSP->setFont(designFont(QStringLiteral("Verdana"), 27.75));
    setBackColor(lblSP, kWindow);
    setForeColor(lblSP, kWindowText);
    lblSP->setAutoFillBackground(true);
    lblSP->setAutoSize(true);
    lblSP->setCaption(QStringLiteral(" "));
    lblSP->move(0, 0);
    lblSP->hide();

    picMap = pictureBox(client_, kWindow, kWindowText, QStringLiteral("Verdana"), 8.25);
    picMap->setMouseTracking(true);
    place(picMap, 1815, 885, 7875, 2055);

    shp2 = new Shape(picMap);
    shp2->setBorderColor(0xFF80FF);
    shp2->setBorderStyle(DrawStyle::Dot);
    shp2->hide();
    shp1 = new Shape(picMap);
    shp1->setBorderColor(0xFF);
    shp1->setBorderStyle(DrawStyle::Solid);

    // The magnifier lies over the grid while it is in use; it is always shown, parked outside.
    picLrg = pictureBox(client_, 0xFFFFFF, 0, QStringLiteral("Verdana"), 8.25);
    picLrg->setScaleMode(ScaleMode::Pixels);
    picLrg->setFocusPolicy(Qt::NoFocus);
    place(picLrg, kParkedLeft, 405, 7875, 2055);
    picLrg->raise();

    // Surfaces of the window that take no drops.
    for (QWidget* w : std::initializer_list<QWidget*>{picPV, lblSP}) (new DropTarget(w))->setRefuseAll(true);
    new DropTarget(picMap);

    rtbOrm.setFontName(QStringLiteral("Verdana"));
    rtbOrm.setFontSize(8.5);
    rtbOrm.setText(QStringLiteral(" "));
    CreateColorPicker();
}

void frmOrmlet::CreateToolbars() {
    for (const auto& [key, image] : art::toolbarImages()) imlstOrm.add(key, image);

    // The holding box lies on the first slot of toolbar 0; the size list and the two font lists
    // (one shown at a time) on the slot of toolbar 1. The commands place them on the slots.
    const std::vector<ToolButton*> slots0 = commands::addToolbarButtons(*tbOrmlets[0], 0);
    txtHpen = new TextBox;
    txtHpen->resize(qRound(twipsToPixels(commands::design::HoldingBoxWidth)), qRound(twipsToPixels(300)));
    slots0.front()->addControl(txtHpen);

    const std::vector<ToolButton*> slots1 = commands::addToolbarButtons(*tbOrmlets[1], 1);
    cboSz = new ComboBox;
    cboSz->resize(qRound(twipsToPixels(commands::design::SizeListWidth)), cboSz->sizeHint().height());
    slots1.front()->addControl(cboSz);
    for (size_t i = 0; i < cboOrmFonts.size(); ++i) {
        cboOrmFonts[i] = new ComboBox;
        cboOrmFonts[i]->setSorted(true);
        cboOrmFonts[i]->resize(qRound(twipsToPixels(commands::design::FontListWidth)), cboSz->height());
        slots1.front()->addControl(cboOrmFonts[i]);
    }
    cboOrmFonts[1]->setVisible(false);
    cboOrmFonts[1]->setEnabled(false);

    // The third toolbar has no buttons; it takes no room.
    tbOrmlets[2]->hide();
}

void frmOrmlet::CreateMenus() {
    const commands::OrmletMenus m = commands::addOrmletMenus(*menuBar(), this);
    mnuFile = m.mnuFile;
    mnuEdit = m.mnuEdit;
    mnuOption = m.mnuOption;
    mnuView = m.mnuView;
    mnuAbout = m.mnuAbout;
    mnuFiles = m.mnuFiles;
    mnuEdits = m.mnuEdits;
    mnuOptions = m.mnuOptions;
    mnuCBOt = m.mnuCBOt;
    mnuViews = m.mnuViews;
    mnuAbouts = m.mnuAbouts;
}

void frmOrmlet::CreateStatusBar() {
    stbOrms = new StatusBar(client_);
    stbOrms->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    StatusPanel* size = stbOrms->addPanel(270, PanelAutoSize::Contents);
    size->setMinWidth(270);
    size->setToolTip(QStringLiteral("Font Size Preview"));
    StatusPanel* name = stbOrms->addPanel(5100, PanelAutoSize::Spring);
    name->setMinWidth(1440);
    // The keystroke panels widen for a text that does not fit their design width.
    for (const QPixmap& sign : {art::hoverPanelIcon(), art::selectionPanelIcon()}) {
        StatusPanel* keys = stbOrms->addPanel(2000, PanelAutoSize::Contents);
        keys->setMinWidth(2000);
        keys->setPicture(sign);
    }
    name->setPicture(art::hoverPanelIcon());
    (new DropTarget(stbOrms))->setRefuseAll(true);
}

void frmOrmlet::ConnectHandlers() {
    using failsafe::guard;
    connect(picMap, &PictureBox::mouseDown, this, guard(this, &frmOrmlet::picMap_MouseDown));
    connect(picMap, &PictureBox::mouseMove, this, guard(this, &frmOrmlet::picMap_MouseMove));
    connect(picMap, &PictureBox::mouseUp, this, guard(this, &frmOrmlet::picMap_MouseUp));
    connect(picMap, &PictureBox::keyDown, this, guard(this, &frmOrmlet::picMap_KeyDown));
    connect(picMap, &PictureBox::gotFocus, this, guard(this, &frmOrmlet::picMap_GotFocus));
    connect(picMap, &PictureBox::lostFocus, this, guard(this, &frmOrmlet::picMap_LostFocus));
    connect(picPV, &PictureBox::gotFocus, this, guard(this, &frmOrmlet::picPV_GotFocus));
    connect(picPV, &PictureBox::mouseMove, this, guard(this, &frmOrmlet::picPV_MouseMove));
    picPV->setMouseTracking(true);
    connect(lblSP, &Label::changed, this, guard(this, &frmOrmlet::lblSP_Change));
    connect(picLrg, &PictureBox::mouseUp, this, guard(this, &frmOrmlet::picLrg_MouseUp));
    connect(stbOrms, &StatusBar::mouseMove, this, guard(this, &frmOrmlet::stbOrms_MouseMove));
    for (int i = 0; i < int(tbOrmlets.size()); ++i) {
        tbOrmlets[size_t(i)]->setMouseTracking(true);
        connect(tbOrmlets[size_t(i)], &Toolbar::mouseMove, this, [this, i](int button, int shift, double x, double y) {
            failsafe::run([&] { tbOrmlets_MouseMove(i, button, shift, x, y); });
        });
    }
    ConnectFontHandlers();
    ConnectCopyHandlers();
    ConnectDragHandlers();
}

void frmOrmlet::AlignBars() {
    // Toolbars stack from the top in the order 0, 1, 2, each as tall as its rows at the
    // window's width; the status bar lies along the bottom.
    const int width = client_->width();
    int top = 0;
    for (Toolbar* bar : tbOrmlets) {
        if (!bar->isVisibleTo(client_)) continue;
        const int h = bar->heightForWidth(width);
        bar->setGeometry(0, top, width, h);
        top += h;
    }
    const int statusHeight = stbOrms->sizeHint().height();
    stbOrms->setGeometry(0, client_->height() - statusHeight, width, statusHeight);

    // The window is never narrower than the widest run of a toolbar that cannot wrap, nor too
    // short for its toolbars at its width, the status bar and some grid. Only a shown window
    // has its true width.
    if (!isVisible()) return;
    int minWidth = 0;
    for (const Toolbar* bar : tbOrmlets)
        if (bar->isVisibleTo(client_)) minWidth = qMax(minWidth, bar->minimumSizeHint().width());
    client_->setMinimumSize(minWidth, top + statusHeight + qRound(twipsToPixels(kSmallestGridHeight)));
}

void frmOrmlet::LayOutBars() {
    AlignBars();
    if (mCommands) mCommands->placeToolbarControls();
}

bool frmOrmlet::eventFilter(QObject* watched, QEvent* e) {
    if (watched == client_) {
        if (e->type() == QEvent::Show) {
            // A hidden toolbar arranges its buttons only once it is shown.
            LayOutBars();
        } else if (e->type() == QEvent::Resize) {
            LayOutBars();
            // The window's own resize handler runs from the end of loading on.
            if (loaded_) failsafe::run([this] { Form_Resize(); });
        } else if (e->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(e);
            failsafe::run([&] {
                Form_MouseMove(buttonsCode(m->buttons()), shiftCode(m->modifiers()), pixelsToTwips(m->position().x()),
                               pixelsToTwips(m->position().y()));
            });
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

bool frmOrmlet::event(QEvent* e) {
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowDeactivate) failsafe::run([this] { Form_LostFocus(); });
    if (e->type() == QEvent::WindowActivate) failsafe::run([this] { Form_Activate(); });
    return handled;
}

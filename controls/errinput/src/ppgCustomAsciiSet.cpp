/*
 * Lets the user mark which of the FlagCount character codes the first selected ErrInput's custom
 * set treats as invalid, with one check-box row per code in a single list. selectionChanged draws
 * the rows in the buddy's font and charset, then reads the flag string from GetCustomAsciiCodes
 * and ticks each code whose flag is InvalidFlag. applyChanges builds the flag string back from the
 * ticks and writes it through SetCustomAsciiCodes. filling_ is raised around every change the page
 * makes itself, so list signals do not count those as edits. A label shows the current row's
 * character and two code numbers.
 */
#include "ppgCustomAsciiSet.h"

#include "page_names.h"
#include "validation.h"

#include <plat/base/cp1252.h>
#include <plat/fonts/fonts.h>
#include <plat/ui/font_object.h>

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace Vintrel {

namespace {

const QString PageFontName = QStringLiteral("Tahoma");
constexpr double PageFontPoints = 8.25;
// Each entry keeps the code page's text of its code here; what it shows may differ (a symbol font
// shows the code's glyph).
constexpr int CodePageText = Qt::UserRole;

// The code page's character of a code; a list entry cannot hold code 0, so its text is empty.
QString codePageText(int code) {
    // Every code other than 0 becomes the single Unicode character of that code-page byte, so the
    // row index and the code are the same number.
    return code == 0 ? QString() : QString(QChar(plat::cp1252::toUnicode(uint8_t(code))));
}

} // namespace

ppgCustomAsciiSet::ppgCustomAsciiSet() : PropertyPage(pagecaption::CustomAsciiSet) {
    // The labels and buttons keep this font; the list is given the buddy's font in
    // selectionChanged.
    QFont pageFont(PageFontName);
    pageFont.setPointSizeF(PageFontPoints);
    setFont(pageFont);

    auto* lblSetAsciiCodes = new QLabel(QStringLiteral("Set Invalid Characters:"), this);
    lblAscii_ = new QLabel(this);
    lstCr_ = new QListWidget(this);
    auto* cmdSelectAll = new QPushButton(QStringLiteral("Select All"), this);
    auto* cmdSelectNone = new QPushButton(QStringLiteral("Select None"), this);
    auto* cmdDefault = new QPushButton(QStringLiteral("Default"), this);
    place(lblSetAsciiCodes, QStringLiteral("lblSetAsciiCodes"), {90, 120, 2685, 240});
    place(lblAscii_, QStringLiteral("lblAscii"), {3705, 0, 4095, 495});
    place(lstCr_, QStringLiteral("lstCr"), {90, 510, 7710, 4080});
    place(cmdSelectAll, QStringLiteral("cmdSelectAll"), {2370, 4710, 1725, 360});
    place(cmdSelectNone, QStringLiteral("cmdSelectNone"), {4215, 4710, 1725, 360});
    place(cmdDefault, QStringLiteral("cmdDefault"), {6060, 4710, 1725, 360});
    setSizeTwips(7890, 5160);

    // Marks are check boxes, one entry per code in one column.
    filling_ = true;
    // The rows are created only here, in code order, so row n is code n; markFrom, applyChanges
    // and selectionChanged all index rows by code.
    for (int code = 0; code < validation::FlagCount; ++code) {
        auto* item = new QListWidgetItem(codePageText(code), lstCr_);
        item->setData(CodePageText, codePageText(code));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    filling_ = false;

    // Moving the current row counts as an edit unless the page moved it itself, and it always
    // refreshes the code label.
    connect(lstCr_, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) setChanged(true);
        describeCurrent();
    });
    connect(lstCr_, &QListWidget::itemChanged, this, [this] {
        if (!filling_) setChanged(true);
    });
    // Keys reach the list itself and mouse clicks reach its viewport, so both are watched.
    lstCr_->installEventFilter(this);
    lstCr_->viewport()->installEventFilter(this);

    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { markAll(false); });
    // Default also replaces workingFlags_, whereas Select All and Select None change only the
    // ticks.
    connect(cmdDefault, &QPushButton::clicked, this, [this] {
        workingFlags_ = validation::defaultCustomFlags();
        markFrom(workingFlags_);
        makeFirstCurrent();
        setChanged(true);
    });
}

bool ppgCustomAsciiSet::eventFilter(QObject* watched, QEvent* event) {
    // Any key or button on the list is an edit.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    // There is no filling_ check here, because these events come from the user's input on the
    // list.
    case QEvent::KeyRelease: setChanged(true); break;
    default: break;
    }
    // The event is never consumed here, so the list still handles it after it is counted.
    return PropertyPage::eventFilter(watched, event);
}

void ppgCustomAsciiSet::selectionChanged() {
    const plat::ObjectRef font = property(prop::GetBuddyFont).toObject();
    const auto buddyFont = plat::ui::asFontObject(font);
    const int charset = property(prop::GetBuddyFontCharset).toInteger();
    // The rows are drawn in the buddy's font, so each character looks as it will in the buddy
    // control.
    lstCr_->setFont(buddyFont->font());
    // A symbol font keeps its glyphs at its own code points; the entries keep the code page's text.
    const bool symbol = charset == plat::fonts::kSymbolCharset;
    filling_ = true;
    // Starts at 1 because row 0 is code 0 and stays empty. A symbol charset shows charOfCode's
    // character; otherwise the row shows the code-page character again. CodePageText data is left
    // untouched, so describeCurrent reports the code-page character in both cases.
    for (int code = 1; code < validation::FlagCount; ++code)
        lstCr_->item(code)->setText(symbol ? QString(plat::fonts::charOfCode(uint8_t(code), true))
                                           : codePageText(code));
    filling_ = false;

    // A flag string shorter than FlagCount leaves the codes past its end unticked.
    workingFlags_ = property(prop::GetCustomAsciiCodes).toString();
    markFrom(workingFlags_);
    makeFirstCurrent();
}

void ppgCustomAsciiSet::markFrom(const QString& flags) {
    filling_ = true;
    for (int code = 0; code < validation::FlagCount; ++code) {
        // Only the exact InvalidFlag character ticks a row; any other character, or a missing one,
        // unticks it.
        const bool invalid = code < flags.size() && flags.at(code) == validation::InvalidFlag;
        lstCr_->item(code)->setCheckState(invalid ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

void ppgCustomAsciiSet::markAll(bool invalid) {
    // Gives markFrom a full-length string of a single flag, so every row ends up ticked or every
    // row ends up unticked.
    markFrom(QString(validation::FlagCount, invalid ? validation::InvalidFlag : validation::ValidFlag));
    makeFirstCurrent();
    setChanged(true);
}

void ppgCustomAsciiSet::makeFirstCurrent() {
    filling_ = true;
    // Done under filling_ so it is not an edit. describeCurrent is also called directly below,
    // because setCurrentRow sends no signal when row 0 is already current.
    lstCr_->setCurrentRow(0);
    filling_ = false;
    describeCurrent();
}

void ppgCustomAsciiSet::describeCurrent() {
    const QListWidgetItem* item = lstCr_->currentItem();
    const QString text = item ? item->data(CodePageText).toString() : QString();
    // Row 0, or no current row, clears the label.
    if (text.isEmpty()) {
        lblAscii_->clear();
        return;
    }
    const QString code = QStringLiteral(" (Ascii Code %1)");
    // The character is followed by two bracketed numbers: the first from plat::asc of the text,
    // the second its UTF-16 code unit.
    lblAscii_->setText(text + code.arg(plat::asc(text)) + code.arg(int(text.at(0).unicode())));
}

void ppgCustomAsciiSet::applyChanges() {
    QString flags;
    flags.reserve(validation::FlagCount);
    // Built from the rows rather than from workingFlags_, so the result is always FlagCount long,
    // whatever length the control returned.
    for (int code = 0; code < validation::FlagCount; ++code)
        flags += lstCr_->item(code)->checkState() == Qt::Checked ? validation::InvalidFlag : validation::ValidFlag;
    workingFlags_ = flags;
    letProperty(prop::SetCustomAsciiCodes, plat::Variant(flags));
}

// filling_ keeps the signals sent while the rows are removed from marking the page changed.
void ppgCustomAsciiSet::terminate() {
    filling_ = true;
    lstCr_->clear();
    filling_ = false;
}

} // namespace Vintrel

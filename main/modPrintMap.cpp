#include "modPrintMap.h"

#include "globals.h"

#include <grid/characters.h>
#include <plat/base/error.h>
#include <plat/base/pump.h>
#include <plat/base/variant.h>
#include <plat/fonts/fonts.h>
#include <plat/print/printer.h>
#include <plat/ui/messagebox.h>

#include <new>

namespace {

namespace mb = plat::ui::mb;

// Layout in twips.
constexpr double kHeadingTopFirstPage = 20;
constexpr double kHeadingShift = 20;  // extra shift of the heading to the left
constexpr double kEdgeInset = 20;     // frame and separators end this far from the right and bottom
constexpr double kFrameTop = 425;     // top of the frame and of the column separators
constexpr int16_t kFirstRowY = 500;   // top of a column's first row
constexpr double kLimitMargin = 500;  // the limits' distance from the bottom and right edges
constexpr int16_t kFirstColumnX = 50; // a separator stands this far left of its column
constexpr double kColumnStep = 1650;
constexpr double kTextDrop = 10; // text below the top of its row
constexpr double kRuleDrop = 75; // a row's rule below the line of its character
constexpr double kHeadingPoints = 8;
constexpr double kRowPoints = 12;
constexpr plat::ui::OleColor kBlack = 0;

const QString kTrailingSpaces = QStringLiteral("   ");

// Unwinds the printout: the user chose Abort, or the paper cannot hold a row.
struct Stop {
    bool tooSmall = false;
};

// A position kept between steps: the nearest 16-bit whole number (halves to even), error 6 when
// it does not fit.
int16_t whole(double v) { return plat::Variant(v).toInteger(); }

class ChartRun {
public:
    ChartRun(plat::print::Printer& printer, QWidget* owner) : p_(printer), owner_(owner) {}

    void run(const QString& fontName);
    // Puts the printer's font back and ends the document (what was drawn is printed); with
    // discardWithoutRows, a document that holds no row yet is thrown away instead. Never fails.
    void finish(bool discardWithoutRows);

private:
    template <typename F>
    bool step(F&& f);
    template <typename F>
    bool test(F&& condition);
    int ask(const plat::AutoError& e);
    [[noreturn]] void stopTooSmall();
    void headingBlock(bool firstPage);
    void newPage();
    void printRow(int code);

    plat::print::Printer& p_;
    QWidget* owner_;

    QString savedFont_;
    QString mapFont_;
    QString headingFont_;
    bool symbolFont_ = false;
    int16_t centreX_ = 0;
    int16_t columnX_ = 0;
    int16_t rowY_ = 0;
    int16_t bottomLimit_ = 0;
    int16_t rightLimit_ = 0;
    int16_t keystrokeWidth_ = 0;
    int rowsInColumn_ = 0;
    int rowsOnPage_ = 0;
    int rowsPrinted_ = 0;
};

// Runs one step under the printout's error handler: a failure asks Abort, Retry or Ignore.
// True when the step ran; false when it failed and the user chose Ignore.
template <typename F>
bool ChartRun::step(F&& f) {
    for (;;) {
        int answer;
        try {
            f();
            return true;
        } catch (const plat::AutoError& e) {
            answer = ask(e);
        } catch (const std::bad_alloc&) {
            answer = ask(plat::makeError(plat::err::OutOfMemory));
        } catch (const std::exception& e) {
            answer = ask(plat::makeError(plat::err::AutomationError, {}, QString::fromLocal8Bit(e.what())));
        }
        if (answer == mb::Retry) continue;
        if (answer == mb::Ignore) return false;
        // Abort; a box that gives no answer of its three stops the same way, so that the
        // document is never left open.
        throw Stop{};
    }
}

// A test: true only when it ran and held, so that Ignore on a failing test skips what it guards.
template <typename F>
bool ChartRun::test(F&& condition) {
    bool held = false;
    step([&] { held = condition(); });
    return held;
}

int ChartRun::ask(const plat::AutoError& e) {
    const QString text =
        QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") + e.description();
    return plat::ui::msgBox(text, mb::AbortRetryIgnore | mb::Exclamation, gAppName + QStringLiteral(" Error"), owner_);
}

void ChartRun::stopTooSmall() {
    plat::ui::msgBox(QStringLiteral("The paper is too small to hold a row of the character map."),
                     mb::OkOnly | mb::Exclamation, gAppName, owner_);
    throw Stop{true};
}

void ChartRun::headingBlock(bool firstPage) {
    p_.setScaleMode(plat::ui::ScaleMode::Twips);
    p_.setForeColor(kBlack);
    p_.setFontName(headingFont_);
    p_.setFontBold(false);
    p_.setFontSize(kHeadingPoints);
    step([&] { p_.print(QStringLiteral(" ")); });
    p_.setFontBold(false);
    p_.setCurrentY(firstPage ? kHeadingTopFirstPage : 0);
    const QString heading = QStringLiteral("Character Map For Font Name  -  ") + mapFont_;
    p_.setCurrentX(centreX_ - (p_.textWidth(heading) / 2 + kHeadingShift));
    step([&] { p_.print(heading); });
    p_.setForeColor(kBlack);
    p_.setFontName(mapFont_);
    p_.setFontSize(kRowPoints);
    step([&] {
        p_.box(p_.scaleLeft(), kFrameTop, p_.scaleWidth() - kEdgeInset, p_.scaleHeight() - kEdgeInset, kBlack);
    });
    p_.setCurrentY(0);
}

void ChartRun::newPage() {
    columnX_ = kFirstColumnX;
    rowY_ = kFirstRowY;
    step([&] { p_.newPage(); });
    p_.setCurrentY(kFirstRowY);
    step([&] { centreX_ = whole(p_.scaleWidth() / 2); });
    headingFont_ = PrintHeadingFont();
    headingBlock(false);
    rowsOnPage_ = 0;
    rowsInColumn_ = 0;
}

void ChartRun::printRow(int code) {
    const QString keystroke = ChartKeystrokeText(code) + kTrailingSpaces;

    bool newColumn = false;
    if (test([&] { return rowY_ > bottomLimit_; })) {
        // A column that cannot hold its first row: no page of this paper can.
        if (rowsInColumn_ == 0) stopTooSmall();
        step([&] { columnX_ = whole(columnX_ + kColumnStep); });
        rowY_ = kFirstRowY;
        p_.setCurrentY(rowY_);
        rowsInColumn_ = 0;
        newColumn = true;
    }

    // The row is tested against the right limit before it is printed, measured in the map font
    // (the font in force between rows), so that it is printed once, on the page that holds it.
    const auto pastRightLimit = [&] { return columnX_ + p_.textWidth(keystroke) > rightLimit_; };
    if (test(pastRightLimit)) {
        if (rowsOnPage_ == 0) stopTooSmall();
        newPage();
        newColumn = false;
        if (test(pastRightLimit)) stopTooSmall();
    }
    if (newColumn) {
        step([&] {
            const double x = columnX_ - double(kFirstColumnX);
            p_.line(x, kFrameTop, x, p_.scaleHeight() - kEdgeInset, kBlack);
        });
    }

    p_.setCurrentY(rowY_ + kTextDrop);
    p_.setCurrentX(columnX_);
    p_.setFontName(headingFont_);
    step([&] { keystrokeWidth_ = whole(p_.textWidth(keystroke)); });
    step([&] { p_.print(keystroke); });

    p_.setFontName(mapFont_);
    p_.setCurrentY(rowY_ + kTextDrop);
    p_.setCurrentX(double(columnX_) + keystrokeWidth_);
    step([&] { p_.print(grid::codeToChar(code, false, symbolFont_)); });

    // The rule spans the whole page, across all columns.
    step([&] {
        const double y = p_.currentY() + kRuleDrop;
        p_.line(p_.scaleLeft(), y, p_.scaleWidth() - kEdgeInset, y, kBlack);
    });
    step([&] { rowY_ = whole(p_.currentY()); });
    ++rowsInColumn_;
    ++rowsOnPage_;
    ++rowsPrinted_;
}

void ChartRun::run(const QString& fontName) {
    savedFont_ = p_.fontName();
    mapFont_ = fontName;
    step([&] { centreX_ = whole(p_.scaleWidth() / 2); });
    if (mapFont_.isEmpty()) mapFont_ = savedFont_;
    headingFont_ = PrintHeadingFont();
    headingBlock(true);

    rowY_ = kFirstRowY;
    columnX_ = kFirstColumnX;
    step([&] { bottomLimit_ = whole(p_.scaleHeight() - kLimitMargin); });
    step([&] { rightLimit_ = whole(p_.scaleWidth() - kLimitMargin); });
    // A symbol font keeps its glyphs where the grid finds them.
    symbolFont_ = plat::fonts::isSymbolFont(mapFont_);

    for (int code = 32; code <= 255; ++code) printRow(code);

    p_.setFontName(savedFont_);
    plat::doEvents();
    step([&] { p_.endDoc(); });
}

void ChartRun::finish(bool discardWithoutRows) {
    try {
        p_.setFontName(savedFont_);
        if (discardWithoutRows && rowsPrinted_ == 0)
            p_.killDoc();
        else
            p_.endDoc();
    } catch (...) {}
}

} // namespace

QString ChartKeystrokeText(int code) {
    if (code == 32) return QStringLiteral("  Spacebar");
    if (code >= 33 && code <= 126)
        return QLatin1Char(' ') + grid::codeToChar(code, false, false) + QStringLiteral("   ");
    if (code == 127) return QStringLiteral("Alt+127");
    if (code >= 128 && code <= 255) return QStringLiteral("Alt+0") + QString::number(code);
    return QString();
}

QString PrintHeadingFont() {
    try {
        for (const QString& face : {QStringLiteral("Times New Roman"), QStringLiteral("Arial")}) {
            const QString installed = plat::fonts::installedOrEquivalent(face);
            if (!installed.isEmpty()) return installed;
        }
    } catch (...) {}
    return QStringLiteral("Arial");
}

void PrintChrMap(const QString& fontName, plat::print::Printer& printer, QWidget* owner) {
    ChartRun chart(printer, owner);
    try {
        chart.run(fontName);
    } catch (const Stop& stop) {
        chart.finish(stop.tooSmall);
    } catch (...) {
        // Nothing leaves the printout: what was drawn is printed.
        chart.finish(false);
    }
}

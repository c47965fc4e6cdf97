// The printed character map, drawn on a recording printer whose pixels are twips (1440 dots per
// inch) and whose fonts are the test faces, so every width and line height is a fixed number:
// at 12 points the heading font (Ormlet Test Sans, by fallback) advances 144 twips a character
// with 240-twip lines, the map font Ormlet Test Serif 192 with 288-twip lines.
#include "modPrintMap.h"

#include "frmOrmlet.h"
#include "globals.h"
#include "qt_print.h"
#include "scoped_fontconfig.h"
#include "test_env.h"
#include "test_fonts.h"

#include <commands/commands.h>
#include <commands/menus.h>

#include <plat/base/error.h>
#include <plat/print/fakes.h>
#include <plat/ui/fakes.h>
#include <plat/ui/picturebox.h>

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using plat::print::FakePrinter;
using plat::print::Printer;
using plat::print::PrinterDescription;
using plat::ui::TextCall;
namespace mb = plat::ui::mb;
namespace dm = plat::print::dm;

constexpr double kLetterWidth = 12240, kLetterHeight = 15840;
constexpr double kHeadingAdvance = 144, kMapAdvance = 192, kMapLine = 288;
constexpr double kRowHeight = 10 + kMapLine + 75;

// A row as printed: the keystroke text with its trailing blanks, then the character.
struct Row {
    QString keystroke;
    QPointF keystrokeAt;
    QString character;
    QPointF characterAt;
    QString characterFont;
};

// The rows of a page: each keystroke text (heading font, 12 points) with the text after it.
std::vector<Row> rowsOf(const FakePrinter::Page& page, const QString& headingFont) {
    std::vector<Row> rows;
    const auto& t = page.texts;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].spec.name != headingFont || t[i].spec.size != 12) continue;
        rows.push_back({t[i].text, t[i].at, t[i + 1].text, t[i + 1].at, t[i + 1].spec.name});
        ++i;
    }
    return rows;
}

// The texts printed in the heading's 8-point size.
std::vector<TextCall> headingTexts(const FakePrinter::Page& page) {
    std::vector<TextCall> out;
    for (const TextCall& t : page.texts)
        if (t.spec.size == 8) out.push_back(t);
    return out;
}

// A recording printer whose nth text (counted from 1) fails with a printer error.
class FailingTextPrinter : public FakePrinter {
public:
    int failAt = 0;

protected:
    void deviceText(const TextCall& call) override {
        if (++texts_ == failAt) plat::raise(plat::err::PrinterError, QStringLiteral("Printer"));
        FakePrinter::deviceText(call);
    }

private:
    int texts_ = 0;
};

class PrintMap : public ::testing::Test {
protected:
    void SetUp() override {
        gAppName = QStringLiteral("Ormlet");
        printers_.list = {chartPrinter()};
        printers_.defaultName = printers_.list[0].name;
    }
    // Letter paper without an unprintable border, drawn at 1440 dots per inch.
    static PrinterDescription chartPrinter() {
        PrinterDescription d = plat::print::fakeLaser(QStringLiteral("Chart Laser"));
        d.paperSizes = {dm::PaperLetter, dm::PaperA4, 66 /* A2 */};
        d.resolutions = {1440};
        d.resolution = 1440;
        d.defaults.paperSize = dm::PaperLetter;
        d.defaults.printQuality = 1440;
        d.margins = QMarginsF();
        return d;
    }
    // Narrows the printable area to `width` twips by an unprintable border on the right.
    void narrowTo(double width) { printers_.list[0].margins.setRight((kLetterWidth - width) / 20.0); }

    // The one document printed (an empty one, with the failure noted, when there is none).
    static const FakePrinter::Document& onlyDocument(const FakePrinter& p) {
        static const FakePrinter::Document none{{}, {}, {FakePrinter::Page{}}, false, false};
        EXPECT_EQ(p.documents().size(), 1u);
        return p.documents().empty() ? none : p.documents().front();
    }

    plat::print::FakePrinters printers_;
    plat::ui::FakeMessageBoxes boxes_;
    const QString mapFont_ = testfonts::serif;
};

TEST(ChartKeystrokeText, TextsOfTheRows) {
    const struct {
        int code;
        QString text;
    } cases[] = {
        {32, "  Spacebar"}, {33, " !   "},     {65, " A   "},     {126, " ~   "},  {127, "Alt+127"},
        {128, "Alt+0128"},  {169, "Alt+0169"}, {255, "Alt+0255"}, {31, QString()}, {256, QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(ChartKeystrokeText(c.code), c.text) << c.code;
}

// Times New Roman, else Arial, each through the metric-compatible face the configuration offers
// when it is not installed; with neither, the last name of the order.
TEST(PrintHeadingFont, FallBackOrderThroughMetricEquivalents) {
    const QByteArray timesToSerif = "<alias binding=\"same\"><family>Times New Roman</family>"
                                    "<accept><family>Ormlet Test Serif</family></accept></alias>";
    const QByteArray arialToSans = "<alias binding=\"same\"><family>Arial</family>"
                                   "<accept><family>Ormlet Test Sans</family></accept></alias>";
    const struct {
        QByteArray rules;
        QString expected;
    } cases[] = {
        {timesToSerif + arialToSans, testfonts::serif},
        {arialToSans, testfonts::sans},
        {QByteArray(), QStringLiteral("Arial")},
    };
    for (const auto& c : cases) {
        testfonts::ScopedFontConfig config(c.rules);
        ASSERT_TRUE(config.ok());
        EXPECT_EQ(PrintHeadingFont(), c.expected) << c.rules.toStdString();
    }
    // The tests' own configuration has no metric aliases.
    EXPECT_EQ(PrintHeadingFont(), QStringLiteral("Arial"));
}

// Each row: the keystroke text with three blanks in the heading font, then the character in the
// map font right after the keystroke's own width (so glyphs of one column do not line up).
TEST_F(PrintMap, RowsShowTheKeystrokeAndTheCharacter) {
    FakePrinter printer;
    PrintChrMap(mapFont_, printer);
    const auto& doc = onlyDocument(printer);
    ASSERT_TRUE(doc.ended);
    const QString heading = PrintHeadingFont();

    std::map<int, Row> byCode;
    int code = 32;
    for (const auto& page : doc.pages)
        for (const Row& row : rowsOf(page, heading)) byCode[code++] = row;
    ASSERT_EQ(code, 256) << "every code once";

    const struct {
        int code;
        QString keystroke;
        QString character;
    } cases[] = {
        {32, "  Spacebar   ", " "},
        {65, " A      ", "A"},
        {127, "Alt+127   ", QString(QChar(0x7F))},
        {128, "Alt+0128   ", QString(QChar(0x20AC))},
        {255, "Alt+0255   ", QString(QChar(0xFF))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Row& row = byCode.at(c.code);
        EXPECT_EQ(row.keystroke, c.keystroke);
        EXPECT_EQ(row.character, c.character);
        EXPECT_EQ(row.characterFont, mapFont_);
        EXPECT_DOUBLE_EQ(row.characterAt.x(), row.keystrokeAt.x() + c.keystroke.size() * kHeadingAdvance);
        EXPECT_DOUBLE_EQ(row.characterAt.y(), row.keystrokeAt.y());
    }
}

// Rows run down from 500 (text 10 below the row's top), each ruled across the whole page 75
// below its character; a column holds rows while their top is within 500 of the bottom, then
// the next starts 1650 to the right behind a separator. Letter holds all 224 rows on one page.
TEST_F(PrintMap, ColumnsRulesSeparatorsAndFrame) {
    FakePrinter printer;
    PrintChrMap(mapFont_, printer);
    const auto& doc = onlyDocument(printer);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto rows = rowsOf(doc.pages[0], PrintHeadingFont());
    ASSERT_EQ(rows.size(), 224u);

    // Tops of rows: 500 + 373 k, while not past 15340: 40 rows a column.
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i + 32);
        const int column = int(i) / 40, inColumn = int(i) % 40;
        EXPECT_DOUBLE_EQ(rows[i].keystrokeAt.x(), 50 + 1650 * column);
        EXPECT_DOUBLE_EQ(rows[i].keystrokeAt.y(), 500 + kRowHeight * inColumn + 10);
    }

    const auto& lines = doc.pages[0].lines;
    std::vector<plat::ui::LineCall> boxes, rules, separators;
    for (const auto& l : lines) {
        EXPECT_EQ(l.color, 0);
        if (l.box)
            boxes.push_back(l);
        else if (l.from.y() == l.to.y())
            rules.push_back(l);
        else
            separators.push_back(l);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].from, QPointF(0, 425));
    EXPECT_EQ(boxes[0].to, QPointF(kLetterWidth - 20, kLetterHeight - 20));

    ASSERT_EQ(rules.size(), 224u);
    EXPECT_EQ(rules[0].from, QPointF(0, 510 + kMapLine + 75));
    EXPECT_EQ(rules[0].to, QPointF(kLetterWidth - 20, 510 + kMapLine + 75));

    // Six columns, five separators 50 left of their columns; none before the first.
    ASSERT_EQ(separators.size(), 5u);
    for (size_t k = 0; k < separators.size(); ++k) {
        const double x = 1650.0 * double(k + 1);
        EXPECT_EQ(separators[k].from, QPointF(x, 425));
        EXPECT_EQ(separators[k].to, QPointF(x, kLetterHeight - 20));
    }
}

// The heading: 8 points, not bold, in the heading font, centred 20 left of the middle, at the
// top 20 on the first page and 0 on later pages, naming the map font on every page.
TEST_F(PrintMap, HeadingOnFirstAndLaterPages) {
    narrowTo(5000);
    FakePrinter printer;
    PrintChrMap(mapFont_, printer);
    const auto& doc = onlyDocument(printer);
    ASSERT_GT(doc.pages.size(), 1u);
    const QString text = QStringLiteral("Character Map For Font Name  -  ") + mapFont_;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        SCOPED_TRACE(i);
        const auto heading = headingTexts(doc.pages[i]);
        ASSERT_EQ(heading.size(), 2u);
        EXPECT_EQ(heading[0].text, " ");
        EXPECT_EQ(heading[1].text, text);
        EXPECT_EQ(heading[1].spec.name, PrintHeadingFont());
        EXPECT_FALSE(heading[1].spec.bold);
        EXPECT_DOUBLE_EQ(heading[1].at.x(), 2500 - (text.size() * 96 / 2.0 + 20));
        EXPECT_DOUBLE_EQ(heading[1].at.y(), i == 0 ? 20 : 0);
        EXPECT_TRUE(!doc.pages[i].lines.empty() && doc.pages[i].lines.front().box) << "each page has its frame";
    }
}

// A column that would pass the right limit starts a new page; its first row is printed there
// only, at the top of the first column (the old page does not get it too).
TEST_F(PrintMap, PageBreakPrintsTheRowOnceOnTheNewPage) {
    narrowTo(5000); // right limit 4500: two columns a page
    FakePrinter printer;
    PrintChrMap(mapFont_, printer);
    const auto& doc = onlyDocument(printer);
    ASSERT_EQ(doc.pages.size(), 3u);
    const QString heading = PrintHeadingFont();
    const size_t expected[] = {80, 80, 64};
    int code = 32;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto rows = rowsOf(doc.pages[i], heading);
        ASSERT_EQ(rows.size(), expected[i]);
        EXPECT_EQ(rows.front().keystroke, ChartKeystrokeText(code) + "   ");
        EXPECT_EQ(rows.front().keystrokeAt, QPointF(50, 510));
        for (const Row& r : rows) EXPECT_LT(r.keystrokeAt.x(), 4500);
        code += int(rows.size());
        int separators = 0;
        for (const auto& l : doc.pages[i].lines) separators += !l.box && l.from.x() == l.to.x();
        EXPECT_EQ(separators, 1);
    }
    EXPECT_EQ(code, 256);
}

// An empty name prints the chart in the printer's font of the moment and names it in every
// heading; the printer gets that font back at the end.
TEST_F(PrintMap, EmptyNameUsesThePrintersFont) {
    narrowTo(5000);
    FakePrinter printer;
    printer.setFontName(testfonts::sans);
    PrintChrMap(QString(), printer);
    const auto& doc = onlyDocument(printer);
    for (const auto& page : doc.pages) {
        EXPECT_EQ(headingTexts(page).at(1).text, QStringLiteral("Character Map For Font Name  -  ") + testfonts::sans);
        EXPECT_EQ(rowsOf(page, PrintHeadingFont()).front().characterFont, testfonts::sans);
    }
    EXPECT_EQ(printer.fontName(), testfonts::sans);
}

// The printer's font is put back after the chart; twips, 12 points and black stay set.
TEST_F(PrintMap, PrinterStateAfterwards) {
    FakePrinter printer;
    printer.setFontName(testfonts::raster);
    printer.setScaleMode(plat::ui::ScaleMode::Pixels);
    PrintChrMap(mapFont_, printer);
    EXPECT_EQ(printer.fontName(), testfonts::raster);
    EXPECT_EQ(printer.scaleMode(), plat::ui::ScaleMode::Twips);
    EXPECT_EQ(printer.fontSpec().size, 12);
    EXPECT_EQ(printer.foreColor(), 0);
    EXPECT_FALSE(printer.documentOpen());
}

// A symbol font's characters are those it keeps its glyphs at; the keystroke shows the code
// page's character.
TEST_F(PrintMap, SymbolFontCharacters) {
    FakePrinter printer;
    PrintChrMap(testfonts::symbol, printer);
    const auto rows = rowsOf(onlyDocument(printer).pages.at(0), PrintHeadingFont());
    ASSERT_EQ(rows.size(), 224u);
    EXPECT_EQ(rows[65 - 32].keystroke, " A      ");
    EXPECT_EQ(rows[65 - 32].character, QString(QChar(0xF041)));
    EXPECT_EQ(rows[128 - 32].character, QString(QChar(0xF080)));
}

// A failing printer call asks Abort, Retry or Ignore with the program's name in the title;
// Ignore goes on with the next step, so the heading is lost but the rows are all printed.
TEST_F(PrintMap, IgnoreGoesOnWithTheNextStep) {
    FakePrinter printer;
    printer.failNext(482, 3); // the blank line, the heading and the frame
    boxes_.answers = {mb::Ignore, mb::Ignore, mb::Ignore};
    PrintChrMap(mapFont_, printer);

    ASSERT_EQ(boxes_.shown.size(), 3u);
    for (const auto& box : boxes_.shown) {
        EXPECT_EQ(box.text, QStringLiteral("Error 482: Printer error"));
        EXPECT_EQ(box.title, QStringLiteral("Ormlet Error"));
        EXPECT_EQ(box.style, mb::AbortRetryIgnore | mb::Exclamation);
    }
    const auto& doc = onlyDocument(printer);
    EXPECT_TRUE(doc.ended);
    EXPECT_TRUE(headingTexts(doc.pages[0]).empty());
    EXPECT_TRUE(
        std::none_of(doc.pages[0].lines.begin(), doc.pages[0].lines.end(), [](const auto& l) { return l.box; }));
    EXPECT_EQ(rowsOf(doc.pages[0], PrintHeadingFont()).size(), 224u);
}

// Ignore on every box lets the printout run to its end even when nothing can be drawn.
TEST_F(PrintMap, IgnoreOnEveryBoxRunsToTheEnd) {
    FakePrinter printer;
    printer.failNext(482, 1 << 20);
    boxes_.answers.assign(5000, mb::Ignore);
    PrintChrMap(mapFont_, printer);
    // At least the heading's three drawings and three for each row.
    EXPECT_GE(boxes_.shown.size(), 3u + 224 * 3);
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_FALSE(printer.documentOpen());
}

// Retry runs the failing step again: nothing is lost.
TEST_F(PrintMap, RetryRunsTheStepAgain) {
    FakePrinter printer;
    printer.failNext(482, 2);
    boxes_.answers = {mb::Retry, mb::Retry};
    PrintChrMap(mapFont_, printer);
    EXPECT_EQ(boxes_.shown.size(), 2u);
    const auto& doc = onlyDocument(printer);
    EXPECT_EQ(headingTexts(doc.pages[0]).size(), 2u);
    EXPECT_EQ(rowsOf(doc.pages[0], PrintHeadingFont()).size(), 224u);
}

// Abort puts the printer's font back and ends the document: what was drawn is printed.
TEST_F(PrintMap, AbortEndsTheDocumentWithWhatWasDrawn) {
    FailingTextPrinter printer;
    printer.setFontName(testfonts::raster);
    printer.failAt = 2 + 2 * 10 + 1; // the keystroke of the eleventh row
    boxes_.answers = {mb::Abort};
    PrintChrMap(mapFont_, printer);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    const auto& doc = onlyDocument(printer);
    EXPECT_TRUE(doc.ended);
    EXPECT_FALSE(doc.discarded);
    EXPECT_EQ(rowsOf(doc.pages[0], PrintHeadingFont()).size(), 10u);
    EXPECT_EQ(printer.fontName(), testfonts::raster);
    EXPECT_FALSE(printer.documentOpen());
}

// A box that gives none of its three answers stops the printout as Abort does, never leaving
// the document open.
TEST_F(PrintMap, NoAnswerStopsLikeAbort) {
    FailingTextPrinter printer;
    printer.failAt = 3;
    boxes_.answers = {0};
    PrintChrMap(mapFont_, printer);
    const auto& doc = onlyDocument(printer);
    EXPECT_TRUE(doc.ended);
    EXPECT_FALSE(printer.documentOpen());
}

// A position past the 16-bit range is an error (6) of the printout: A2 paper's bottom limit.
TEST_F(PrintMap, PositionPastSixteenBitsIsAnError) {
    printers_.list[0].defaults.paperSize = 66; // A2, 33680 twips high
    FakePrinter printer;
    boxes_.answers = {mb::Abort};
    PrintChrMap(mapFont_, printer);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Error 6: Overflow"));
    EXPECT_TRUE(onlyDocument(printer).ended);
}

// Paper that cannot hold a single row stops the printout with a message instead of starting
// pages without end; a document without a row is thrown away.
TEST_F(PrintMap, PaperTooSmallForARowStops) {
    const struct {
        const char* what;
        double width, height;
    } cases[] = {
        {"narrower than the widest row", 50 + 13 * kMapAdvance + 400, kLetterHeight},
        {"shorter than the first row's top", kLetterWidth, 990},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        printers_.list[0].margins = QMarginsF(0, 0, (kLetterWidth - c.width) / 20.0, (kLetterHeight - c.height) / 20.0);
        boxes_.shown.clear();
        FakePrinter printer;
        PrintChrMap(mapFont_, printer);
        ASSERT_EQ(boxes_.shown.size(), 1u);
        EXPECT_EQ(boxes_.shown[0].style, mb::OkOnly | mb::Exclamation);
        EXPECT_EQ(boxes_.shown[0].title, QStringLiteral("Ormlet"));
        EXPECT_FALSE(boxes_.shown[0].text.isEmpty());
        const auto& doc = onlyDocument(printer);
        EXPECT_TRUE(doc.discarded);
        EXPECT_FALSE(printer.documentOpen());
    }
}

// Just wide enough for the widest row: the chart is printed, a column a page.
TEST_F(PrintMap, PaperJustWideEnoughForTheWidestRow) {
    narrowTo(50 + 13 * kMapAdvance + 500);
    FakePrinter printer;
    PrintChrMap(mapFont_, printer);
    EXPECT_TRUE(boxes_.shown.empty());
    const auto& doc = onlyDocument(printer);
    EXPECT_EQ(doc.pages.size(), 6u); // 224 rows, 40 a column
    EXPECT_TRUE(doc.ended);
}

// A real printout through the PDF printer: its text holds the heading and the keystroke lines.
TEST_F(PrintMap, PdfPrinterWritesTheChart) {
    printers_.list = {plat::print::pdfPrinterDescription()};
    printers_.defaultName = printers_.list[0].name;
    const QString file = testenv::freshDir(QStringLiteral("pdf")) + QStringLiteral("/chart.pdf");
    ASSERT_TRUE(plat::print::setPdfOutputFile(file));
    Printer printer;
    PrintChrMap(mapFont_, printer);
    EXPECT_TRUE(boxes_.shown.empty());
    ASSERT_TRUE(QFile::exists(file));

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    // The layout keeps the columns apart; blanks between words vary with it.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const QString& expected :
         {QStringLiteral("Character Map For Font Name - Ormlet Test Serif"), QStringLiteral("Spacebar"),
          QStringLiteral("Alt+127"), QStringLiteral("Alt+0128"), QStringLiteral("Alt+0255")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Alt+0")), 128) << "each of the codes 128 to 255 once";
}

// File > Print prints the grid's font on the program's current printer; the window owns the boxes.
TEST_F(PrintMap, FileMenuPrintsTheGridFontOnTheCurrentPrinter) {
    auto printer = std::make_unique<FailingTextPrinter>();
    printer->failAt = 1;
    boxes_.answers = {mb::Ignore};
    gIniPath = testenv::freshDir(QStringLiteral("data")) + QStringLiteral("/Ormlet.ini");
    {
        frmOrmlet window;
        window.picMap->setFontName(mapFont_);
        window.commands()->mnuFiles_Click(commands::fileItem::Print);
        ASSERT_EQ(boxes_.shown.size(), 1u);
        EXPECT_EQ(boxes_.shown[0].owner, &window);
    }
    const auto& doc = onlyDocument(*printer);
    EXPECT_TRUE(doc.ended);
    const auto heading = headingTexts(doc.pages.at(0));
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0].text, QStringLiteral("Character Map For Font Name  -  ") + mapFont_);
    EXPECT_EQ(rowsOf(doc.pages[0], PrintHeadingFont()).size(), 224u);
}

} // namespace

/*
 * Tests Printer against a printer list of the fixture's own: an office laser with margins, a
 * colour inkjet set as default, and the PDF printer writing into a fresh folder. They cover
 * default and indexed selection, rejected settings, page geometry in twips, PDF output and its
 * never-overwriting names, killed documents, an empty list, the recording FakePrinter, and the
 * process printer that fakes replace for their scope. errorOf and pdfPages turn raises and written
 * files into plain numbers to compare.
 */
#include <plat/base/error.h>
#include <plat/print/fakes.h>
#include <plat/print/printer.h>

#include "qt_print.h"
#include "test_env.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

namespace dm = plat::print::dm;
using plat::print::FakePrinter;
using plat::print::Printer;
using plat::ui::ScaleMode;

// Returns the raised error's number, or 0 when f returns normally; exceptions of other types pass
// through.
int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::AutoError& e) {
        return e.number();
    }
    return 0;
}

// Counts "/Type /Page" not followed by "s", so the /Pages tree node is left out; -1 when the file
// is missing or is not a PDF.
int pdfPages(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF")) return -1;
    return int(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

class CurrentPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        auto office = plat::print::fakeLaser(QStringLiteral("Office"));
        office.margins = QMarginsF(36, 18, 36, 18); // half an inch left and right, a quarter top and bottom
        printers.list = {office, plat::print::fakeInkjet(QStringLiteral("Colour")),
                         plat::print::pdfPrinterDescription()};
        printers.defaultName = QStringLiteral("Colour");
        pdfFolder = testenv::freshDir(QStringLiteral("pdf"));
        // Points PDF output at the fresh folder so that each test starts without map.pdf; TearDown
        // clears the setting for the tests after it.
        plat::print::setPdfOutputFile(pdfFolder + QStringLiteral("/map.pdf"));
    }
    void TearDown() override { plat::print::setPdfOutputFile(QString()); }
    plat::print::FakePrinters printers;
    QString pdfFolder;
};

TEST_F(CurrentPrinter, StartsAsTheDefaultPrinterAndSelectsByIndex) {
    Printer p;
    EXPECT_EQ(p.deviceName(), "Colour");
    EXPECT_EQ(p.index(), 1);
    // The list runs Office, Colour, PDF File, and Colour is the default, so its index is 1.
    EXPECT_EQ(p.settings(), printers.list[1].defaults);
    p.setCopies(3);
    p.select(0);
    EXPECT_EQ(p.deviceName(), "Office");
    EXPECT_EQ(p.settings(), printers.list[0].defaults); // a newly chosen printer starts with its own
    // With three printers, index 3 is one past the end.
    EXPECT_EQ(errorOf([&] { p.select(3); }), plat::err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { p.select(-1); }), plat::err::SubscriptOutOfRange);
    EXPECT_EQ(p.deviceName(), "Office");

    // Removing Office leaves p's description as it was, but index() searches the new list by name
    // and finds nothing.
    printers.list.erase(printers.list.begin());
    EXPECT_EQ(p.index(), -1); // gone from the list
}

TEST_F(CurrentPrinter, RejectedSettingRaises380AndKeepsItsValue) {
    Printer p;
    p.select(0); // monochrome, simplex, Letter and A4, 300 and 600 dpi
    struct Case {
        const char* what;
        std::function<void(Printer&)> set;
    };
    // The laser refuses each of these: BinManual is not among its bins, 8 is neither Letter nor
    // A4, it has no colour, copies start at 1, 0 is no orientation, 1200 dpi is not listed, and it
    // has no duplex.
    const Case rejected[] = {
        {"bin", [](Printer& q) { q.setPaperBin(dm::BinManual); }},
        {"size", [](Printer& q) { q.setPaperSize(8); }},
        {"colour", [](Printer& q) { q.setColorMode(dm::ColorColor); }},
        {"copies", [](Printer& q) { q.setCopies(0); }},
        {"orientation", [](Printer& q) { q.setOrientation(0); }},
        {"quality", [](Printer& q) { q.setPrintQuality(1200); }},
        {"duplex", [](Printer& q) { q.setDuplex(dm::DuplexVertical); }},
    };
    const plat::print::DeviceSettings before = p.settings();
    for (const Case& c : rejected) EXPECT_EQ(errorOf([&] { c.set(p); }), plat::err::InvalidPropertyValue) << c.what;
    // Every rejected setting left its value as it was.
    EXPECT_EQ(p.settings(), before);

    p.setPaperBin(dm::BinLower);
    p.setPaperSize(dm::PaperLetter);
    p.setCopies(2);
    p.setOrientation(dm::OrientLandscape);
    p.setPrintQuality(dm::QualityDraft);
    p.setDuplex(dm::DuplexSimplex);
    // Colour mode stays monochrome, the laser's default.
    EXPECT_EQ(p.settings(), (plat::print::DeviceSettings{dm::BinLower, dm::PaperLetter, dm::ColorMonochrome, 2,
                                                         dm::OrientLandscape, dm::QualityDraft, dm::DuplexSimplex}));
}

TEST_F(CurrentPrinter, PageInTwipsFollowsPaperOrientationAndMargins) {
    Printer p;
    p.select(2); // the PDF printer: no margins
    p.setPaperSize(dm::PaperA4);
    p.setScaleMode(ScaleMode::Twips);
    // A4 is 595 by 842 points, and 20 twips to the point gives 11900 by 16840.
    EXPECT_EQ(p.width(), 11900);
    EXPECT_EQ(p.height(), 16840);
    // The PDF printer has no margins, so the printable area matches the sheet, within a few twips.
    EXPECT_NEAR(p.scaleWidth(), 11900, 3);
    EXPECT_NEAR(p.scaleHeight(), 16840, 3);
    p.setOrientation(dm::OrientLandscape);
    EXPECT_EQ(p.width(), 16840);
    EXPECT_NEAR(p.scaleWidth(), 16840, 3);

    p.select(0);
    p.setPaperSize(dm::PaperLetter);
    p.setScaleMode(ScaleMode::Twips);
    EXPECT_EQ(p.width(), 12240);
    // Office's 36-point left and right margins are 720 twips each, 1440 in all; its 18-point top
    // and bottom margins are 360 each, 720 in all.
    EXPECT_NEAR(p.scaleWidth(), 12240 - 1440, 3);
    EXPECT_NEAR(p.scaleHeight(), 15840 - 720, 3);
    // Twips do not depend on the resolution.
    p.setPrintQuality(300);
    // At 300 dpi a pixel is 4.8 twips, against 2.4 at 600, so the tolerance doubles.
    EXPECT_NEAR(p.scaleWidth(), 12240 - 1440, 6);
    EXPECT_EQ(p.resolution(), 300);
}

TEST_F(CurrentPrinter, PdfPrinterWritesOneFilePerDocumentAndNeverOverwrites) {
    Printer p;
    // Index 2 is the PDF printer.
    p.select(2);
    EXPECT_EQ(p.page(), 1);
    EXPECT_FALSE(p.documentOpen());
    p.setFontName(QStringLiteral("Ormlet Test Sans"));
    p.setFontSize(12);
    p.print(QStringLiteral("Character Map"));
    // Printing the text opened the document through ensureDocument.
    EXPECT_TRUE(p.documentOpen());
    p.line(0, 500, 5000, 500);
    p.newPage();
    EXPECT_EQ(p.page(), 2);
    // newPage puts the current position back at the top left.
    EXPECT_EQ(p.currentY(), 0);
    p.box(100, 100, 2000, 2000);
    p.endDoc();
    EXPECT_FALSE(p.documentOpen());
    EXPECT_EQ(p.page(), 1);
    // The first document takes the configured name as it stands.
    EXPECT_EQ(p.documentFile(), pdfFolder + QStringLiteral("/map.pdf"));
    EXPECT_EQ(pdfPages(pdfFolder + QStringLiteral("/map.pdf")), 2);

    p.print(QStringLiteral("again"));
    p.endDoc();
    // map.pdf now exists, so the second document gets map (2).pdf, and the first keeps its two
    // pages.
    EXPECT_EQ(p.documentFile(), pdfFolder + QStringLiteral("/map (2).pdf"));
    EXPECT_EQ(pdfPages(pdfFolder + QStringLiteral("/map (2).pdf")), 1);
    EXPECT_EQ(pdfPages(pdfFolder + QStringLiteral("/map.pdf")), 2);

    p.endDoc(); // nothing open: nothing happens
    EXPECT_FALSE(QFile::exists(pdfFolder + QStringLiteral("/map (3).pdf")));
}

TEST_F(CurrentPrinter, KilledDocumentLeavesNoFileAndOpenDocumentBlocksChangingPrinters) {
    Printer p;
    p.select(2);
    p.print(QStringLiteral("draft"));
    // While a document is open, a change of printer raises InvalidCall.
    EXPECT_EQ(errorOf([&] { p.select(0); }), plat::err::InvalidCall);
    p.killDoc();
    EXPECT_FALSE(p.documentOpen());
    // killDoc aborted the job and removed its file.
    EXPECT_FALSE(QFile::exists(pdfFolder + QStringLiteral("/map.pdf")));
    p.select(0);
    EXPECT_EQ(p.deviceName(), "Office");
}

TEST_F(CurrentPrinter, NoPrinterInstalledRaisesPrinterErrorWhenDrawing) {
    // The list is cleared before Printer is built, so the printer finds no default and keeps an
    // empty name.
    printers.list.clear();
    Printer p;
    EXPECT_TRUE(p.deviceName().isEmpty());
    // The first drawing call tries to open a document and raises; documentOpen stays false because
    // ensureDocument sets it only after beginDocument succeeds.
    EXPECT_EQ(errorOf([&] { p.print(QStringLiteral("x")); }), plat::err::PrinterError);
    EXPECT_FALSE(p.documentOpen());
}

TEST_F(CurrentPrinter, FakePrinterKeepsPagesInTwips) {
    FakePrinter p;
    // Even on the PDF printer, FakePrinter writes no file: its beginDocument records the document
    // instead of opening a job.
    p.select(2);
    p.setScaleMode(ScaleMode::Twips);
    p.setFontName(QStringLiteral("Ormlet Test Sans"));
    p.setCurrentX(50);
    p.setCurrentY(500);
    p.print(QStringLiteral("  Spacebar"));
    p.line(0, 600, 1000, 600);
    p.newPage();
    p.print(QStringLiteral("next"));
    p.endDoc();

    ASSERT_EQ(p.documents().size(), 1u);
    const auto& doc = p.documents()[0];
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.printer, plat::print::pdfPrinterName());
    ASSERT_EQ(doc.pages.size(), 2u);
    ASSERT_EQ(doc.pages[0].texts.size(), 1u);
    EXPECT_EQ(doc.pages[0].texts[0].text, "  Spacebar");
    // Positions are recorded in the twips scale set above, just as they were drawn.
    EXPECT_EQ(doc.pages[0].texts[0].at, QPointF(50, 500));
    ASSERT_EQ(doc.pages[0].lines.size(), 1u);
    EXPECT_EQ(doc.pages[0].lines[0].to, QPointF(1000, 600));
    // newPage reset the position, so the second page's text sits at the origin.
    EXPECT_EQ(doc.pages[1].texts[0].at, QPointF(0, 0));
    EXPECT_FALSE(QFile::exists(pdfFolder + QStringLiteral("/map.pdf")));

    // One failure is armed: the next device call raises before any document opens, so the
    // following print starts the second document.
    p.failNext(plat::err::PrinterError);
    EXPECT_EQ(errorOf([&] { p.print(QStringLiteral("x")); }), plat::err::PrinterError);
    p.print(QStringLiteral("y"));
    p.killDoc();
    ASSERT_EQ(p.documents().size(), 2u);
    // killDoc marks the last document as discarded rather than ended.
    EXPECT_TRUE(p.documents()[1].discarded);
}

TEST_F(CurrentPrinter, ProcessPrinterIsMadeOnceAndAFakeTakesItsPlaceForItsScope) {
    // printer() hands back one Printer for the whole process, made on the first call with the
    // default printer selected.
    Printer& first = plat::print::printer();
    EXPECT_EQ(&plat::print::printer(), &first);
    EXPECT_EQ(first.deviceName(), "Colour");
    {
        // A FakePrinter in scope takes the process printer's place, nested fakes stack on top of
        // it, and leaving a scope brings back the printer from before.
        FakePrinter fake;
        EXPECT_EQ(&plat::print::printer(), &fake);
        {
            FakePrinter inner;
            EXPECT_EQ(&plat::print::printer(), &inner);
        }
        EXPECT_EQ(&plat::print::printer(), &fake);
    }
    EXPECT_EQ(&plat::print::printer(), &first);
}

} // namespace

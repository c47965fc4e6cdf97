
/*
 * Tests the printer queries of plat::print against the system's own list and against a fake list
 * installed by the PrinterList fixture. They also check the table of which settings a printer
 * takes, paper sizes by number, and how the PDF printer's output file is chosen and numbered. The
 * fixture's install swaps the fake list between steps of one test, and the queries are expected to
 * reflect the fake at once. The PDF tests change a stored setting, so each one sets it back to the
 * default (a null QString) before it ends.
 */
#include <plat/files/files.h>
#include <plat/print/fakes.h>
#include <plat/print/printers.h>

#include "qt_print.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace dm = plat::print::dm;
using plat::print::FakePrinters;
using plat::print::PrinterDescription;

// Fixture for tests that install their own printer list; the fake lives as long as the fixture, so
// each test starts with none installed.
class PrinterList : public ::testing::Test {
protected:
    // Puts this list in place of the one installed before.
    void install(std::vector<PrinterDescription> list, QString defaultName = {}) {
        // Resetting before emplacing destroys the previous fake before the next is built, so two
        // never exist at the same time.
        fake_.reset();
        fake_.emplace();
        fake_->list = std::move(list);
        fake_->defaultName = std::move(defaultName);
    }

private:
    // Empty until install is called.
    std::optional<FakePrinters> fake_;
};

// Installs nothing, so this reads the machine's own list. The PDF printer must come last and
// appear exactly once.
TEST_F(PrinterList, SystemListEndsWithThePdfPrinterOnce) {
    const auto list = plat::print::installedPrinters();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().name, plat::print::pdfPrinterName());
    EXPECT_EQ(list.back().kind, PrinterDescription::Kind::PdfFile);
    int pdfs = 0;
    // The bool comparison adds 1 for each entry named like the PDF printer.
    for (const auto& p : list) pdfs += p.name == plat::print::pdfPrinterName();
    EXPECT_EQ(pdfs, 1);
    EXPECT_EQ(plat::print::printerCount(), int(list.size()));
    // The list is known to be non-empty here, so a default index must be found (0 at worst).
    EXPECT_GE(plat::print::defaultPrinterIndex(), 0);
}

TEST_F(PrinterList, IndexesFollowTheSourcesOrder) {
    install({plat::print::fakeLaser(QStringLiteral("Office")), plat::print::fakeInkjet(QStringLiteral("Colour")),
             plat::print::pdfPrinterDescription()},
            QStringLiteral("Colour"));
    EXPECT_EQ(plat::print::printerIndex(QStringLiteral("Office")), 0);
    EXPECT_EQ(plat::print::printerIndex(QStringLiteral("Colour")), 1);
    EXPECT_EQ(plat::print::printerIndex(plat::print::pdfPrinterName()), 2);
    // Unlike profile names, printer names are case-sensitive: "colour" does not find "Colour".
    EXPECT_EQ(plat::print::printerIndex(QStringLiteral("colour")), -1); // names compare exactly
    EXPECT_EQ(plat::print::printerIndex(QStringLiteral("Gone")), -1);
    // The default is named "Colour", which stands at index 1 in the installed order.
    EXPECT_EQ(plat::print::defaultPrinterIndex(), 1);
}

TEST_F(PrinterList, DefaultIndexFallsBackToTheFirstAndIsMinusOneWithoutPrinters) {
    install({plat::print::fakeLaser(QStringLiteral("A")), plat::print::fakeLaser(QStringLiteral("B"))},
            QStringLiteral("Gone"));
    // "Gone" is not in the list, so the default falls back to index 0 rather than -1.
    EXPECT_EQ(plat::print::defaultPrinterIndex(), 0);
    EXPECT_TRUE(plat::print::hasPrinters());
    // With an empty list and no default name, the count is 0 and the default index is -1.
    install({});
    EXPECT_EQ(plat::print::printerCount(), 0);
    EXPECT_EQ(plat::print::defaultPrinterIndex(), -1);
    EXPECT_FALSE(plat::print::hasPrinters());
}

// Table-driven check of every takes* function. Value 0 is refused by each of them, and the answer
// can depend on the printer: "A3" (8) is refused by the laser but taken by the PDF printer.
TEST(PrinterSettings, WhatAPrinterTakes) {
    const PrinterDescription pdf = plat::print::pdfPrinterDescription();
    const PrinterDescription mono = plat::print::fakeLaser(QStringLiteral("Office"));
    const PrinterDescription colour = plat::print::fakeInkjet(QStringLiteral("Colour"));
    struct Case {
        const char* what;
        // All the takes* functions share this signature, so one table can hold them all.
        bool (*takes)(const PrinterDescription&, int16_t);
        // A reference member; it binds to the three locals above, which outlive the loop.
        const PrinterDescription& printer;
        int16_t value;
        bool taken;
    };
    using namespace plat::print;
    // Copies must be at least 1. Orientation takes only portrait and landscape, so 3 is refused. A
    // print quality of 300 is taken by the laser, while 1200 is not.
    const Case cases[] = {
        {"bin auto on pdf", takesPaperBin, pdf, dm::BinAuto, true},
        {"bin upper on pdf", takesPaperBin, pdf, dm::BinUpper, false},
        {"bin lower on laser", takesPaperBin, mono, dm::BinLower, true},
        {"bin 0", takesPaperBin, mono, 0, false},
        {"A4 on laser", takesPaperSize, mono, dm::PaperA4, true},
        {"A3 on laser", takesPaperSize, mono, 8, false},
        {"A3 on pdf", takesPaperSize, pdf, 8, true},
        {"size 0", takesPaperSize, pdf, 0, false},
        {"colour on laser", takesColorMode, mono, dm::ColorColor, false},
        {"monochrome on laser", takesColorMode, mono, dm::ColorMonochrome, true},
        {"colour on inkjet", takesColorMode, colour, dm::ColorColor, true},
        {"colour 0", takesColorMode, colour, 0, false},
        {"1 copy", takesCopies, mono, 1, true},
        {"0 copies", takesCopies, mono, 0, false},
        {"-3 copies", takesCopies, mono, -3, false},
        {"portrait", takesOrientation, mono, dm::OrientPortrait, true},
        {"landscape", takesOrientation, mono, dm::OrientLandscape, true},
        {"orientation 0", takesOrientation, mono, 0, false},
        {"orientation 3", takesOrientation, mono, 3, false},
        {"draft", takesPrintQuality, mono, dm::QualityDraft, true},
        {"high", takesPrintQuality, mono, dm::QualityHigh, true},
        {"quality -5", takesPrintQuality, mono, -5, false},
        {"quality 0", takesPrintQuality, mono, 0, false},
        {"300 dpi on laser", takesPrintQuality, mono, 300, true},
        {"1200 dpi on laser", takesPrintQuality, mono, 1200, false},
        {"simplex on laser", takesDuplex, mono, dm::DuplexSimplex, true},
        {"long edge on laser", takesDuplex, mono, dm::DuplexVertical, false},
        {"short edge on inkjet", takesDuplex, colour, dm::DuplexHorizontal, true},
        {"duplex 0", takesDuplex, colour, 0, false},
        {"duplex 4", takesDuplex, colour, 4, false},
    };
    // Streaming c.what names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(c.takes(c.printer, c.value), c.taken) << c.what;
}

// Sizes are in twips: a point size times 20. A4 is 595 × 842 points.
TEST(PaperSizes, WindowsNumbersGiveTheirSheets) {
    EXPECT_EQ(plat::print::paperSizeTwips(dm::PaperA4), QSizeF(595 * 20, 842 * 20));
    EXPECT_EQ(plat::print::paperSizeTwips(dm::PaperLetter), QSizeF(612 * 20, 792 * 20));
    EXPECT_EQ(plat::print::paperSizeTwips(5), QSizeF(612 * 20, 1008 * 20)); // Legal
    // Unknown numbers, 0 and 255 here, give an empty size instead of failing.
    EXPECT_TRUE(plat::print::paperSizeTwips(0).isEmpty());
    EXPECT_TRUE(plat::print::paperSizeTwips(255).isEmpty());
    EXPECT_EQ(plat::print::paperSizeName(dm::PaperA4), "A4");
    EXPECT_TRUE(plat::print::knownPaperSizes().contains(dm::PaperLetter));
    EXPECT_FALSE(plat::print::knownPaperSizes().contains(0));
}

// The default lies under the test home folder and ends in ".pdf". Setting a null QString brings
// the default back.
TEST(PdfPrinter, OutputFileIsASettingWithADefaultInTheDocumentsFolder) {
    const QString byDefault = plat::print::pdfOutputFile();
    EXPECT_TRUE(byDefault.startsWith(testenv::home() + QStringLiteral("/"))) << byDefault.toStdString();
    EXPECT_TRUE(byDefault.endsWith(QStringLiteral(".pdf")));

    // freshDir gives an empty folder, so no earlier file can interfere.
    const QString mine = testenv::freshDir(QStringLiteral("pdf")) + QStringLiteral("/map.pdf");
    ASSERT_TRUE(plat::print::setPdfOutputFile(mine));
    EXPECT_EQ(plat::print::pdfOutputFile(), mine);
    ASSERT_TRUE(plat::print::setPdfOutputFile(QString()));
    EXPECT_EQ(plat::print::pdfOutputFile(), byDefault);
}

// Each QFile temporary creates an empty file and closes it when destroyed. Once "map.pdf" exists,
// the next name gets " (2)", then " (3)".
TEST(PdfPrinter, NextFileNeverOverwritesOne) {
    const QString folder = testenv::freshDir(QStringLiteral("pdf"));
    ASSERT_TRUE(plat::print::setPdfOutputFile(folder + QStringLiteral("/map.pdf")));
    EXPECT_EQ(plat::print::nextPdfFile(), folder + QStringLiteral("/map.pdf"));
    QFile(folder + QStringLiteral("/map.pdf")).open(QIODevice::WriteOnly);
    EXPECT_EQ(plat::print::nextPdfFile(), folder + QStringLiteral("/map (2).pdf"));
    QFile(folder + QStringLiteral("/map (2).pdf")).open(QIODevice::WriteOnly);
    EXPECT_EQ(plat::print::nextPdfFile(), folder + QStringLiteral("/map (3).pdf"));
    // Restores the default for later tests; the result is not checked.
    plat::print::setPdfOutputFile(QString());
}

} // namespace

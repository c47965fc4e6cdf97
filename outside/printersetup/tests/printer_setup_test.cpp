/*
 * Tests clsPrinterSetup against a fake list of three printers and a fake selection dialog, using a
 * fresh settings file for each test. Helpers call RecallProgramPrinter and ShowPrinterSelectDialog
 * with a program name and that file. The tests cover saving a confirmed choice and recalling it by
 * printer name after the list changes. They also cover refusals that save nothing, bad stored
 * values, calls by name through invoke, the object created by its ProgID, the PDF output file, and
 * how the form falls back on settings a printer does not take.
 */
#include "clsPrinterSetup.h"
#include "fakes.h"
#include "frmPrinterSetup.h"
#include "program_printer.h"
#include <Plattor/clsPrinterSetup.h>

#include "qt_print.h"
#include "test_env.h"

#include <plat/com/com.h>
#include <plat/print/fakes.h>
#include <plat/profile/profile.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

namespace dm = plat::print::dm;
using Plattor::PrinterChoice;

// All fields start at 0, so a test can see which out parameters a call left untouched.
struct Recalled {
    int16_t index = 0;
    int32_t bin = 0, size = 0;
    int16_t color = 0, copies = 0;
    int32_t orientation = 0, duplex = 0, quality = 0;
    int32_t result = 0;
};

class PrinterSetup : public ::testing::Test {
protected:
    void SetUp() override {
        // The order fixes the indexes the tests expect: the laser is 0, the inkjet 1 and the PDF
        // printer 2.
        printers.list = {plat::print::fakeLaser(QStringLiteral("Office")),
                         plat::print::fakeInkjet(QStringLiteral("Colour")), plat::print::pdfPrinterDescription()};
        printers.defaultName = QStringLiteral("Office");
    }

    Recalled recall(QString program = QStringLiteral("Ormlet")) {
        Recalled r;
        r.result = setup.RecallProgramPrinter(r.index, r.bin, r.size, r.color, r.copies, r.orientation, r.duplex,
                                              r.quality, program, ini);
        return r;
    }
    plat::VBool show(QString program = QStringLiteral("Ormlet")) { return setup.ShowPrinterSelectDialog(program, ini); }

    plat::print::FakePrinters printers;
    Plattor::FakePrinterSelectDialog dialog;
    // Each fixture gets a fresh folder, so no saved choice carries over between tests.
    QString ini = testenv::freshDir(QStringLiteral("setup")) + QStringLiteral("/Ormlet.ini");
    Plattor::clsPrinterSetup setup;
};

PrinterChoice colourChoice() {
    PrinterChoice c;
    c.printer = QStringLiteral("Colour");
    c.settings = {dm::BinLower, dm::PaperLetter, dm::ColorColor, 3, dm::OrientLandscape, 300, dm::DuplexHorizontal};
    return c;
}

TEST_F(PrinterSetup, NothingSavedRecallsMinusOneAndFillsNothing) {
    const Recalled r = recall();
    // Nothing is saved, so the call returns -1 and leaves every out parameter at its initial 0.
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.copies, 0);
    EXPECT_EQ(r.quality, 0);
}

TEST_F(PrinterSetup, ConfirmedChoiceIsSavedPerProgramAndRecalledByName) {
    dialog.answer = colourChoice();
    EXPECT_EQ(show(), plat::kTrue);
    EXPECT_EQ(dialog.lastProgram, "Ormlet");
    // The first time the dialog starts from the default printer as it starts.
    EXPECT_EQ(dialog.lastInitial.printer, "Office");
    EXPECT_EQ(dialog.lastInitial.settings, printers.list[0].defaults);

    const Recalled r = recall();
    EXPECT_EQ(r.result, 1);
    // The inkjet named "Colour" is second in the list, hence index 1.
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(r.bin, dm::BinLower);
    EXPECT_EQ(r.size, dm::PaperLetter);
    EXPECT_EQ(r.color, dm::ColorColor);
    EXPECT_EQ(r.copies, 3);
    EXPECT_EQ(r.orientation, dm::OrientLandscape);
    EXPECT_EQ(r.duplex, dm::DuplexHorizontal);
    EXPECT_EQ(r.quality, 300);

    // Another program in the same file has a printer of its own.
    EXPECT_EQ(recall(QStringLiteral("Other")).result, -1);
    // The next dialog starts from the saved choice.
    dialog.answer.reset();
    // With no answer the fake cancels, but it still records the initial choice, which now comes
    // from the file.
    show();
    EXPECT_EQ(dialog.lastInitial.printer, "Colour");
    EXPECT_EQ(dialog.lastInitial.settings, colourChoice().settings);
}

TEST_F(PrinterSetup, IndexFollowsThePrintersNameAndAGonePrinterGivesMinusOne) {
    dialog.answer = colourChoice();
    ASSERT_EQ(show(), plat::kTrue);

    std::swap(printers.list[0], printers.list[1]);
    // After the swap, the saved name is found at index 0; the return value equals that index.
    EXPECT_EQ(recall().index, 0);
    EXPECT_EQ(recall().result, 0);

    printers.list.erase(printers.list.begin());
    // Erasing the first entry removes the saved printer, so recall finds no printer of that name.
    EXPECT_EQ(recall().result, -1);
}

TEST_F(PrinterSetup, CancelledOrUnsaveableDialogGivesFalseAndSavesNothing) {
    dialog.answer.reset();
    EXPECT_EQ(show(), plat::kFalse);
    // A cancel must not even create the file.
    EXPECT_FALSE(QFile::exists(ini));

    dialog.answer = colourChoice();
    QString program = QStringLiteral("Ormlet");
    QString noFile;
    // An empty path cannot be saved to, and neither can a path in a folder that does not exist.
    EXPECT_EQ(setup.ShowPrinterSelectDialog(program, noFile), plat::kFalse);
    QString inMissingFolder = ini + QStringLiteral(".d/Ormlet.ini");
    EXPECT_EQ(setup.ShowPrinterSelectDialog(program, inMissingFolder), plat::kFalse);

    // A printer that went away while the dialog was open is not saved.
    dialog.answer->printer = QStringLiteral("Gone");
    // A name not in the printer list is refused and nothing is written.
    EXPECT_EQ(show(), plat::kFalse);
    EXPECT_EQ(recall().result, -1);
}

TEST_F(PrinterSetup, ValuesThatAreNoNumbersOfTheirWidthReadAsZero) {
    const QString section = Plattor::printerSection(QStringLiteral("Ormlet"));
    plat::writePrivateProfileString(section, QStringLiteral("Printer"), QStringLiteral("Office"), ini);
    plat::writePrivateProfileString(section, QStringLiteral("Copies"), QStringLiteral("many"), ini);
    plat::writePrivateProfileString(section, QStringLiteral("PaperSize"), QStringLiteral("70000"), ini);
    plat::writePrivateProfileString(section, QStringLiteral("Duplex"), QStringLiteral("1"), ini);
    const Recalled r = recall();
    // The saved printer is the laser, at index 0. "many" and "70000" read as 0, the missing bin
    // reads as 0, and "1" is read as given.
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.copies, 0);
    EXPECT_EQ(r.size, 0);
    EXPECT_EQ(r.bin, 0); // missing
    EXPECT_EQ(r.duplex, 1);
}

TEST_F(PrinterSetup, MembersAreCalledByNameWithArgumentsByReference) {
    dialog.answer = colourChoice();
    std::vector<plat::Variant> showArgs{plat::Variant(QStringLiteral("Ormlet")), plat::Variant(ini)};
    // The member is named in lower case here and the call is expected to succeed.
    const plat::Variant shown =
        setup.invoke(QStringLiteral("showprinterselectdialog"), plat::CallKind::Method, showArgs);
    EXPECT_EQ(shown.type(), plat::VarType::Bool);
    EXPECT_EQ(shown.toBool(), plat::kTrue);

    // The variant types match the parameter widths. Because arguments pass by reference, the
    // results are written back into v.
    std::vector<plat::Variant> v{int16_t(0), int32_t(0), int32_t(0),
                                 int16_t(0), int16_t(0), int32_t(0),
                                 int32_t(0), int32_t(0), QStringLiteral("Ormlet"),
                                 ini};
    const plat::Variant result = setup.invoke(QStringLiteral("RecallProgramPrinter"), plat::CallKind::Method, v);
    EXPECT_EQ(result.toLong(), 1);
    // v[0] holds the index, v[4] the copies and v[7] the quality.
    EXPECT_EQ(v[0].toLong(), 1);
    EXPECT_EQ(v[4].toLong(), 3);
    EXPECT_EQ(v[7].toLong(), 300);
}

// The platform is one per process: the printer list of the test is the one the library
// created by ProgID recalls a printer from.
TEST_F(PrinterSetup, TheLibraryCreatedByProgIdSeesTheProcesssPrinters) {
    ASSERT_TRUE(Plattor::saveProgramPrinter(QStringLiteral("Ormlet"), ini, colourChoice()));
    // The object is created through the registration, yet it sees the fixture's fake printers.
    const plat::ObjectRef library = plat::com::createObject(QString::fromLatin1(Plattor::kProgId_clsPrinterSetup));
    ASSERT_TRUE(library);
    auto recall = [&] {
        std::vector<plat::Variant> v{int16_t(0), int32_t(0), int32_t(0),
                                     int16_t(0), int16_t(0), int32_t(0),
                                     int32_t(0), int32_t(0), QStringLiteral("Ormlet"),
                                     ini};
        const int32_t result =
            library->invoke(QStringLiteral("RecallProgramPrinter"), plat::CallKind::Method, v).toLong();
        return std::pair{result, v[0].toLong()}; // both the printer's index
    };
    EXPECT_EQ(recall(), std::pair(1, 1));
    std::swap(printers.list[0], printers.list[1]);
    // Swapping the printers moves the saved one to index 0, which both the result and v[0] follow.
    EXPECT_EQ(recall(), std::pair(0, 0));
}

TEST_F(PrinterSetup, ChosenPdfFileBecomesThePdfPrintersFile) {
    const QString file = testenv::freshDir(QStringLiteral("pdf")) + QStringLiteral("/maps.pdf");
    // The PDF printer with its own defaults, plus a chosen output file.
    dialog.answer = PrinterChoice{plat::print::pdfPrinterName(), plat::print::pdfPrinterDescription().defaults, file};
    ASSERT_EQ(show(), plat::kTrue);
    EXPECT_EQ(plat::print::pdfOutputFile(), file);
    EXPECT_EQ(recall().index, 2);
    // This restores the process-wide PDF file so later tests start from it unset.
    plat::print::setPdfOutputFile(QString());
}

TEST_F(PrinterSetup, FormOffersWhatEachPrinterTakes) {
    Plattor::frmPrinterSetup form(QStringLiteral("Ormlet"), printers.list, colourChoice());
    EXPECT_EQ(form.cboPrinter->currentText(), "Colour");
    EXPECT_EQ(form.choice().settings, colourChoice().settings);
    // The inkjet offers both colour modes and all three two-sided modes.
    EXPECT_EQ(form.cboColor->count(), 2);
    EXPECT_EQ(form.cboDuplex->count(), 3);
    EXPECT_FALSE(form.txtPdfFile->isEnabled());

    // The monochrome simplex printer: the colour and two-sided settings fall back to what it takes,
    // the others are kept.
    form.cboPrinter->setCurrentIndex(0);
    PrinterChoice c = form.choice();
    EXPECT_EQ(c.printer, "Office");
    EXPECT_EQ(form.cboColor->count(), 1);
    EXPECT_EQ(c.settings.colorMode, dm::ColorMonochrome);
    EXPECT_EQ(c.settings.duplex, dm::DuplexSimplex);
    EXPECT_EQ(c.settings.paperBin, dm::BinLower);
    EXPECT_EQ(c.settings.copies, 3);
    EXPECT_EQ(c.settings.printQuality, 300);
    EXPECT_TRUE(c.pdfFile.isEmpty());

    // The PDF printer takes only its automatic bin, and has a file.
    form.cboPrinter->setCurrentIndex(2);
    c = form.choice();
    // The wanted lower bin is not among the PDF printer's bins, so its automatic default is shown,
    // while quality 300 is kept.
    EXPECT_EQ(c.settings.paperBin, dm::BinAuto);
    EXPECT_EQ(c.settings.printQuality, 300);
    EXPECT_TRUE(form.txtPdfFile->isEnabled());
    EXPECT_EQ(c.pdfFile, plat::print::pdfOutputFile());
}

} // namespace

namespace {

// The registered library, created by its ProgID as the programs create it, with the system's
// printers (of which the PDF printer is always the last).
TEST(PrinterSetupComponent, RegisteredClassRecallsBySystemPrinterName) {
    // Uses the system's real printers and the registered object, with no fakes installed.
    const QString ini = testenv::freshDir(QStringLiteral("component")) + QStringLiteral("/Ormlet.ini");
    plat::ObjectRef setup = plat::com::createObject(QStringLiteral("Plattor.clsPrinterSetup"));
    ASSERT_TRUE(setup);

    std::vector<plat::Variant> v{int16_t(0), int32_t(0), int32_t(0),
                                 int16_t(0), int16_t(0), int32_t(0),
                                 int32_t(0), int32_t(0), QStringLiteral("Ormlet"),
                                 ini};
    // The file is new, so no printer is saved and the call returns -1.
    EXPECT_EQ(setup->invoke(QStringLiteral("RecallProgramPrinter"), plat::CallKind::Method, v).toLong(), -1);

    const QString section = Plattor::printerSection(QStringLiteral("Ormlet"));
    plat::writePrivateProfileString(section, QStringLiteral("Printer"), plat::print::pdfPrinterName(), ini);
    plat::writePrivateProfileString(section, QStringLiteral("Copies"), QStringLiteral("2"), ini);
    // The PDF printer is last in the system list, so its index is the count minus one.
    const int pdf = plat::print::printerCount() - 1;
    EXPECT_EQ(setup->invoke(QStringLiteral("RecallProgramPrinter"), plat::CallKind::Method, v).toLong(), pdf);
    EXPECT_EQ(v[0].toLong(), pdf);
    EXPECT_EQ(v[4].toLong(), 2);
}

} // namespace

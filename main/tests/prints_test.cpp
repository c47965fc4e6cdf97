/*
 * Tests the program's printer functions against a fake printer list and a fake selection dialog:
 * whether any printer is installed, recalling the printer and settings saved in the program's
 * profile section, and showing the printer setup. Each test starts with three printers, "Colour"
 * the default, a process printer made on that list, and the setup class registered in this process
 * so it sees those fakes. TearDown revokes that registration. Tests that recall write the profile
 * first with save, in the layout the setup component reads.
 */
#include "globals.h"
#include "modPrints.h"

#include "clsPrinterSetup.h"
#include "fakes.h"
#include "program_printer.h"
#include "qt_print.h"
#include "test_env.h"

#include <Plattor/clsPrinterSetup.h>
#include <plat/com/com.h>
#include <plat/print/fakes.h>
#include <plat/print/printer.h>
#include <plat/profile/profile.h>

#include <gtest/gtest.h>
#include <optional>

namespace {

namespace dm = plat::print::dm;
using plat::print::printer;

// The printer-setup class made in this process, so that it sees the test's printer list and dialog.
class InProcessSetup : public plat::com::ClassFactory {
public:
    // Every request returns a new instance; threadInstance takes the same path, so both ways of
    // creating see the fixture's fakes.
    plat::ObjectRef createInstance() override { return std::make_shared<Plattor::clsPrinterSetup>(); }
    plat::ObjectRef threadInstance() override { return createInstance(); }
};

class Unavailable : public plat::com::ClassFactory {
public:
    // Every creation raises CannotCreateObject, so callers find the setup component unavailable.
    plat::ObjectRef createInstance() override { plat::raise(plat::err::CannotCreateObject); }
    plat::ObjectRef threadInstance() override { return createInstance(); }
};

class ProgramPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        printers.list = {plat::print::fakeLaser(QStringLiteral("Office")),
                         plat::print::fakeInkjet(QStringLiteral("Colour")), plat::print::pdfPrinterDescription()};
        printers.defaultName = QStringLiteral("Colour");
        // Made after the list and default are set; tests expect it to start on "Colour".
        processPrinter.emplace(plat::print::printerSeam());
        // The cookie is kept so TearDown, or a test swapping the factory, can revoke exactly this
        // registration.
        cookie = plat::com::registerClassObject(Plattor::CLSID_clsPrinterSetup, std::make_shared<InProcessSetup>());
        gAppName = QStringLiteral("Ormlet");
        // A fresh folder each test, so no printer saved by another test is recalled.
        gIniPath = testenv::freshDir(QStringLiteral("prints")) + QStringLiteral("/Ormlet.ini");
    }
    void TearDown() override { plat::com::revokeClassObject(cookie); }
    // Saves a printer for the program as the setup component keeps it; values in the order
    // bin, size, colour, copies, orientation, duplex, quality.
    void save(const QString& name, std::array<const char*, 7> values) {
        // The section name comes from gAppName, so SetUp must set the name before any save.
        const QString section = Plattor::printerSection(gAppName);
        plat::writePrivateProfileString(section, QStringLiteral("Printer"), name, gIniPath);
        const char* keys[] = {"PaperBin", "PaperSize", "ColorMode", "Copies", "Orientation", "Duplex", "PrintQuality"};
        for (int i = 0; i < 7; ++i)
            plat::writePrivateProfileString(section, QLatin1String(keys[i]), QLatin1String(values[size_t(i)]),
                                            gIniPath);
    }

    plat::print::FakePrinters printers;
    // A printer of the process's own kind, made on the list above.
    std::optional<plat::ScopedFake<plat::print::Printer>> processPrinter;
    Plattor::FakePrinterSelectDialog dialog;
    uint32_t cookie = 0;
};

TEST_F(ProgramPrinter, HasPrintersCountsTheInstalledPrinters) {
    EXPECT_EQ(HasPrinters(), plat::kTrue);
    // Clearing the fake list leaves no installed printer; a lone PDF printer still counts as one.
    printers.list.clear();
    EXPECT_EQ(HasPrinters(), plat::kFalse);
    printers.list = {plat::print::pdfPrinterDescription()};
    EXPECT_EQ(HasPrinters(), plat::kTrue);
}

TEST_F(ProgramPrinter, NothingSavedLeavesThePrinterAsItWas) {
    ASSERT_EQ(printer().deviceName(), "Colour");
    printer().setCopies(5);
    const plat::print::DeviceSettings before = printer().settings();
    RecallPrinterSettings();
    EXPECT_EQ(printer().deviceName(), "Colour");
    EXPECT_EQ(printer().settings(), before);
}

TEST_F(ProgramPrinter, AllZeroSettingsSelectThePrinterAndChangeNothingElse) {
    // "0" in every field leaves that setting alone, so only the device changes and the settings
    // equal Office's defaults.
    save(QStringLiteral("Office"), {"0", "0", "0", "0", "0", "0", "0"});
    RecallPrinterSettings();
    EXPECT_EQ(printer().deviceName(), "Office");
    EXPECT_EQ(printer().settings(), printers.list[0].defaults);
}

TEST_F(ProgramPrinter, RejectedSettingsKeepTheirValuesAndTheOthersApply) {
    // Bin 9 and 1200 dpi are not taken by this printer, nor 0 copies.
    save(QStringLiteral("Colour"), {"9", "9", "2", "0", "2", "3", "1200"});
    // Selecting the first printer beforehand shows that the recall switches back to the saved
    // "Colour".
    printer().select(0);
    RecallPrinterSettings();
    const plat::print::DeviceSettings& d = printers.list[1].defaults;
    EXPECT_EQ(printer().deviceName(), "Colour");
    EXPECT_EQ(printer().paperBin(), d.paperBin);
    EXPECT_EQ(printer().paperSize(), dm::PaperA4);
    EXPECT_EQ(printer().colorMode(), dm::ColorColor);
    EXPECT_EQ(printer().copies(), d.copies);
    EXPECT_EQ(printer().orientation(), dm::OrientLandscape);
    EXPECT_EQ(printer().printQuality(), d.printQuality);
    EXPECT_EQ(printer().duplex(), dm::DuplexHorizontal);
}

TEST_F(ProgramPrinter, DuplexOneSetsSimplexAndZeroLeavesDuplexAlone) {
    ASSERT_EQ(printers.list[1].defaults.duplex, dm::DuplexVertical);
    save(QStringLiteral("Colour"), {"1", "1", "1", "2", "1", "1", "300"});
    RecallPrinterSettings();
    EXPECT_EQ(printer().duplex(), dm::DuplexSimplex);
    EXPECT_EQ(printer().copies(), 2);

    // The same keys are overwritten; with duplex 0 the result is Colour's default vertical duplex,
    // not the simplex the previous recall set.
    save(QStringLiteral("Colour"), {"1", "1", "1", "2", "1", "0", "300"});
    RecallPrinterSettings();
    EXPECT_EQ(printer().duplex(), dm::DuplexVertical);
}

TEST_F(ProgramPrinter, GonePrinterChangesNothing) {
    // A saved name missing from the list leaves both the device and the copies set just before
    // untouched.
    save(QStringLiteral("Gone"), {"1", "1", "1", "2", "1", "1", "300"});
    printer().setCopies(4);
    RecallPrinterSettings();
    EXPECT_EQ(printer().deviceName(), "Colour");
    EXPECT_EQ(printer().copies(), 4);
}

TEST_F(ProgramPrinter, ConfirmedSetupIsAppliedAtOnce) {
    // Settings here run bin, size, colour, copies, orientation, quality, duplex, unlike the order
    // save takes.
    dialog.answer = Plattor::PrinterChoice{
        QStringLiteral("Office"),
        {dm::BinLower, dm::PaperLetter, dm::ColorMonochrome, 2, dm::OrientLandscape, 300, dm::DuplexSimplex},
        {}};
    EXPECT_EQ(ShowPrinterSetup(), plat::kTrue);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(printer().deviceName(), "Office");
    EXPECT_EQ(printer().settings(), dialog.answer->settings);
}

TEST_F(ProgramPrinter, CancelledSetupRecallsNothing) {
    save(QStringLiteral("Office"), {"1", "1", "1", "2", "1", "1", "300"});
    // No answer acts as Cancel: false is returned and the saved "Office" is not recalled.
    dialog.answer.reset();
    EXPECT_EQ(ShowPrinterSetup(), plat::kFalse);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(printer().deviceName(), "Colour");
}

TEST_F(ProgramPrinter, MissingComponentFailsSilently) {
    plat::com::revokeClassObject(cookie);
    // With the failing factory, setup returns false without showing the dialog, and recall keeps
    // "Colour" despite the saved "Office".
    cookie = plat::com::registerClassObject(Plattor::CLSID_clsPrinterSetup, std::make_shared<Unavailable>());
    save(QStringLiteral("Office"), {"1", "1", "1", "2", "1", "1", "300"});
    dialog.answer = Plattor::PrinterChoice{QStringLiteral("Office"), printers.list[0].defaults, {}};
    EXPECT_EQ(ShowPrinterSetup(), plat::kFalse);
    RecallPrinterSettings();
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(printer().deviceName(), "Colour");
}

} // namespace

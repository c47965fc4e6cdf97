/*
 * Tests Company against real files in its update-information folder, which must lie under the
 * test's application-data folder. Fake message boxes record each question and play back queued
 * answers, and a recorder logs each raised event. Each test gets a new Company, an emptied folder
 * and connected events from SetUp. Most tests run a table of cases under SCOPED_TRACE and rewrite
 * the update files before each case.
 */
#include "Company.h"
#include "similar_programs.h"
#include "string_table.h"

#include "support/update_files.h"
#include <updateinfo/fixed_texts.h>

#include <gtest/gtest.h>
#include <plat/base/cp1252.h>
#include <plat/base/oledate.h>
#include <plat/com/events.h>
#include <plat/files/shell_folders.h>
#include <plat/ui/fakes.h>

#include <QDir>
#include <QFile>
#include <set>

namespace {

using Fennick::Company;
using namespace updateinfo;

// Records every event with its arguments, in order.
struct Recorder {
    // One line per event: the name, then for each argument its text and numeric type code.
    std::vector<QString> events;
    std::shared_ptr<plat::com::EventSink> sink = std::make_shared<plat::com::EventSink>();

    Recorder() {
        sink->onAny([this](const QString& name, std::vector<plat::Variant>& args) {
            QString line = name;
            // The type code lets the tables check that a version number and its parts arrive with
            // the expected Variant types as well as the expected values.
            for (const plat::Variant& a : args) line += u' ' + a.toString() + u':' + QString::number(int(a.type()));
            events.push_back(line);
        });
    }
};

class CompanyTest : public ::testing::Test {
protected:
    // The Company is made first because its constructor chooses the folder that the fixture then
    // empties and recreates.
    void SetUp() override {
        company = std::make_shared<Company>();
        folder = company->updateInfoFolder();
        // Only the test's own application-data folder is cleared, never the folder of the program
        // (where Company falls back to when it finds no special-folder component).
        ASSERT_TRUE(folder.startsWith(plat::specialFolder(plat::kCsidlAppData) + u'/')) << folder.toStdString();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        plat::com::connectEvents(company, recorder.sink);
    }

    // Written under the file name the component looks up; each call replaces the whole list.
    void writeList(const std::vector<std::pair<QString, QString>>& entries) {
        testgen::writeFile(folder + "/zvek_programs.txt", maker::makeProgramsList(entries, true));
    }

    // Uses the fixture's spec, so a test can change its fields before writing; the default pass is
    // the one the tests give InitializeCompanyParts.
    void writeCompanyInfo(const QString& name, double date, const QString& pass = companyInfoPassText()) {
        testgen::writeFile(folder + "/" + name, testgen::makeCompanyInfoFile(spec, date, pass));
    }

    // Keeps the time of day, which is why dates are compared within an hour.
    static double daysAgo(int days) {
        return plat::OleDate::fromDateTime(QDateTime::currentDateTime().addDays(-days)).value;
    }

    plat::ui::FakeMessageBoxes boxes;
    maker::UpdateInfoSpec spec;
    std::shared_ptr<Company> company;
    QString folder;
    Recorder recorder;
};

TEST_F(CompanyTest, CreationSetsDefaultsAndMakesTheUpdateInformationFolder) {
    EXPECT_EQ(folder, plat::specialFolder(plat::kCsidlAppData) + "/zvek/Update Information");
    // A second Company checks the constructor's own defaults, untouched by SetUp.
    Company fresh;
    EXPECT_TRUE(QDir(fresh.updateInfoFolder()).exists());
    EXPECT_EQ(fresh.CustomWarnCaption(), Fennick::companyString(500));
    EXPECT_EQ(fresh.SimilarProgramToolTip(), Fennick::companyString(101));
    EXPECT_EQ(fresh.CompanyDaysWhenOutOfDate(), 365);
    EXPECT_EQ(fresh.CompanyOutOfdate(), 0.0);
    EXPECT_TRUE(fresh.CompanysName().isEmpty());
    EXPECT_TRUE(fresh.SimilarProgramWebAddress().isEmpty());
    // No picture exists until SimilarProgramsInitialize or the setter supplies one.
    EXPECT_EQ(fresh.SimilarProgramBitmap(), nullptr);
    EXPECT_EQ(fresh.PlugNameVersion(), QString("Fennick\t1.0.0"));
    EXPECT_EQ(fresh.ProductName(), QString("Fennick"));
}

TEST_F(CompanyTest, UpdateAvailabilityTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> list; // empty: no list at all
        int32_t programVersion;
        plat::VBool expected;
        std::vector<QString> events;
    };
    // Type-code suffixes: the number event carries one Variant type, and each version part carries
    // another.
    const QString i4 = ":3", i2 = ":2";
    // Every case asks about the same program at version 500020003. A missing list or entry, an
    // equal or older entry, a non-number and a value one past the 32-bit maximum all report no
    // update. The lower-case key in the two-digit-major case is still found, a separate packed
    // entry supplies the parts but not the number, and an unsplittable packed entry drops only the
    // last event.
    const Case cases[] = {
        {"no list", {}, 500020003, plat::kFalse, {}},
        {"equal", {{"Ormlet", "500020003"}}, 500020003, plat::kFalse, {}},
        {"older", {{"Ormlet", "500020002"}}, 500020003, plat::kFalse, {}},
        {"unlisted", {{"Other", "900000000"}}, 500020003, plat::kFalse, {}},
        {"not a number", {{"Ormlet", "5.2.4"}}, 500020003, plat::kFalse, {}},
        {"too big", {{"Ormlet", "2147483648"}}, 500020003, plat::kFalse, {}},
        {"one revision newer",
         {{"Ormlet", "500020004"}},
         500020003,
         plat::kTrue,
         {"UpdateIsAvailable", "UpdateVersionAvailable 500020004" + i4,
          "UpdatedVersionMMR 5" + i2 + " 2" + i2 + " 4" + i2}},
        {"two-digit major",
         {{"ormlet", "1200010002"}},
         500020003,
         plat::kTrue,
         {"UpdateIsAvailable", "UpdateVersionAvailable 1200010002" + i4,
          "UpdatedVersionMMR 12" + i2 + " 1" + i2 + " 2" + i2}},
        {"view entry differs",
         {{"Ormlet", "500020004"}, {"view_Ormlet", "600070008"}},
         500020003,
         plat::kTrue,
         {"UpdateIsAvailable", "UpdateVersionAvailable 500020004" + i4,
          "UpdatedVersionMMR 6" + i2 + " 7" + i2 + " 8" + i2}},
        {"view entry not a number",
         {{"Ormlet", "500020004"}, {"view_Ormlet", "5x0020004"}},
         500020003,
         plat::kTrue,
         {"UpdateIsAvailable", "UpdateVersionAvailable 500020004" + i4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted before each case, so no case reads a list left by the one before, and the first
        // case has no list at all.
        QFile::remove(folder + "/zvek_programs.txt");
        if (!c.list.empty()) writeList(c.list);
        recorder.events.clear();
        EXPECT_EQ(company->IsProgramUpdateAvailable(QStringLiteral("Ormlet"), c.programVersion), c.expected);
        EXPECT_EQ(recorder.events, c.events);
    }
}

// A handler that throws on UpdateIsAvailable neither stops the call from returning true nor keeps
// the recorder from receiving all three events.
TEST_F(CompanyTest, AFailingHandlerDoesNotStopTheOthersOrTheCall) {
    auto failing = std::make_shared<plat::com::EventSink>();
    failing->onRaw(QStringLiteral("UpdateIsAvailable"),
                   [](std::vector<plat::Variant>&) { throw plat::AutoError(plat::err::InvalidCall); });
    plat::com::connectEvents(company, failing);
    // The list file is named in upper case, so the test also expects the lookup to find it
    // whatever the letter case of its name.
    testgen::writeFile(folder + "/ZVEK_PROGRAMS.TXT", maker::makeProgramsList({{"Ormlet", "500020004"}}));
    EXPECT_EQ(company->IsProgramUpdateAvailable(QStringLiteral("Ormlet"), 500020003), plat::kTrue);
    EXPECT_EQ(recorder.events.size(), 3u);
}

TEST_F(CompanyTest, InitializeCompanyPartsReadsTheCheckedFile) {
    // Three days old, well under the 365-day default, so no question is asked although
    // InformIfDaysOver is true.
    writeCompanyInfo(QStringLiteral("ormlet.pci"), daysAgo(3));
    const plat::Variant result =
        company->InitializeCompanyParts(companyInfoPassText(), QStringLiteral("Ormlet"), plat::kTrue);
    // Success returns an empty Variant, unlike the empty text of a refusal.
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(company->CompanysName(), QString("zvek"));
    EXPECT_EQ(company->CompanysURL(), QString("https://www.zvek.example"));
    EXPECT_EQ(company->CompanysGeneralEmail(), QString("info@zvek.example"));
    EXPECT_EQ(company->CompanysSupportEmail(), QString("support@zvek.example"));
    EXPECT_EQ(company->CompanysSalesEmail(), QString("sales@zvek.example"));
    EXPECT_NEAR(company->CompanyOutOfdate(), daysAgo(3), 1.0 / 24);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(recorder.events.empty());
}

// The addresses come from a downloaded update file and become the about box's links: only a
// plain mail address and an http or https address are taken; any other reads as none, so that
// the program's own default stands. The rest of the file is taken as it is.
TEST_F(CompanyTest, InitializeCompanyPartsTakesOnlySafeAddresses) {
    enum Kind { Mail, Web };
    struct Case {
        const char* what;
        Kind kind;
        QByteArray address;
        bool taken;
    } cases[] = {
        {"plain mail", Mail, "support@zvek.example", true},
        {"mail with plus and dots", Mail, "first.last+tag@mail.zvek.example", true},
        {"mail with an attachment", Mail, "support@evil.example?attach=/root/.ssh/id_rsa&x=", false},
        {"mail with a second field", Mail, "support@zvek.example&cc=spy@evil.example", false},
        {"mail with a percent code", Mail, "support%40zvek.example", false},
        {"mail with a line break", Mail, "support@zvek.example\r\nBcc: spy@evil.example", false},
        {"mail with a tab", Mail, "support@zvek.example\t", false},
        {"mail with a C1 control", Mail, "support@zvek.example\x81", false},
        {"empty mail", Mail, "", false},
        {"https", Web, "https://www.zvek.example", true},
        {"http with a path and query", Web, "HTTP://zvek.example/programs/?a=1", true},
        {"mail as web address", Web, "mailto:x@evil.example?attach=/root/.ssh/id_rsa", false},
        {"file address", Web, "file:///etc/passwd", false},
        {"script", Web, "javascript:alert(1)", false},
        {"other scheme", Web, "ftp://zvek.example/", false},
        {"no host", Web, "https://", false},
        {"no scheme", Web, "www.zvek.example", false},
        {"web with a line break", Web, "https://zvek.example/\nhttps://evil.example/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset so each case changes only one kind of address and the rest keep the generator's
        // defaults.
        spec = {};
        if (c.kind == Mail) spec.generalEmail = spec.supportEmail = spec.salesEmail = c.address;
        if (c.kind == Web) spec.companyUrl = c.address;
        writeCompanyInfo(QStringLiteral("Ormlet.pci"), daysAgo(1));
        // A new Company per case, so a value taken in an earlier case cannot satisfy a later one.
        company = std::make_shared<Company>();
        EXPECT_TRUE(
            company->InitializeCompanyParts(companyInfoPassText(), QStringLiteral("Ormlet"), plat::kFalse).isEmpty());
        // A refused address reads as an empty text.
        const QString expected = c.taken ? plat::cp1252::decode(c.address) : QString();
        if (c.kind == Mail) {
            EXPECT_EQ(company->CompanysGeneralEmail(), expected);
            EXPECT_EQ(company->CompanysSupportEmail(), expected);
            EXPECT_EQ(company->CompanysSalesEmail(), expected);
            // The field not under test keeps its default, showing that a refusal touches only the
            // refused field.
            EXPECT_EQ(company->CompanysURL(), QString("https://www.zvek.example"));
        } else {
            EXPECT_EQ(company->CompanysURL(), expected);
            EXPECT_EQ(company->CompanysSupportEmail(), QString("support@zvek.example"));
        }
        EXPECT_EQ(company->CompanysName(), QString("zvek"));
        EXPECT_NEAR(company->CompanyOutOfdate(), daysAgo(1), 1.0 / 24);
    }
}

TEST_F(CompanyTest, InitializeCompanyPartsRefusesMissingOrForeignFiles) {
    auto refused = [&](const QString& pass, const QString& name) {
        // A name set beforehand must survive each refusal.
        company->setCompanysName(QStringLiteral("kept"));
        const plat::Variant result = company->InitializeCompanyParts(pass, name, plat::kTrue);
        // A refusal returns an empty text, a string rather than an empty Variant.
        EXPECT_TRUE(result.isString());
        EXPECT_EQ(result.toString(), QString(""));
        EXPECT_EQ(company->CompanysName(), QString("kept"));
        // Still 0: a refused file sets no date, even with InformIfDaysOver true.
        EXPECT_EQ(company->CompanyOutOfdate(), 0.0);
    };
    refused(companyInfoPassText(), QStringLiteral("Ormlet"));
    // A file made with a different pass.
    writeCompanyInfo(QStringLiteral("Ormlet.pci"), daysAgo(500), QStringLiteral("another pass"));
    refused(companyInfoPassText(), QStringLiteral("Ormlet"));
    writeCompanyInfo(QStringLiteral("Ormlet.pci"), daysAgo(500));
    // The right pass in upper case: the check is case-sensitive.
    refused(companyInfoPassText().toUpper(), QStringLiteral("Ormlet"));
    // A name reaching outside the folder.
    refused(companyInfoPassText(), QStringLiteral("../Ormlet"));
    // Four bytes that do not make a readable file.
    testgen::writeFile(folder + "/Ormlet.pci", QByteArray("\x05\x00ab", 4));
    refused(companyInfoPassText(), QStringLiteral("Ormlet"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CompanyTest, OldDataAsksOnceAndYesRaisesCheckForUpdate) {
    const QString expectedText = "The information contained in this program [Ormlet]\r\nis out of date by 365 days"
                                 "\r\n\r\nDo you want to check for an update to the program now?";
    // 400 days old, past the 365-day default, so the question comes on each pass of the loop.
    writeCompanyInfo(QStringLiteral("Ormlet.pci"), daysAgo(400));

    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        boxes.shown.clear();
        // The fake box answers the next question with this queued answer.
        boxes.answers = {yes ? plat::ui::mb::Yes : plat::ui::mb::No};
        recorder.events.clear();
        EXPECT_TRUE(
            company->InitializeCompanyParts(companyInfoPassText(), QStringLiteral("Ormlet"), plat::kTrue).isEmpty());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, QString("Program information is out of date"));
        // The text names the 365-day threshold, not the 400 days of age.
        EXPECT_EQ(boxes.shown[0].text, expectedText);
        // Yes and No, the information icon, No as the default button.
        EXPECT_EQ(boxes.shown[0].style, plat::ui::mb::YesNo | plat::ui::mb::Information | plat::ui::mb::DefaultButton2);
        EXPECT_EQ(recorder.events, yes ? std::vector<QString>{"CheckForUpdate"} : std::vector<QString>{});
        EXPECT_EQ(company->CompanysName(), QString("zvek"));
    }

    // Without InformIfDaysOver nothing is asked.
    boxes.shown.clear();
    company->InitializeCompanyParts(companyInfoPassText(), QStringLiteral("Ormlet"), plat::kFalse);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CompanyTest, TheQuestionNamesTheThresholdAndComesAtIt) {
    struct Case {
        int age;
        int32_t threshold;
        bool asked;
    };
    for (const Case& c :
         {Case{365, 365, true}, Case{364, 365, false}, Case{10, 7, true}, Case{0, 0, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(c.age);
        writeCompanyInfo(QStringLiteral("Ormlet.pci"), daysAgo(c.age));
        boxes.shown.clear();
        company->setCompanyDaysWhenOutOfDate(c.threshold);
        company->InitializeCompanyParts(companyInfoPassText(), QStringLiteral("Ormlet"), plat::kTrue);
        ASSERT_EQ(boxes.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // The question quotes the threshold, so data 10 days old under threshold 7 reads out
            // of date by 7 days.
            EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("out of date by %1 days").arg(c.threshold)));
        }
    }
}

TEST_F(CompanyTest, ADateOfZeroCountsAsNow) {
    // A date of 0 is written; with threshold 1, today's count of 0 days asks nothing.
    writeCompanyInfo(QStringLiteral("Ormlet.pci"), 0);
    company->setCompanyDaysWhenOutOfDate(1);
    company->InitializeCompanyParts(companyInfoPassText(), QStringLiteral("Ormlet"), plat::kTrue);
    EXPECT_TRUE(boxes.shown.empty());
    // The zero was replaced with the current date and kept.
    EXPECT_NEAR(company->CompanyOutOfdate(), daysAgo(0), 1.0 / 24);
}

TEST_F(CompanyTest, SimilarProgramIsNeverTheCallerItself) {
    std::vector<QImage> pictures;
    // All eleven bitmaps must load, so that each chosen picture can be traced back to its number.
    for (int n = 101; n <= 111; ++n) {
        pictures.push_back(Fennick::similarProgramBitmap(n));
        ASSERT_FALSE(pictures.back().isNull()) << n;
    }
    // Finds the chosen picture's number by comparing images; 0 when there is no picture or no
    // match.
    auto chosen = [&] {
        const plat::ui::PictureRef chosenPicture = company->SimilarProgramBitmap();
        if (!chosenPicture) return 0;
        const QImage picture = chosenPicture->image();
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i] == picture) return int(i) + 1;
        return 0;
    };

    std::set<int> seen;
    for (int run = 0; run < 400; ++run) {
        // An upper-case name: after lower-casing it matches the ninth entry, which must never be
        // picked.
        company->SimilarProgramsInitialize(QStringLiteral("ORMLET"));
        const int n = chosen();
        ASSERT_NE(n, 0);
        ASSERT_NE(n, 9);
        seen.insert(n);
    }
    // 400 draws are expected to reach all ten other programs.
    EXPECT_EQ(seen.size(), 10u);

    seen.clear();
    for (int run = 0; run < 400; ++run) {
        company->SimilarProgramsInitialize(QStringLiteral("some other program"));
        seen.insert(chosen());
    }
    // With a name that matches no entry, all eleven appear.
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(company->SimilarProgramToolTip(), Fennick::companyString(102));
    EXPECT_EQ(company->SimilarProgramWebAddress(), QString("https://www.zvek.example/programs/programs.htm"));
}

TEST_F(CompanyTest, WarnCaptionTable) {
    const QString thanks = Fennick::companyString(500);
    const QString quorvak =
        Fennick::companyString(507) + "\n\n" + Fennick::companyString(508) + "\r\n" + Fennick::companyString(509);
    const std::pair<int32_t, QString> cases[] = {
        {0, thanks}, {1, thanks}, {2, ""}, {3, ""}, {7, ""}, {8, thanks}, {9, quorvak}, {12, thanks}, {-1, thanks},
    };
    for (const auto& [value, text] : cases) {
        const plat::Variant v = company->TheWarnCaption(value);
        EXPECT_TRUE(v.isString()) << value;
        EXPECT_EQ(v.toString(), text) << value;
    }
    // Changing the custom caption alters only the default branch; 0 keeps text 500.
    company->setCustomWarnCaption(QStringLiteral("Custom"));
    EXPECT_EQ(company->TheWarnCaption(12).toString(), QString("Custom"));
    EXPECT_EQ(company->TheWarnCaption(0).toString(), thanks);
}

} // namespace

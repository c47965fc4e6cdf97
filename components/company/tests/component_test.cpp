// Company as its callers reach it: the main program's start-up version question through the
// component runtime (early bound, events connected), and a script through comcall.
#include <Fennick/Company.h>
#include <updateinfo/fixed_texts.h>
#include <updateinfo/version_number.h>

#include "support/update_files.h"

#include <comcall_run.h>
#include <gtest/gtest.h>
#include <plat/base/oledate.h>
#include <plat/com/com.h>
#include <plat/files/shell_folders.h>
#include <plat/ui/fakes.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <sys/stat.h>

namespace {

// Every test here reads and writes files under this per-user application data folder. A file one
// test leaves there, such as the programs list, stays visible to the tests that run after it.
QString updateInformationFolder() {
    return plat::specialFolder(plat::kCsidlAppData) + QStringLiteral("/zvek/Update Information");
}

// The folder is made first because the list file sits inside it. Each entry pairs a program name
// with its version text, such as "Ormlet" with "100020004".
void writeProgramsList(const std::vector<std::pair<QString, QString>>& entries) {
    QDir().mkpath(updateInformationFolder());
    updateinfo::testgen::writeFile(updateInformationFolder() + "/zvek_programs.txt",
                                   updateinfo::maker::makeProgramsList(entries));
}

TEST(CompanyComponent, StartUpVersionQuestion) {
    // The list offers Ormlet at 100020004, which the last case's events show as 1.2.4. So asking
    // with 1.2.4 or 1.2.5 gives False and no events, and only 1.2.3, older than the offer, gives
    // True with both events.
    writeProgramsList({{"Ormlet", "100020004"}});
    struct Case {
        int major, minor, revision;
        plat::VBool expected;
        std::vector<QString> events;
    };
    const Case cases[] = {
        {1, 2, 4, plat::kFalse, {}},
        {1, 2, 5, plat::kFalse, {}},
        {1, 2, 3, plat::kTrue, {"UpdateVersionAvailable 100020004", "UpdatedVersionMMR 1.2.4"}},
    };
    for (const Case& c : cases) {
        // Created for the one question and released right after, as the main window does.
        auto company = plat::com::createInstance<Fennick::_Company>(Fennick::CLSID_Company);
        ASSERT_TRUE(company);
        std::vector<QString> events;
        // Each handler's parameters are typed like its event's arguments: an int32_t for the
        // packed version, three int16_t for major, minor and revision. Each handler appends text
        // that is compared with the case's expected list.
        auto sink = std::make_shared<plat::com::EventSink>();
        sink->on("UpdateVersionAvailable",
                 [&](int32_t v) { events.push_back("UpdateVersionAvailable " + QString::number(v)); });
        sink->on("UpdatedVersionMMR", [&](int16_t a, int16_t b, int16_t r) {
            events.push_back(QStringLiteral("UpdatedVersionMMR %1.%2.%3").arg(a).arg(b).arg(r));
        });
        // The sink is connected before the question is asked, because the events are expected in
        // the vector as soon as IsProgramUpdateAvailable returns.
        plat::com::connectEvents(std::dynamic_pointer_cast<plat::IDispatch>(company), sink);
        const std::optional<int32_t> version = updateinfo::packVersion(c.major, c.minor, c.revision);
        // packVersion gives an empty optional when it cannot pack the parts; the assertion ends
        // the test before *version could be read empty.
        ASSERT_TRUE(version);
        EXPECT_EQ(company->IsProgramUpdateAvailable(QStringLiteral("Ormlet"), *version), c.expected);
        EXPECT_EQ(events, c.events);
    }
}

// The question of the library created by ProgID is put through the test's message-box fake, and
// its answer decides the event.
TEST(CompanyComponent, AsksThroughTheMessageBoxesOfTheProcess) {
    QDir().mkpath(updateInformationFolder());
    const QString file = updateInformationFolder() + QStringLiteral("/Ormlet.pci");
    // The check date is 400 days back, beyond the 365 days that CompanyDaysWhenOutOfDate reports
    // in the comcall test. So the file counts as out of date and a box is shown.
    const double checked = plat::OleDate::fromDateTime(QDateTime::currentDateTime().addDays(-400)).value;
    updateinfo::testgen::writeFile(
        file, updateinfo::testgen::makeCompanyInfoFile({}, checked, updateinfo::companyInfoPassText()));
    // Each answer gets its own fake boxes and its own object. Yes must raise CheckForUpdate once,
    // and No must never raise it.
    for (const int answer : {plat::ui::mb::Yes, plat::ui::mb::No}) {
        SCOPED_TRACE(answer);
        plat::ui::FakeMessageBoxes boxes;
        boxes.answers = {answer};
        const plat::ObjectRef company = plat::com::createObject(QString::fromLatin1(Fennick::kCompanyProgId));
        ASSERT_TRUE(company);
        int checks = 0;
        auto sink = std::make_shared<plat::com::EventSink>();
        sink->on("CheckForUpdate", [&] { ++checks; });
        plat::com::connectEvents(company, sink);

        std::vector<plat::Variant> args{updateinfo::companyInfoPassText(), QStringLiteral("Ormlet"),
                                        plat::Variant::fromBool(true)};
        company->invoke(QStringLiteral("InitializeCompanyParts"), plat::CallKind::Method, args);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Program information is out of date"));
        EXPECT_EQ(checks, answer == plat::ui::mb::Yes ? 1 : 0);
    }
    // The info file is removed so that later tests, which create a pipe by this name, don't find
    // it already there.
    QFile::remove(file);
}

TEST(CompanyComponent, SimilarProgramBitmapAnswersByNameAsAPicture) {
    plat::ObjectRef company = plat::com::createObject(QString::fromLatin1(Fennick::kCompanyProgId));
    std::vector<plat::Variant> none;
    // The property is Nothing until SimilarProgramsInitialize has run.
    EXPECT_TRUE(company->invoke("SimilarProgramBitmap", plat::CallKind::PropertyGet, none).isNothing());

    std::vector<plat::Variant> exe{QStringLiteral("ormlet")};
    // Initialising with the executable name "ormlet" makes the property return a bitmap picture
    // with a width above zero.
    company->invoke("SimilarProgramsInitialize", plat::CallKind::Method, exe);
    const plat::ui::PictureRef chosen =
        plat::ui::pictureFrom(company->invoke("SimilarProgramBitmap", plat::CallKind::PropertyGet, none));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->type(), plat::ui::PictureType::Bitmap);
    EXPECT_GT(chosen->width(), 0);

    // Set by reference: the object keeps the caller's picture, and Nothing empties it.
    const plat::ui::PictureRef mine = plat::ui::Picture::fromImage(QImage(4, 4, QImage::Format_RGB32));
    std::vector<plat::Variant> set{plat::ui::toVariant(mine)};
    company->invoke("SimilarProgramBitmap", plat::CallKind::PropertySet, set);
    // Equality here means the same shared picture comes back, not a copy of it.
    EXPECT_EQ(plat::ui::pictureFrom(company->invoke("SimilarProgramBitmap", plat::CallKind::PropertyGet, none)), mine);
    std::vector<plat::Variant> nothing{plat::Variant::nothing()};
    company->invoke("SimilarProgramBitmap", plat::CallKind::PropertySet, nothing);
    EXPECT_TRUE(company->invoke("SimilarProgramBitmap", plat::CallKind::PropertyGet, none).isNothing());
}

TEST(CompanyComponent, DrivenByComcall) {
    // The list offers 500020004 (5.2.4) and the script asks about 500020003, so
    // IsProgramUpdateAvailable prints its three events and then b:True. The other calls print, in
    // order: the 365-day limit, an empty caption for TheWarnCaption with 3, the plug name and
    // version joined by a tab, and an empty string from InitializeCompanyParts.
    writeProgramsList({{"Ormlet", "500020004"}});
    const testenv::ComcallRun r = testenv::comcall(
        {"Fennick.Company", "--events", "--get", "CompanyDaysWhenOutOfDate", "--call", "TheWarnCaption", "i4:3",
         "--call", "PlugNameVersion", "--call", "IsProgramUpdateAvailable", "s:\"Ormlet\"", "i4:500020003", "--call",
         "InitializeCompanyParts", "s:\"pass\"", "s:\"Ormlet\"", "b:True"});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), "i4:365\n"
                                   "s:\"\"\n"
                                   "s:\"Fennick\\t1.0.0\"\n"
                                   "event UpdateIsAvailable()\n"
                                   "event UpdateVersionAvailable(i4:500020004)\n"
                                   "event UpdatedVersionMMR(i2:5, i2:2, i2:4)\n"
                                   "b:True\n"
                                   "s:\"\"\n");
}

TEST(CompanyComponent, APipeNamedLikeTheCompanyFileIsNoFileToRead) {
    // Found by the case-blind look-up or by its own name, a pipe must not block the reader: the
    // call answers as for a missing file, within the runner's bounded wait.
    QDir().mkpath(updateInformationFolder());
    for (const char* name : {"ormlet.pci", "Ormlet.pci"}) {
        SCOPED_TRACE(name);
        const QString pipe = updateInformationFolder() + u'/' + QLatin1String(name);
        // mkfifo fails when the name already exists, so each pipe is removed at the end of its
        // pass. On a case-sensitive file system the two names are different files.
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const testenv::ComcallRun r = testenv::comcall(
            {"Fennick.Company", "--call", "InitializeCompanyParts", "s:\"pass\"", "s:\"Ormlet\"", "b:False"});
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        // The expected output is the same empty string that InitializeCompanyParts printed in the
        // comcall test, the answer given when the company file is missing.
        EXPECT_EQ(r.out.toStdString(), "s:\"\"\n");
        QFile::remove(pipe);
    }
}

} // namespace

// The sample server's tree: what the update check and Company read in it for each offer, and
// the addresses in it, which all lead to the same server.
#include "sample_tree.h"

#include <updateinfo/programs_list.h>
#include <updateinfo/records.h>
#include <updateinfo/scramble.h>

#include <plat/base/cp1252.h>

#include "test_env.h"

#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

namespace pui = updateinfo::pui;

// Plain http on this machine without a path, the form writeSampleTree accepts.
const QString Server = QStringLiteral("http://127.0.0.1:8765");

// Each case's three texts are what the programs list and the descrambled record must hold for that
// offer and running version.
struct OfferCase {
    const char* what;
    makeupdate::Offer offer;
    makeupdate::Version running;
    const char* programVersion;
    const char* versionText;
    const char* coreVersion;
};

class SampleTree : public ::testing::TestWithParam<OfferCase> {};

// Writes a fresh tree for the case, then reads it back the way the update check does: programs
// list first, then the record's texts, then the pages.
TEST_P(SampleTree, OffersWhatWasAskedOnThisServer) {
    const OfferCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const QString folder = testenv::freshDir(QStringLiteral("sample"));
    ASSERT_EQ(makeupdate::writeSampleTree(folder, Server, c.offer, c.running), QString());

    const QString list = folder + QStringLiteral("/programs/zvek_programs.txt");
    // The core version is compared as a number, so "0" must read back as 0.
    EXPECT_EQ(updateinfo::ReadCoreComponentsVersion(list), QString::fromLatin1(c.coreVersion).toDouble());
    // The program key and its packed-version key must both hold the packed number of the offered
    // version.
    EXPECT_EQ(updateinfo::readProgramsListValue(list, QStringLiteral("Ormlet"), {}), QLatin1String(c.programVersion));
    EXPECT_EQ(updateinfo::readProgramsListValue(list, QStringLiteral("view_Ormlet"), {}),
              QLatin1String(c.programVersion));

    const auto record = updateinfo::readUpdateInfoFile(folder + QStringLiteral("/programs/ormlet/ormlet.pui"));
    ASSERT_TRUE(record.has_value());
    ASSERT_TRUE(updateinfo::hasCreatorMarker(*record));
    // Each field is descrambled with the record's own Key field and then decoded from cp1252
    // before it is compared as text.
    auto text = [&](int field) {
        return plat::cp1252::decode(updateinfo::DescrambleText(record->fields[field], record->fields[pui::Key]));
    };
    EXPECT_EQ(text(pui::ProgramVersion), QLatin1String(c.programVersion));
    EXPECT_EQ(text(pui::ProgramVersionText), QLatin1String(c.versionText));
    EXPECT_EQ(text(pui::CoreVersion), QLatin1String(c.coreVersion));
    // Every address field must be a valid URL under Server + '/', so none leads to another host or
    // a bare root.
    for (int field :
         {pui::ProgramUrlSite, pui::ProgramDownload1Url, pui::ProgramDownload2Url, pui::ProgramDownload3Url,
          pui::ProgramDownload4Url, pui::ProgramDownloadUpdateUrl, pui::CoreInfoPageUrl, pui::CoreDownloadUpdateUrl}) {
        const QUrl address(text(field));
        EXPECT_TRUE(address.isValid() && text(field).startsWith(Server + u'/')) << field;
    }
    // The pages the buttons open are there.
    for (int field : {pui::ProgramUrlSite, pui::CoreInfoPageUrl})
        EXPECT_TRUE(QFile::exists(folder + QUrl(text(field)).path())) << field;
}

// Newer steps the minor version (1.2.3 to 1.3.0) or rolls the major once the minor is full
// (1.9999.3 to 2.0.0). Current and Core both keep 1.2.3, and only Core sets the core version to
// "2".
INSTANTIATE_TEST_SUITE_P(
    Table, SampleTree,
    ::testing::Values(
        OfferCase{"newer", makeupdate::Offer::Newer, {1, 2, 3}, "100030000", "1.3.0", "0"},
        OfferCase{"newer after a full minor", makeupdate::Offer::Newer, {1, 9999, 3}, "200000000", "2.0.0", "0"},
        OfferCase{"current", makeupdate::Offer::Current, {1, 2, 3}, "100020003", "1.2.3", "0"},
        OfferCase{"core", makeupdate::Offer::Core, {1, 2, 3}, "100020003", "1.2.3", "2"}));

// The refused addresses are a non-local http host, ftp, no scheme, a path after the port, and
// empty text; each must return an error text.
TEST(SampleTreeRefuses, ServersTheCheckWouldRefuse) {
    for (const char* server :
         {"http://www.zvek.example", "ftp://127.0.0.1:8765", "127.0.0.1:8765", "http://127.0.0.1:8765/programs", ""}) {
        const QString folder = testenv::freshDir(QStringLiteral("refused"));
        EXPECT_FALSE(
            makeupdate::writeSampleTree(folder, QString::fromLatin1(server), makeupdate::Offer::Newer, {1, 0, 0})
                .isEmpty())
            << server;
        // A refusal must come before any folder is created, so the programs folder must not exist.
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/programs"))) << server;
    }
}

} // namespace

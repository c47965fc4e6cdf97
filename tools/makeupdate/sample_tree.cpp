/*
 * Writes a small tree of files that imitates an update server, with every address leading to one
 * server root. writeSampleTree first checks the server address, works out the offered program and
 * core versions, and builds an update-information record. That record must carry the creator
 * marker. Folders are created only after these checks pass, so a refused call writes nothing. It
 * then writes the programs list, the encoded record and two HTML pages, each atomically, and
 * returns an error text or an empty string on success.
 */
#include "sample_tree.h"

#include <updateinfo/maker.h>
#include <updateinfo/programs_list.h>
#include <updateinfo/scramble.h>
#include <updateinfo/update_server.h>
#include <updateinfo/version_number.h>

#include <plat/files/atomic_file.h>

#include <QDir>
#include <QUrl>

namespace makeupdate {
namespace {

namespace pui = updateinfo::pui;

// Used as the program's key in the programs list and as the suffix of its packed-version key.
constexpr char ProgramName[] = "Ormlet";
// Written into both CoreVersion and CoreVersionText, and shown on programs.htm, only when
// Offer::Core is asked for.
constexpr char CoreVersion[] = "2"; // the core components on offer; 0 is none

// Formats a version as major.minor.revision, e.g. {1, 3, 0} as "1.3.0", in Latin-1 bytes for the
// record fields.
QByteArray versionText(const Version& v) {
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision).toLatin1();
}

// The next minor version; the next major once the minor is full.
Version newer(const Version& v) {
    // The revision resets on every step: {1, 2, 3} becomes {1, 3, 0}, and {1, 9999, 3} becomes {2,
    // 0, 0}.
    return v.minor < 9999 ? Version{v.major, v.minor + 1, 0} : Version{v.major + 1, 0, 0};
}

// The multi-argument arg fills %1 (both title and heading) and %2 in one pass, so a '%' inside the
// title is not substituted again. The body goes in as HTML, unescaped.
QByteArray page(const QString& title, const QString& body) {
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                          "<body><h1>%1</h1>\n%2</body></html>\n")
        .arg(title, body)
        .toUtf8();
}

} // namespace

QString writeSampleTree(const QString& folder, const QString& serverAddress, Offer offer, const Version& running) {
    // The tree is served from the server's root.
    const QString server = updateinfo::acceptedUpdateServer(serverAddress);
    // A null result means the check refuses the address. A path is refused too, because every
    // address below is built by appending /programs to the server root.
    if (server.isNull() || !QUrl(server).path().isEmpty())
        return QStringLiteral("\"%1\" is not a server address the update check accepts (https, or http on this "
                              "machine, without a path)")
            .arg(serverAddress);
    // Current and Core both offer the running version; they differ only in the core version
    // written below.
    const Version offered = offer == Offer::Newer ? newer(running) : running;
    const std::optional<int32_t> packed = updateinfo::packVersion(offered.major, offered.minor, offered.revision);
    // A version packVersion cannot represent stops the run before any folder is made.
    if (!packed) return QStringLiteral("version %1 cannot be packed").arg(QString::fromLatin1(versionText(offered)));
    const QByteArray core = offer == Offer::Core ? QByteArray(CoreVersion) : QByteArray("0");
    const QByteArray version = QByteArray::number(*packed);

    // Every address is derived from the accepted server text, so the pages and downloads all lead
    // to that one server.
    const QByteArray programs = (server + QStringLiteral("/programs")).toLatin1();
    const QByteArray ormlet = programs + "/ormlet";
    updateinfo::maker::UpdateInfoSpec spec;
    spec.companyUrl = server.toLatin1();
    spec.fields = {
        {pui::ProgramVersion, version},
        {pui::ProgramVersionText, versionText(offered)},
        {pui::ProgramSize, "3145728"},
        {pui::ZipSize, "2621440"},
        {pui::SelfInstallSize, "3276800"},
        {pui::WhatsNew, "Ormlet " + versionText(offered) + ", a sample update served from this machine."},
        {pui::RecentChanges, "Nothing has changed: this update is a sample."},
        {pui::KnownProblems, "None known."},
        {pui::Requirements, "Debian 12 with Qt 6."},
        {pui::Installation, "The self-installing download starts the maker's updater, here a stand-in that "
                            "installs nothing."},
        {pui::LicenseAgreement, "A sample licence: nothing to agree to."},
        {pui::ProgramUrlSite, ormlet + "/ormlet.htm"},
        {pui::ProgramDownload1Url, ormlet + "/ormlet.htm#setup-1"},
        {pui::ProgramDownload2Url, ormlet + "/ormlet.htm#setup-2"},
        {pui::ProgramDownload3Url, ormlet + "/ormlet.htm#zip-1"},
        {pui::ProgramDownload4Url, ormlet + "/ormlet.htm#zip-2"},
        {pui::ProgramDownloadUpdateUrl, ormlet + "/ormlet_setup.exe"},
        {pui::CoreInfoPageUrl, programs + "/programs.htm"},
        {pui::CoreVersion, core},
        {pui::CoreVersionText, core},
        {pui::CoreInstallerSize, "1048576"},
        {pui::CoreZipSize, "786432"},
        {pui::CoreSelfInstallSize, "1153434"},
        {pui::CoreDownloadUpdateUrl, programs + "/zvek_core_setup.exe"},
    };
    // The record is built and checked before mkpath, so a missing cipher component leaves the
    // folder untouched.
    const updateinfo::UpdateInfoRecord record = updateinfo::maker::makeUpdateInfoRecord(spec);
    // Without the cipher component the texts stay plain, and every check would refuse them.
    if (!updateinfo::hasCreatorMarker(record))
        return QStringLiteral("the cipher component Scrivane is not registered (run build/bin/regcomp --build build)");

    const QString top = folder + QStringLiteral("/programs");
    // mkpath also creates programs itself, which the programs list and programs.htm are written
    // into.
    if (!QDir().mkpath(top + QStringLiteral("/ormlet"))) return QStringLiteral("cannot make %1/ormlet").arg(top);
    const QString name = QString::fromLatin1(ProgramName);
    // The programs list records the core version, the program's version and the program's
    // packed-version key; the last two hold the same packed number.
    const std::vector<std::pair<QString, QByteArray>> files{
        {top + u'/' + QLatin1String(updateinfo::kProgramsListFileName),
         updateinfo::maker::makeProgramsList(
             {{QLatin1String(updateinfo::kCoreComponentsKey), QString::fromLatin1(core)},
              {name, QString::fromLatin1(version)},
              {QLatin1String(updateinfo::kPackedVersionKeyPrefix) + name, QString::fromLatin1(version)}},
             true)},
        {top + QStringLiteral("/ormlet/ormlet.pui"), updateinfo::maker::encodeUpdateInfoRecord(record)},
        {top + QStringLiteral("/ormlet/ormlet.htm"),
         page(QStringLiteral("Ormlet %1").arg(QString::fromLatin1(versionText(offered))),
              QStringLiteral("<p>The page of the update found. This sample server has no downloads:</p>\n"
                             "<p id=\"setup-1\">Installer, site 1</p>\n<p id=\"setup-2\">Installer, site 2</p>\n"
                             "<p id=\"zip-1\">Zip file, site 1</p>\n<p id=\"zip-2\">Zip file, site 2</p>\n"))},
        {top + QStringLiteral("/programs.htm"),
         page(QStringLiteral("zvek programs"), QStringLiteral("<p><a href=\"ormlet/ormlet.htm\">Ormlet</a></p>\n"
                                                              "<p>ZVEK Core Components, version %1</p>\n")
                                                   .arg(QString::fromLatin1(core)))},
    };
    // Files are written in list order, and the first failure returns at once, leaving the earlier
    // files in place. Empty content is treated as a failure so that an empty encoding is never
    // written.
    for (const auto& [path, bytes] : files) {
        if (bytes.isEmpty() || !plat::writeFileAtomically(path, bytes))
            return QStringLiteral("cannot write %1").arg(path);
    }
    // An empty string signals success to main, which maps any other text to exit code 2.
    return {};
}

} // namespace makeupdate

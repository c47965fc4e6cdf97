// The check run: both downloads, the test and reading of the update information, the company
// file, the decision and the dialog's set-up for it.
#include "art.h"
#include "frmVerchk.h"
#include "update_folders.h"

#include <updateinfo/company_info.h>
#include <updateinfo/folders.h>
#include <updateinfo/programs_list.h>
#include <updateinfo/records.h>
#include <updateinfo/scramble.h>
#include <updateinfo/update_server.h>
#include <updateinfo/version_number.h>

#include <Tamblin/clsFADA.h>

#include <plat/base/cp1252.h>
#include <plat/base/decimal.h>
#include <plat/base/error.h>
#include <plat/base/locale.h>
#include <plat/base/oledate.h>
#include <plat/base/pump.h>
#include <plat/base/variant.h>
#include <plat/com/com.h>
#include <plat/net/download.h>
#include <plat/ui/beep.h>
#include <plat/ui/picture.h>
#include <plat/ui/pointer.h>

#include <QFile>
#include <QFileInfo>

namespace Caddix {
namespace {

// Shown in place of the program's name when a core components update is found; outcomeUpdate also
// puts it into WhatsNew.
constexpr char CoreComponentsName[] = "ZVEK Core Components Update";
constexpr char ServerDownText[] = "Server is down, or there is no internet connection, please try back later.";
constexpr char NotDownloadedText[] =
    "The information was not downloaded successfully.\nPlease try again or contact the author";
// Passed unchanged as the alert box's style argument.
constexpr int32_t InformationStyle = 64;
constexpr int32_t ExclamationStyle = 48;

// An empty or null path counts as absent, so a path that findInFolder refused can be passed
// without touching the disk.
bool LocalFileExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

// Turns a byte count from the update information into a size label's caption with the shared
// formatting object. Text that does not parse as a number gives a null string, and outcomeUpdate
// then leaves that label as it was.
QString fileSizeText(const QString& bytes) {
    bool ok = false;
    const double n = bytes.trimmed().toDouble(&ok);
    if (!ok) return QString();
    const auto files = plat::com::globalInstance<Tamblin::_clsFADA>(Tamblin::CLSID_clsFADA);
    return QStringLiteral("File size: ") + files->SizeFormat(plat::Currency::fromDouble(n), Tamblin::KB_1024FILEBYTES,
                                                             Tamblin::SRD_ONE_DECIMALS, plat::kTrue);
}

// A number in decimal digits with its fraction, never in exponent form: the double's 15
// significant digits, the locale's decimal separator.
QString decimalText(double v) {
    try {
        return plat::Decimal::fromDouble(v).toText(plat::Locale::current().decimalSeparator);
    } catch (const plat::AutoError&) {
        return plat::doubleText(v); // too large for decimal digits: as automation writes it
    }
}

} // namespace

// The limits shared by both downloads, made on first use; each download copies them and sets its
// own byte cap. Changing this object affects every later run.
plat::net::Limits& downloadTiming() {
    static plat::net::Limits limits{0, plat::net::DefaultStallMs, plat::net::DownloadDeadlineMs};
    return limits;
}

// The stop callback reads closeAsked_, so a reject during the run cancels the transfer. Only
// Outcome::Done counts as success; any other outcome returns false.
bool frmVerchk::DownloadFile(const QString& address, const QString& localFile, qint64 cap) {
    plat::net::Limits limits = downloadTiming();
    limits.maxBytes = cap;
    return plat::net::downloadToFile(QUrl(address), localFile, limits, [this] { return closeAsked_; }) ==
           plat::net::Outcome::Done;
}

// Shows a message through the late-bound alert box object and returns 1 when the box returns true,
// otherwise 0; RunUpdateCheck closes the dialog on 1. A failure to create or call the box is
// caught and yields 0.
int frmVerchk::ShowAlertBox(const QString& caption, const QString& message, int32_t style, bool serverDownPicture) {
    int answer = 0;
    try {
        plat::ObjectRef box = plat::com::createObject(QStringLiteral("Klaxel.cAlertBox"));
        const plat::Variant picture =
            serverDownPicture
                ? plat::ui::toVariant(plat::ui::Picture::fromIcon({caddixIcon(icon::ServerDown).toImage()}))
                : plat::Variant::nothing();
        std::vector<plat::Variant> args{
            caption, message,   QString(), int16_t(1), QStringLiteral("OK"), QStringLiteral("OK"), int16_t(1), false,
            style,   QString(), true,      picture};
        const plat::Variant result = box->invoke(QStringLiteral("ShowNewExClam"), plat::CallKind::Method, args);
        answer = plat::isTrue(result.toBool()) ? 1 : 0;
    } catch (...) {
        answer = 0; // no alert box: the dialog shows the outcome's text alone
    }
    // Lets pending events run after the alert before the caller continues.
    plat::doEvents();
    return answer;
}

// Runs at most once per dialog: load's timer calls it, and running_ and runDone_ turn away a
// second call during or after the run. Decides among four outcomes and sets the dialog up through
// the outcome methods.
void frmVerchk::RunUpdateCheck() {
    if (running_ || runDone_) return;
    running_ = true;
    int alertAnswer = 0;
    {
        // The arrow with the hourglass; the pointer comes back on every path.
        plat::ui::WaitCursor busy(plat::ui::ScreenPointer::ArrowHourglass);
        // Lets the wait pointer and load's Please wait caption paint before the blocking
        // downloads.
        plat::doEvents();
        const QString folder = updateFolders().updateInformation;
        QString current = updateinfo::programsListPath(folder);
        // The core components version is read from the copy of the programs list already on disk,
        // before the first download replaces that file.
        CCRVersionForCheck = updateinfo::ReadCoreComponentsVersion(current);
        bool success = DownloadFile(ProgramsListOfVersionsURL, current, ProgramsListCap);
        int32_t errorNumber = 0;
        std::optional<updateinfo::UpdateInfoFields> read;
        if (success && !closeAsked_) {
            plat::doEvents();
            // A name that would leave the folder gets no download at all.
            current = updateinfo::findInFolder(folder, ProgramShortName + QStringLiteral(".pui"));
            // A null path from findInFolder makes success false; read stays empty, so the run ends
            // in the server-down outcome.
            success = !current.isNull() && DownloadFile(ProgramURLpath, current, UpdateInfoCap);
            if (success) {
                plat::doEvents();
                // read is empty when the file cannot be read as update information, while a short
                // record still comes back with the fields it has.
                read = updateinfo::readUpdateInfoFileFields(current);
                // A record that ends early keeps the fields before the end: with its marker among
                // them, this is a read error, not a forgery.
                if (read && !read->complete()) {
                    success = false;
                    errorNumber = plat::err::InputPastEndOfFile;
                }
            }
        }
        // The branches are checked in this order: a close request; no record or no creator marker,
        // reported as the server being down; a marker but a short record, reported as a read
        // error; and only then a full read.
        if (closeAsked_) {
            // Closed during the run: no alert, nothing of a partial run kept.
            if (current.endsWith(QStringLiteral(".pui")) && LocalFileExists(current)) QFile::remove(current);
        } else if (!read || !updateinfo::hasCreatorMarker(read->record)) {
            // The file failed the marker test or could not be read. It is deleted, and the alert
            // gives the maker's server address.
            outcomeFailed(current);
            alertAnswer = ShowAlertBox(ProgramShortName + QStringLiteral(" Update checker"),
                                       QString::fromLatin1(ServerDownText) + QStringLiteral("\n\n") +
                                           updateinfo::makerWebServer() + QStringLiteral("\n\nThank You"),
                                       InformationStyle, true);
        } else if (!success) {
            // Only a record with the marker that ended early reaches here, so errorNumber is
            // InputPastEndOfFile.
            alertAnswer = outcomeError(current, errorNumber);
        } else {
            const updateinfo::UpdateInfoRecord& record = read->record;
            // Each text field is descrambled with this record's own key field and then decoded
            // from code page 1252.
            const QByteArray& key = record.fields[updateinfo::pui::Key];
            auto text = [&](int field) {
                return plat::cp1252::decode(updateinfo::DescrambleText(record.fields[field], key));
            };
            namespace pui = updateinfo::pui;
            const QString programVersion = text(pui::ProgramVersion);
            const QString programVersionText = text(pui::ProgramVersionText);
            const std::array<QString, 3> programSizes{text(pui::ProgramSize), text(pui::ZipSize),
                                                      text(pui::SelfInstallSize)};
            // These members are the texts that optInfos_Click shows for the six options.
            WhatsNew = text(pui::WhatsNew);
            RecentChanges = text(pui::RecentChanges);
            KnownProblems = text(pui::KnownProblems);
            Requirements = text(pui::Requirements);
            Installation = text(pui::Installation);
            ProgramURLsite = text(pui::ProgramUrlSite);
            ProgramDownLoadURL = {text(pui::ProgramDownload1Url), text(pui::ProgramDownload2Url),
                                  text(pui::ProgramDownload3Url), text(pui::ProgramDownload4Url)};
            ProgramDownLoadUpdateURL = text(pui::ProgramDownloadUpdateUrl);
            CCRDownLoadInfopageURL = text(pui::CoreInfoPageUrl);
            Licenseagreement = text(pui::LicenseAgreement);
            const QString coreVersion = text(pui::CoreVersion);
            const std::array<QString, 3> coreSizes{text(pui::CoreInstallerSize), text(pui::CoreZipSize),
                                                   text(pui::CoreSelfInstallSize)};
            CCRDownLoadUpdateURL = text(pui::CoreDownloadUpdateUrl);

            // The downloaded update information is deleted once it has been read. Its record goes
            // into the company file, stamped with the current time as an OLE date.
            if (LocalFileExists(current)) QFile::remove(current);
            updateinfo::WriteCompanyInfoFile(
                folder, ProgramNameEx,
                updateinfo::makeCompanyInfoRecord(record,
                                                  plat::OleDate::fromDateTime(QDateTime::currentDateTime()).value));
            const double newProgram = updateinfo::versionTextToNumber(programVersion);
            const double newCore = updateinfo::versionTextToNumber(coreVersion);
            // Beeps on every full read, whatever the outcome.
            plat::ui::beep();
            // A newer core wins over a newer program. For example, with CCRVersionForCheck 1.2 and
            // a server core of 1.3, the core update is offered even if the program is also behind.
            // Core shows its number as decimal digits; a program update shows the program's own
            // version text.
            if (newCore > CCRVersionForCheck)
                outcomeUpdate(true, decimalText(newCore), coreSizes);
            else if (newProgram > ProgramVersionForCheck)
                outcomeUpdate(false, programVersionText, programSizes);
            else
                outcomeCurrent();
        }
    }
    // Reached after the WaitCursor's scope has ended, so the pointer is back before any unload.
    running_ = false;
    runDone_ = true;
    // A close asked during the run, or a 1 from the alert box, ends the dialog here; otherwise the
    // dialog stays up and shows its outcome.
    if (closeAsked_ || alertAnswer > 0) {
        unload();
        done(QDialog::Rejected);
    }
}

// Sets the dialog up for a found update: core gets the shorter height and fewer enabled controls,
// and a program update enables all six options and commands. sizes fill lblSize in index order.
void frmVerchk::outcomeUpdate(bool core, const QString& versionText, const std::array<QString, 3>& sizes) {
    DoCCRorProgramUpdate = core ? found::CoreComponents : found::Program;
    setHeightTwips(core ? 4530 : 6105);
    if (core) WhatsNew = QString::fromLatin1(CoreComponentsName);
    // Indexed like optInfos: for core, only Whats New, Requirements and Lic. Agreement are
    // enabled.
    const std::array<bool, 6> optEnabled = core ? std::array<bool, 6>{true, false, true, false, false, true}
                                                : std::array<bool, 6>{true, true, true, true, true, true};
    for (int i = 0; i < 6; ++i) {
        optInfos[i]->setEnabled(optEnabled[i]);
        optInfos[i]->setVisible(true);
    }
    txtWN->setVisible(true);
    txtWN->setEnabled(true);
    // For core, Close, site 1 and the self-install command are enabled, but only Close and
    // self-install are shown. cmdGo[0]'s visibility is never changed here.
    const std::array<bool, 6> goEnabled = core ? std::array<bool, 6>{true, true, false, false, false, true}
                                               : std::array<bool, 6>{true, true, true, true, true, true};
    const std::array<bool, 6> goVisible = core ? std::array<bool, 6>{true, false, false, false, false, true}
                                               : std::array<bool, 6>{true, true, true, true, true, true};
    for (int i = 0; i < 6; ++i) {
        cmdGo[i]->setEnabled(goEnabled[i]);
        if (i > 0) cmdGo[i]->setVisible(goVisible[i]);
    }
    // This tag makes Close open an information page instead of closing the dialog, so its caption
    // changes to match.
    cmdGoTag = QLatin1String(tag::UpdateFound);
    cmdGo[0]->setText(QStringLiteral("Visit Site"));
    lblAddress->setCaption(QStringLiteral("A newer version of the (") +
                           (core ? QString::fromLatin1(CoreComponentsName) : ProgramShortName) +
                           QStringLiteral(") is available.\nNew version: ") + versionText);
    txtWN->setPlainText(WhatsNew);
    // A failure while formatting one size is caught, so the other labels still fill.
    for (int i = 0; i < 3; ++i) {
        try {
            const QString caption = fileSizeText(sizes[i]);
            if (!caption.isNull()) lblSize[i]->setCaption(caption); // a size that is no number keeps "#"
        } catch (...) {}
    }
    // When this changes the checked state, the toggled connection runs optInfos_Click(0), which
    // shows WhatsNew again.
    optInfos[0]->setChecked(true);
    showIcon(1, icon::UpdateFound);
}

// Up to date: Close is enabled, and its tag makes it close the dialog.
void frmVerchk::outcomeCurrent() {
    DoCCRorProgramUpdate = found::Nothing;
    cmdGo[0]->setEnabled(true);
    cmdGoTag = QLatin1String(tag::Current);
    lblAddress->setCaption(QStringLiteral("You are already using the most current version.\n\nThank You"));
    showIcon(1, icon::Current);
}

// Leaves the icons unchanged; the caller shows the alert.
void frmVerchk::outcomeFailed(const QString& currentFile) {
    cmdGo[0]->setEnabled(true);
    plat::ui::beep();
    cmdGoTag = QLatin1String(tag::Failed);
    if (LocalFileExists(currentFile)) QFile::remove(currentFile);
    lblAddress->setCaption(QString::fromLatin1(ServerDownText));
}

// Returns the alert box's answer; RunUpdateCheck closes the dialog when it is 1.
int frmVerchk::outcomeError(const QString& currentFile, int32_t errorNumber) {
    cmdGo[0]->setEnabled(true);
    showIcon(1, icon::ServerDown);
    plat::ui::beep();
    cmdGoTag = QLatin1String(tag::ReadError);
    if (LocalFileExists(currentFile)) QFile::remove(currentFile);
    lblAddress->setCaption(QString::fromLatin1(NotDownloadedText));
    return ShowAlertBox(ProgramShortName + QStringLiteral(" Update checker ERROR"),
                        QStringLiteral("ERROR: ") + QString::number(errorNumber) + QStringLiteral("\n") +
                            plat::errorText(errorNumber) +
                            QStringLiteral("\n\nReported reading version from file.\n\n") +
                            QString::fromLatin1(NotDownloadedText) + QStringLiteral("\nThank You"),
                        ExclamationStyle, false);
}

} // namespace Caddix

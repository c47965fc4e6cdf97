// The dialog's commands: the texts the option buttons show, the pages and downloads the buttons
// open, and the self-installing update.
#include "frmVerchk.h"
#include "self_install.h"
#include "update_folders.h"

#include <plat/net/transfer.h>
#include <plat/shell/shell.h>
#include <plat/ui/messagebox.h>

#include <QUrl>

namespace Caddix {
namespace {

namespace mb = plat::ui::mb;

constexpr char ErrorTitle[] = "ERROR";
constexpr char OpenFailedText[] = "Error opening site";
constexpr char NotStartedText[] = "The update could not be started.";

enum Command { Close = 0, SelfInstall = 5 };

} // namespace

void frmVerchk::optInfos_Click(int index) {
    txtWN->clear();
    const std::array<const QString*, 6> texts{&WhatsNew,      &RecentChanges, &Requirements,
                                              &KnownProblems, &Installation,  &Licenseagreement};
    if (index >= 0 && index < int(texts.size())) txtWN->setPlainText(*texts[index]);
}

void frmVerchk::cmdGo_Click(int index) {
    if (index == Close) {
        if (cmdGoTag != QLatin1String(tag::UpdateFound)) {
            unload();
            done(QDialog::Rejected);
        } else if (DoCCRorProgramUpdate == found::CoreComponents) {
            OpenSiteAddress(CCRDownLoadInfopageURL);
        } else if (DoCCRorProgramUpdate == found::Program) {
            OpenSiteAddress(ProgramURLsite);
        }
    } else if (index == SelfInstall) {
        selfInstall();
    } else if (index > Close && index < SelfInstall) {
        OpenSiteAddress(ProgramDownLoadURL[index - 1]);
    }
}

void frmVerchk::OpenSiteAddress(const QString& address) {
    if (address.isEmpty()) return;
    // The addresses come from a downloaded file: only web pages open, never a local file or
    // another protocol's handler.
    if (plat::net::isWebAddress(QUrl(address)) && plat::shellOpen(address) == plat::shellcode::Opened) return;
    plat::ui::msgBox(QString::fromLatin1(OpenFailedText), mb::OkOnly | mb::Exclamation, QString::fromLatin1(ErrorTitle),
                     this);
}

void frmVerchk::selfInstall() {
    const QString address = DoCCRorProgramUpdate == found::CoreComponents ? CCRDownLoadUpdateURL
                            : DoCCRorProgramUpdate == found::Program      ? ProgramDownLoadUpdateURL
                                                                          : QString();
    // The calling program closes itself once this is True, so it turns True only for an
    // updater that is running.
    if (startSelfInstall(address, updateFolders().update) <= 0) {
        IsAutoUpdateInProgress = false;
        plat::ui::msgBox(QString::fromLatin1(NotStartedText), mb::OkOnly | mb::Exclamation,
                         QString::fromLatin1(ErrorTitle), this);
        return;
    }
    firstLook();
    IsAutoUpdateInProgress = true;
    unload();
    done(QDialog::Accepted);
}

} // namespace Caddix

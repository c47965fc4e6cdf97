#include "Ormlets.h"

#include "cIcon.h"
#include "failsafe.h"
#include "frmOrmlet.h"
#include "globals.h"
#include "modSect.h"
#include "version.h"

#include <Lodestra/clsSHGFP.h>
#include <Tamblin/clsFADA.h>
#include <plat/base/error.h>
#include <plat/base/text.h>
#include <plat/files/atomic_file.h>
#include <plat/ui/display.h>

using failsafe::run;

namespace {
const QString kDefaultSection = QStringLiteral("Default_Ormlets");
} // namespace

const plat::com::LibraryInfo& OrmletLibrary() {
    static const plat::com::LibraryInfo library{
        plat::com::VersionInfo{QString::fromLatin1(ormlet::kProgramTitle), ormlet::kVersionMajor, ormlet::kVersionMinor,
                               ormlet::kVersionRevision, QString::fromLatin1(ormlet::kProgramDescription),
                               ormlet::companyName()},
        {plat::com::coclass<Ormlets>("Ormlets", CLSID_Ormlets), plat::com::coclass<cIcon>("cIcon", CLSID_cIcon)}};
    return library;
}

Ormlets::Ormlets() {
    run([&] {
        auto folders = plat::com::createInstance<Lodestra::_clsSHGFP>(Lodestra::CLSID_clsSHGFP);
        const QString common = folders->GetShFolderByCSIDL(Lodestra::CSIDL_COMMON_APPDATA);
        // The program's name as a fixed text: the host's section name has no say here.
        gDataFolder = common + u'/' + ormlet::companyName() + u'/' + QString::fromLatin1(ormlet::kProgramTitle);
    });
    run([&] {
        auto fada = plat::com::globalInstance<Tamblin::_clsFADA>(Tamblin::CLSID_clsFADA);
        if (!plat::isTrue(fada->PathFileExists(gDataFolder))) fada->TryToBuildPath(gDataFolder);
    });
    if (gIniPath.isEmpty()) gIniPath = gDataFolder + u'/' + kIniFileName;
    mCommonFolder = gDataFolder;
    mLastDataFolder = gDataFolder;
}

Ormlets::~Ormlets() {
    if (mForm) mForm->mc_State.reset();
    mForm.clear();
}

void Ormlets::ShowOrmletsDialog() {
    // The window reads its settings as it is made, so it is made once the host has said where
    // they live.
    run([&] { RaiseRequestData(QStringLiteral("All")); });
    gHosted = true;
    gFlatBar = mFlatBarStyle != 0;
    // The host's name counts only together with its folder. An empty name is an empty section,
    // never a null text (which the settings routines would take as no section at all).
    gAppName = mApPath.isEmpty() ? kDefaultSection : (mApName.isNull() ? QStringLiteral("") : mApName);
    // Without a folder of the host's: the all-users folder made when this object was created
    // (the program's own folder is not writable for a user).
    gDataFolder = mApPath.isEmpty() ? mCommonFolder : mApPath;
    mLastDataFolder = gDataFolder;
    gIniPath = mIniPathAndName.isEmpty() ? gDataFolder + u'/' + kIniFileName : mIniPathAndName;
    if (plat::ui::reportUnseenWindow(QString())) {
        // Without a display nobody would see the window, and it would keep this process running
        // once the host has let go: it is not made, and the host hears it shown and closed at
        // once, as a window that waits for a person is.
        run([&] { RaiseCLoadingUnloading(1); });
        run([&] { RaiseCLoadingUnloading(0); });
        return;
    }
    bool created = false;
    run([&] {
        auto* form = new frmOrmlet(frmOrmlet::LoadLater{});
        created = true;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->mc_State = weak_from_this();
        mForm = form;
        form->Load();
    });
    // Sent away while it loaded: the host has heard of its closing already.
    if (created && !mForm) return;
    run([&] {
        if (!mForm) plat::raise(plat::err::ObjectNotSet);
        mForm->show();
    });
    run([&] { RaiseCLoadingUnloading(1); });
}

void Ormlets::OrmWindowState(int16_t wState) {
    // A window already closed is left alone.
    if (!mForm || !mForm->isVisible()) return;
    run([&] {
        if (wState == 1) {
            mForm->setWindowState((mForm->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        } else {
            mForm->setWindowState(mForm->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
            mForm->GetItToTheFront();
        }
    });
}

void Ormlets::BeGone() {
    run([&] { RaiseCLoadingUnloading(0); });
    // The window's own closing must not raise a second event.
    if (mForm) mForm->mc_State.reset();
    run([&] {
        if (mForm) mForm->close();
    });
    mForm.clear();
}

void Ormlets::RequestProgramIcon(int16_t piIndex101to105) {
    // The closed window emptied the data folder: the folder this object used last stands in.
    const QString folder = gDataFolder.isEmpty() ? mLastDataFolder : gDataFolder;
    // Never the file-system root.
    if (folder.isEmpty())
        plat::raise(plat::err::PathNotFound, QStringLiteral("Ormlet.Ormlets"),
                    QStringLiteral("No data folder for the icon file"));
    const QString path = folder + u'/' + kIconFileName;
    bool written = false;
    try {
        written = WriteProgramIcon(piIndex101to105, path);
    } catch (...) {}
    if (written) {
        raiseEvent(QStringLiteral("SendingIcon"), path, plat::Variant::fromBool(false));
        return;
    }
    // The empty picture: an icon file without images. It replaces the old file only once
    // written whole, so a folder that cannot be written keeps the old icon.
    static const QByteArray kNoImages("\0\0\1\0\0\0", 6);
    if (!plat::writeFileAtomically(path, kNoImages))
        plat::raise(plat::err::PathFileAccessError, QStringLiteral("Ormlet.Ormlets"),
                    QStringLiteral("Cannot write the icon file %1").arg(path));
    raiseEvent(QStringLiteral("SendingIcon"), path, plat::Variant::fromBool(true));
}

QString Ormlets::PlugNameVersion() { return OrmletLibrary().version.identification(); }

void Ormlets::RaiseRequestData(const QString& sWantThis) { raiseEvent(QStringLiteral("RequestData"), sWantThis); }
void Ormlets::RaiseInserted(const QString& sInsertedText) { raiseEvent(QStringLiteral("Inserted"), sInsertedText); }
void Ormlets::RaiseAddingChrFavorite(const QString& si_ChrFavorite) {
    raiseEvent(QStringLiteral("AddingChrFavorite"), si_ChrFavorite);
}
void Ormlets::RaiseCLoadingUnloading(uint8_t bLdedHUnld) {
    raiseEvent(QStringLiteral("CLoadingUnloading"), bLdedHUnld);
}

const plat::com::DispatchTable<Ormlets>& Ormlets::dispatchTable() {
    static const auto t = plat::com::DispatchTable<Ormlets>()
                              .property("ApName", &Ormlets::ApName, &Ormlets::setApName)
                              .property("ApPath", &Ormlets::ApPath, &Ormlets::setApPath)
                              .property("IniPathAndName", &Ormlets::IniPathAndName, &Ormlets::setIniPathAndName)
                              .property("FlatBarStyle", &Ormlets::FlatBarStyle, &Ormlets::setFlatBarStyle)
                              .asBool()
                              .method("RequestProgramIcon", &Ormlets::RequestProgramIcon, {"piIndex101to105"})
                              .method("PlugNameVersion", &Ormlets::PlugNameVersion)
                              .method("OrmWindowState", &Ormlets::OrmWindowState, {"wState"})
                              .method("BeGone", &Ormlets::BeGone)
                              .method("ShowOrmletsDialog", &Ormlets::ShowOrmletsDialog)
                              .event("SendingIcon", {"piIconPath", "Err_On_piIndex"})
                              .event("RequestData", {"sWantThis"})
                              .event("Inserted", {"sInsertedText"})
                              .event("AddingChrFavorite", {"si_ChrFavorite"})
                              .event("CLoadingUnloading", {"bLdedHUnld"});
    return t;
}

#pragma once
// The automation class through which a host program shows and drives the character map window,
// and receives its events (insert, favourite, loading and closing).
#include "OrmletsLink.h"

#include <plat/com/com.h>

#include <QPointer>
#include <QString>
#include <memory>

class frmOrmlet;

inline constexpr plat::com::Guid CLSID_Ormlets{"{8C1F4E2A-6B37-4D90-A5E1-3F7C2B9D0A41}"};

class Ormlets final : public plat::com::Dispatch<Ormlets>,
                      public plat::com::EventSource,
                      public OrmletsLink,
                      public std::enable_shared_from_this<Ormlets> {
public:
    // Class initialiser: the all-users data folder (created) and the settings path.
    Ormlets();
    // Class terminator: the window, if any, stays open without its host link.
    ~Ormlets();

    QString ApName() const { return mApName; }
    void setApName(const QString& v) { mApName = v; }
    QString ApPath() const { return mApPath; }
    void setApPath(const QString& v) { mApPath = v; }
    QString IniPathAndName() const { return mIniPathAndName; }
    void setIniPathAndName(const QString& v) { mIniPathAndName = v; }
    plat::VBool FlatBarStyle() const { return mFlatBarStyle; }
    void setFlatBarStyle(plat::VBool v) { mFlatBarStyle = v; }

    // Writes the icon group to "Ormicon.ico" in the data folder; answers with SendingIcon.
    void RequestProgramIcon(int16_t piIndex101to105);
    QString PlugNameVersion();
    // 1: minimised; any other value: normal and brought to the front.
    void OrmWindowState(int16_t wState);
    void BeGone();
    void ShowOrmletsDialog();

    // Raised for the program's own routines (the window), never called by the host.
    void RaiseRequestData(const QString& sWantThis) override;
    void RaiseInserted(const QString& sInsertedText) override;
    void RaiseAddingChrFavorite(const QString& si_ChrFavorite) override;
    void RaiseCLoadingUnloading(uint8_t bLdedHUnld) override;

    // The window this object shows; null before ShowOrmletsDialog and once it is gone.
    frmOrmlet* form() const { return mForm.data(); }

    static const plat::com::DispatchTable<Ormlets>& dispatchTable();

private:
    QString mApName;
    QString mApPath;
    QString mIniPathAndName;
    plat::VBool mFlatBarStyle = plat::kFalse;
    QPointer<frmOrmlet> mForm;
    // The all-users folder the initialiser made: the hosted default data folder.
    QString mCommonFolder;
    // The data folder last set by this object, for icons asked for after the window emptied it.
    QString mLastDataFolder;
};

// The program's version information and the classes it serves to hosts.
const plat::com::LibraryInfo& OrmletLibrary();

/*
 * Writes and removes a library's class entries in the classes store, and backs the entry points a
 * component library exports: self-registration, class-object lookup and the unload check.
 * registerServer finds the library's own file from an address inside it and registers each class
 * in-process at that absolute path. canUnloadNow answers from one process-wide count of live
 * objects.
 */
#include <plat/com/component.h>
#include <plat/registry/registry.h>

#include <QFileInfo>
#include <QtGlobal>
#include <dlfcn.h>

namespace plat::com {

using namespace plat::reg;

// Major 2, minor 1 and revision 7 give "2.1.7".
QString VersionInfo::versionText() const { return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision); }

QString VersionInfo::identification() const { return title + QLatin1Char('\t') + versionText(); }

// Answers the first class with that ID in list order, or null when none matches.
const ClassInfo* LibraryInfo::find(const Guid& clsid) const {
    for (const ClassInfo& c : classes)
        if (c.clsid == clsid) return &c;
    return nullptr;
}

bool registerClasses(const LibraryInfo& info, const QString& path, ServerKind kind) {
    bool ok = true;
    auto put = [&](const QString& key, const QString& name, const QString& value) {
        // The write comes before `&& ok`, so every key is still attempted after one fails, and one
        // failure makes the result false.
        ok = setText(HKEY_CLASSES_ROOT, key, name, value) == ERROR_SUCCESS && ok;
    };
    for (const ClassInfo& c : info.classes) {
        const QString progId = info.progId(c);
        const QString clsidKey = QStringLiteral("CLSID\\") + c.clsid.toString();
        // Four keys link ProgID and class ID both ways: the ProgID key names itself and holds the
        // ID, and the ID key and its ProgID subkey name the ProgID.
        put(progId, QString(), progId);
        put(progId + QStringLiteral("\\CLSID"), QString(), c.clsid.toString());
        put(clsidKey, QString(), progId);
        put(clsidKey + QStringLiteral("\\ProgID"), QString(), progId);
        // A class is served one way: a library or a program.
        const QString inproc = clsidKey + QStringLiteral("\\InprocServer32");
        const QString local = clsidKey + QStringLiteral("\\LocalServer32");
        // The other kind's key goes first, so a class moved between library and program keeps only
        // one; this deletion does not count toward `ok`.
        RegDeleteTree(HKEY_CLASSES_ROOT, kind == ServerKind::InProcess ? local : inproc);
        if (kind == ServerKind::InProcess) {
            put(inproc, QString(), path);
            put(inproc, QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
        } else {
            put(local, QString(), path);
        }
    }
    if (!ok) qWarning("Registering %s failed: %s", qPrintable(info.version.title), qPrintable(storeError()));
    return ok;
}

bool unregisterClasses(const LibraryInfo& info) {
    bool ok = true;
    for (const ClassInfo& c : info.classes) {
        for (const QString& key : {info.progId(c), QStringLiteral("CLSID\\") + c.clsid.toString()}) {
            const LONG rc = RegDeleteTree(HKEY_CLASSES_ROOT, key);
            // A key already missing counts as removed, so unregistering twice still succeeds.
            ok = (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND) && ok;
        }
    }
    if (!ok) qWarning("Unregistering %s failed: %s", qPrintable(info.version.title), qPrintable(storeError()));
    return ok;
}

namespace detail {

std::atomic<long>& liveObjects() {
    static std::atomic<long> count{0};
    return count;
}

int32_t registerServer(const LibraryInfo& info, const void* addressInLibrary) {
    Dl_info dl{};
    // dladdr names the shared object that holds the address; without a file name no class is
    // registered.
    if (!dladdr(addressInLibrary, &dl) || !dl.dli_fname) return SELFREG_E_CLASS;
    const QString path = QFileInfo(QString::fromLocal8Bit(dl.dli_fname)).absoluteFilePath();
    return registerClasses(info, path, ServerKind::InProcess) ? S_OK : SELFREG_E_CLASS;
}

int32_t unregisterServer(const LibraryInfo& info) { return unregisterClasses(info) ? S_OK : SELFREG_E_CLASS; }

int32_t getClassObject(const LibraryInfo& info, const Guid* clsid, ClassFactory** factory) {
    if (!clsid || !factory) return E_FAIL;
    *factory = nullptr;
    const ClassInfo* c = info.find(*clsid);
    if (!c) return CLASS_E_CLASSNOTAVAILABLE;
    *factory = c->factory;
    return S_OK;
}

// S_FALSE while any object is counted live.
int32_t canUnloadNow() { return liveObjects().load() == 0 ? S_OK : S_FALSE; }

} // namespace detail
} // namespace plat::com

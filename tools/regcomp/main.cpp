// regcomp: registers component libraries and server programs in the registry store.
//
//   regcomp [--store FILE] [--unregister] PATH...         one library or program each
//   regcomp [--store FILE] [--unregister] --build DIR [--tests] [--fresh]
//   regcomp [--store FILE] --list
//
// The store is the current user's (or the one ORMLET_REGISTRY names) unless --store is given.
// --build takes every component of a build folder (DIR/components/*.component; with --tests also
// the test-only ones), first putting a damaged store file aside (FILE.damaged) for a new one;
// --fresh starts the store file anew.
#include <plat/com/com.h>
#include <plat/registry/registry.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <cstdio>
#include <dlfcn.h>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

int usage() {
    err() << "usage: regcomp [--store FILE] [--unregister] PATH...\n"
             "       regcomp [--store FILE] [--unregister] --build DIR [--tests] [--fresh]\n"
             "       regcomp [--store FILE] --list\n";
    err().flush();
    return 1;
}

struct Item {
    bool program = false;
    QString path;
};

bool isLibrary(const QString& path) {
    return path.endsWith(QLatin1String(".so")) || path.contains(QLatin1String(".so."));
}

// Loads the library with all symbols resolved at once, calls its exported unregister or register
// entry with no arguments, and counts anything but S_OK as failure. A library without that entry
// is closed again; one whose entry ran stays loaded.
bool registerLibrary(const QString& path, bool unregister) {
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        err() << "regcomp: cannot load " << path << ": " << dlerror() << "\n";
        return false;
    }
    using Entry = int32_t (*)();
    // The --unregister flag picks which of the two entries is looked up, so one run only ever
    // registers or only ever unregisters.
    auto entry = reinterpret_cast<Entry>(dlsym(handle, unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    if (!entry) {
        err() << "regcomp: " << path << " is not a component library\n";
        dlclose(handle);
        return false;
    }
    const int32_t rc = entry();
    // Left loaded: the library's store connection closes (and writes its journal back) at exit.
    if (rc != plat::com::S_OK) {
        // The code is shown as unsigned hex, so an rc of -1 prints as 0xffffffff.
        err() << "regcomp: " << (unregister ? "unregistering " : "registering ") << path << " failed (0x"
              << QString::number(uint32_t(rc), 16) << ")\n";
        return false;
    }
    return true;
}

// Runs the program with --regserver or --unregserver, its output going straight to regcomp's own
// streams. Success needs it to finish within 60 s, exit normally and return 0; a crash, a timeout
// or any other exit code fails.
bool registerProgram(const QString& path, bool unregister) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(path, {unregister ? QStringLiteral("--unregserver") : QStringLiteral("--regserver")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        err() << "regcomp: " << path << " did not " << (unregister ? "unregister" : "register") << " its classes\n";
        return false;
    }
    return true;
}

// Each *.component file, read in name order, holds one line "KIND PATH". KIND "program" marks a
// program and any other word a library; the path is everything after the first space, taken as
// written. A file with no space is skipped, and a file that cannot be opened stops the scan with
// false, keeping the items already appended. A folder that does not exist adds nothing and returns
// true.
bool readListing(const QString& dir, QList<Item>* items) {
    const QDir d(dir);
    for (const QString& name : d.entryList({QStringLiteral("*.component")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(name));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
        const QString line = QString::fromUtf8(f.readAll()).trimmed();
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space < 0) continue;
        items->append({line.left(space) == QLatin1String("program"), line.mid(space + 1)});
    }
    return true;
}

// Prints one tab-separated line per class key: ProgID, class id, kind, server path, and
// "(missing)" when that file is gone. An InprocServer32 value is used before LocalServer32, and a
// class with neither is skipped. Failing to open CLSID is an error only when storeError reports
// one; otherwise nothing is listed and the result is 0.
int list() {
    using namespace plat::reg;
    HKEY clsids;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, QStringLiteral("CLSID"), 0, KEY_READ, &clsids) != ERROR_SUCCESS) {
        if (!storeError().isEmpty()) {
            err() << "regcomp: " << storeError() << "\n";
            return 1;
        }
        return 0;
    }
    QString id;
    for (DWORD i = 0; RegEnumKeyEx(clsids, i, &id) == ERROR_SUCCESS; ++i) {
        // Passing a null default means a class without a ProgID prints an empty first column.
        const QString progId = getText(clsids, id + QStringLiteral("\\ProgID"), QString());
        QString server = getText(clsids, id + QStringLiteral("\\InprocServer32"), QString());
        QString kind = QStringLiteral("library");
        if (server.isNull()) {
            server = getText(clsids, id + QStringLiteral("\\LocalServer32"), QString());
            kind = QStringLiteral("program");
        }
        if (server.isNull()) continue;
        out() << progId << '\t' << id << '\t' << kind << '\t' << server;
        if (!QFileInfo::exists(server)) out() << "\t(missing)";
        out() << '\n';
    }
    RegCloseKey(clsids);
    return 0;
}

} // namespace

// Parses the options, gathers the items, points the store at the chosen file, optionally starts it
// anew or replaces a damaged one, registers each item in order, and lists the store last if asked.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString store, buildDir;
    bool unregister = false, tests = false, fresh = false, listing = false;
    QList<Item> items;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value takes it only when one follows; a trailing "--store" falls
        // through to the dash test below and prints the usage. "-u" is the short form of
        // --unregister.
        if (a == QLatin1String("--store") && i + 1 < args.size())
            store = args[++i];
        else if (a == QLatin1String("--build") && i + 1 < args.size())
            buildDir = args[++i];
        else if (a == QLatin1String("--unregister") || a == QLatin1String("-u"))
            unregister = true;
        else if (a == QLatin1String("--tests"))
            tests = true;
        else if (a == QLatin1String("--fresh"))
            fresh = true;
        else if (a == QLatin1String("--list"))
            listing = true;
        else if (a.startsWith(QLatin1String("-")))
            return usage();
        else {
            // The path is made absolute against the current directory, and its kind is judged by
            // name: anything not named like a shared library is run as a program.
            const QString path = QFileInfo(a).absoluteFilePath();
            items.append({!isLibrary(path), path});
        }
    }
    if (!buildDir.isEmpty()) {
        const QString components = QDir(buildDir).absoluteFilePath(QStringLiteral("components"));
        if (!QFileInfo(components).isDir()) {
            err() << "regcomp: " << buildDir << " holds no list of components\n";
            return 1;
        }
        // Test-only components are appended after the regular ones, so they are handled last.
        readListing(components, &items);
        if (tests) readListing(components + QStringLiteral("/tests"), &items);
    }
    // --list alone is allowed; with no items and no --list the usage is printed.
    if (items.isEmpty() && !listing) return usage();

    // The libraries write through their own copy of the store functions, which follow the environment.
    if (!store.isEmpty()) {
        // Made absolute before being exported, since the server programs started later inherit the
        // environment too.
        store = QFileInfo(store).absoluteFilePath();
        qputenv("ORMLET_REGISTRY", QFile::encodeName(store));
    }
    // Read back so store holds the path actually in use, whether it came from --store,
    // ORMLET_REGISTRY or the default.
    store = plat::reg::storePath();
    plat::reg::useStore(store);
    if (fresh)
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(store + QLatin1String(suffix));
    if (!buildDir.isEmpty()) {
        QString keptAs;
        // A non-empty keptAs means the damaged file was moved aside; that is only a warning, and
        // rc alone decides whether to go on.
        const plat::reg::LONG rc = plat::reg::renewDamagedStore(&keptAs);
        if (!keptAs.isEmpty())
            err() << "regcomp: " << plat::reg::storeError() << " It is kept as " << keptAs
                  << "; the components go into a new store.\n";
        if (rc != plat::reg::ERROR_SUCCESS) {
            err() << "regcomp: " << plat::reg::storeError() << "\n";
            err().flush();
            return 1;
        }
    }

    // One failed component makes the exit status 1, but the loop still goes on to the rest unless
    // the store itself failed.
    bool ok = true;
    for (const Item& item : items) {
        if (!QFileInfo(item.path).isFile()) {
            err() << "regcomp: " << item.path << " does not exist\n";
            ok = false;
            continue;
        }
        // Snapshot of the store's error, so a change across the call shows the failure came from
        // the store and not from the component.
        const QString storeBefore = plat::reg::storeError();
        const bool done =
            item.program ? registerProgram(item.path, unregister) : registerLibrary(item.path, unregister);
        ok = done && ok;
        if (done) out() << (unregister ? "unregistered " : "registered ") << item.path << '\n';
        // A store that failed a library fails every other component too (a locked one after a wait each).
        if (!done && plat::reg::storeError() != storeBefore) {
            err() << "regcomp: " << plat::reg::storeError() << " Nothing more is registered.\n";
            break;
        }
    }
    // Runs after registration, so the listing shows what this run did; a listing error also fails
    // the exit status.
    if (listing && list() != 0) ok = false;
    out().flush();
    err().flush();
    return ok ? 0 : 1;
}

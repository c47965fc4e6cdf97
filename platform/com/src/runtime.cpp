/*
 * Creates objects from a ProgID or class ID. A class object registered in this process wins;
 * otherwise the InprocServer32 library is loaded and asked through DllGetClassObject, and failing
 * that a LocalServer32 class is forwarded to the local-servers seam. One process-wide Runtime
 * under one mutex holds loaded libraries by path and class objects by cookie. freeUnusedLibraries
 * closes libraries that no factory still holds and that agree to unload.
 */
#include <plat/com/com.h>
#include <plat/registry/registry.h>

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace plat::com {
namespace {

using GetClassObjectFn = int32_t (*)(const Guid*, ClassFactory**);
using CanUnloadNowFn = int32_t (*)();

// getClassObject is required for a library to be kept; canUnloadNow may be null.
struct Library {
    void* handle = nullptr;
    GetClassObjectFn getClassObject = nullptr;
    CanUnloadNowFn canUnloadNow = nullptr;
};

struct Runtime {
    std::mutex lock;
    std::map<QString, std::shared_ptr<Library>> libraries; // by path
    // Several cookies may hold the same class ID; the map keeps them in ascending cookie order.
    std::map<uint32_t, std::pair<Guid, std::shared_ptr<ClassFactory>>> classObjects;
    uint32_t nextCookie = 1;
};

Runtime& runtime() {
    static Runtime r;
    return r;
}

[[noreturn]] void cannotCreate(const QString& what) { raise(err::CannotCreateObject, what); }

// In force until the serving layer is: no program serves classes.
class NoLocalServers final : public LocalServers {
public:
    ObjectRef create(const Guid&, const QString& program) override { cannotCreate(program); }
};

// A text of the classes' registration; null when it is missing. While `creating` is set, a
// store that cannot be read raises 429 saying why rather than only that nothing can be created.
QString classesText(const QString& subKey, const QString& creating) {
    reg::LONG rc = reg::ERROR_SUCCESS;
    QString text = reg::getText(reg::HKEY_CLASSES_ROOT, subKey, QString(), &rc);
    // Store failures raise only while creating; classIdFromProgId passes a null text, so its
    // lookups just get whatever text comes back.
    if (!creating.isNull() && reg::isStoreFailure(rc))
        raise(err::CannotCreateObject, creating,
              errorText(err::CannotCreateObject) + QStringLiteral(": ") + reg::storeError());
    return text;
}

std::optional<Guid> classIdOf(const QString& progId, const QString& creating) {
    // A ProgID is one key name; anything else would address other keys.
    if (progId.isEmpty() || progId.contains(QLatin1Char('\\'))) return std::nullopt;
    // A missing value gives text that is not 38 characters, so parse answers nothing.
    return Guid::parse(classesText(progId + QStringLiteral("\\CLSID"), creating).trimmed());
}

QString serverPath(const Guid& clsid, const char* kind, const QString& creating) {
    QString path = classesText(QStringLiteral("CLSID\\%1\\%2").arg(clsid.toString(), QLatin1String(kind)), creating);
    path = path.trimmed();
    // Strips one pair of surrounding quotes; the size check keeps a lone quote from counting as
    // both.
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    return path;
}

// Loads (once) the library at `path`; null when it is missing or not a component library.
std::shared_ptr<Library> load(Runtime& rt, const QString& path) {
    // Only an absolute path: a bare name would make the loader search its own folders.
    if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isFile()) return nullptr;
    std::lock_guard g(rt.lock);
    // A library already loaded under this exact path is reused without calling dlopen again.
    if (auto it = rt.libraries.find(path); it != rt.libraries.end()) return it->second;
    // RTLD_NOW resolves every symbol now, so a missing one fails the load here; RTLD_LOCAL keeps
    // its symbols from other libraries.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    auto lib = std::make_shared<Library>();
    lib->handle = handle;
    lib->getClassObject = reinterpret_cast<GetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    lib->canUnloadNow = reinterpret_cast<CanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
    // A library without DllGetClassObject is closed and not cached, so a later request tries it
    // again.
    if (!lib->getClassObject) {
        dlclose(handle);
        return nullptr;
    }
    rt.libraries.emplace(path, lib);
    return lib;
}

std::shared_ptr<ClassFactory> factoryFor(const Guid& clsid, const QString& what) {
    Runtime& rt = runtime();
    // A class object registered in this process takes precedence over the store.
    if (auto f = classObject(clsid)) return f;
    const QString inproc = serverPath(clsid, "InprocServer32", what);
    if (!inproc.isEmpty()) {
        auto lib = load(rt, inproc);
        ClassFactory* factory = nullptr;
        if (!lib || lib->getClassObject(&clsid, &factory) != S_OK || !factory) cannotCreate(what);
        // The factory pointer keeps the library's record alive while it is in use.
        return std::shared_ptr<ClassFactory>(lib, factory);
    }
    const QString program = serverPath(clsid, "LocalServer32", what);
    if (!program.isEmpty()) {
        // Fails here, before any factory exists, while the seam still holds NoLocalServers.
        if (!localServersSeam().replaced()) cannotCreate(what);
        // Out-of-process objects are made by the serving layer; a factory that forwards to it.
        struct Forward final : ClassFactory {
            Guid clsid;
            QString program;
            // The seam is read at each creation, so the serving layer current at that moment makes
            // the object.
            ObjectRef createInstance() override { return localServersSeam().get().create(clsid, program); }
            ObjectRef threadInstance() override { return createInstance(); }
        };
        auto f = std::make_shared<Forward>();
        f->clsid = clsid;
        f->program = program;
        return f;
    }
    cannotCreate(what);
}

ObjectRef make(const Guid& clsid, const QString& what, bool global) {
    auto factory = factoryFor(clsid, what);
    ObjectRef obj = global ? factory->threadInstance() : factory->createInstance();
    // A factory that answers null also raises 429.
    if (!obj) cannotCreate(what);
    return obj;
}

} // namespace

std::optional<Guid> classIdFromProgId(const QString& progId) { return classIdOf(progId, QString()); }

QString progIdFromClassId(const Guid& clsid) {
    return reg::getText(reg::HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\%1\\ProgID").arg(clsid.toString()), QString());
}

ObjectRef createObject(const QString& progIdOrClassId) {
    // Text starting with '{' is read only as a class ID; a malformed one fails rather than being
    // tried as a ProgID.
    std::optional<Guid> clsid = progIdOrClassId.startsWith(QLatin1Char('{'))
                                    ? Guid::parse(progIdOrClassId)
                                    : classIdOf(progIdOrClassId, progIdOrClassId);
    if (!clsid) cannotCreate(progIdOrClassId);
    return make(*clsid, progIdOrClassId, false);
}

ObjectRef createObject(const Guid& clsid) { return make(clsid, clsid.toString(), false); }

ObjectRef globalObject(const Guid& clsid) { return make(clsid, clsid.toString(), true); }

// NoLocalServers is the default; FakeLocalServers replaces it for its lifetime.
Seam<LocalServers>& localServersSeam() { return seamOf<LocalServers, NoLocalServers>(); }

uint32_t registerClassObject(const Guid& clsid, std::shared_ptr<ClassFactory> factory) {
    Runtime& rt = runtime();
    std::lock_guard g(rt.lock);
    const uint32_t cookie = rt.nextCookie++;
    rt.classObjects.emplace(cookie, std::make_pair(clsid, std::move(factory)));
    return cookie;
}

void revokeClassObject(uint32_t cookie) {
    Runtime& rt = runtime();
    std::lock_guard g(rt.lock);
    rt.classObjects.erase(cookie);
}

std::shared_ptr<ClassFactory> classObject(const Guid& clsid) {
    Runtime& rt = runtime();
    std::lock_guard g(rt.lock);
    for (auto& [cookie, entry] : rt.classObjects)
        if (entry.first == clsid) return entry.second;
    return nullptr;
}

int freeUnusedLibraries() {
    Runtime& rt = runtime();
    std::lock_guard g(rt.lock);
    int freed = 0;
    for (auto it = rt.libraries.begin(); it != rt.libraries.end();) {
        Library& lib = *it->second;
        // A use count of 1 means only this map holds the record, so no factory from factoryFor
        // remains; a library without DllCanUnloadNow is never closed.
        if (it->second.use_count() == 1 && lib.canUnloadNow && lib.canUnloadNow() == S_OK) {
            dlclose(lib.handle);
            it = rt.libraries.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    // Counts only the libraries closed by this call.
    return freed;
}

} // namespace plat::com

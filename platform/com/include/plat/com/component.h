#pragma once
// A deliverable library that serves classes: its version information, its classes and the entry
// points through which the runtime and `regcomp` reach them.
//
//   // In one source file of the library (listed in ormlet_add_component's SOURCES):
//   ORMLET_COMPONENT_LIBRARY(kTamblinVersion,
//       plat::com::coclass<clsFADA>("clsFADA", CLSID_clsFADA, plat::com::kGlobalObject))
//
// Each class is registered under the ProgID "<title>.<class name>" and its class ID.

#include <plat/base/dispatch.h>
#include <plat/com/export.h>
#include <plat/com/guid.h>

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::com {

// Results of the entry points, as COM numbers them.
inline constexpr int32_t S_OK = 0;
inline constexpr int32_t S_FALSE = 1;
inline constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t CLASS_E_CLASSNOTAVAILABLE = static_cast<int32_t>(0x80040111u);
inline constexpr int32_t SELFREG_E_CLASS = static_cast<int32_t>(0x80040201u);

// The version information of a deliverable.
struct PLAT_COM_EXPORT VersionInfo {
    QString title; // the deliverable's name, the first part of its ProgIDs
    int major = 1;
    int minor = 0;
    int revision = 0;
    QString comments;
    QString company = QStringLiteral("zvek");

    // "major.minor.revision"
    QString versionText() const;
    // The text PlugNameVersion members return: the title, a tab, the version text.
    QString identification() const;
};

// Makes the objects of one class.
class PLAT_COM_EXPORT ClassFactory {
public:
    virtual ~ClassFactory() = default;
    virtual ObjectRef createInstance() = 0;
    // For a global (application) class, the instance that serves the calling thread, made on its
    // first use; for any other class, a new instance.
    virtual ObjectRef threadInstance() = 0;
};

inline constexpr bool kGlobalObject = true;

struct PLAT_COM_EXPORT ClassInfo {
    QString name;
    Guid clsid;
    bool global = false;
    ClassFactory* factory = nullptr; // lives as long as the library
};

struct PLAT_COM_EXPORT LibraryInfo {
    VersionInfo version;
    std::vector<ClassInfo> classes;

    QString progId(const ClassInfo& c) const { return version.title + QLatin1Char('.') + c.name; }
    const ClassInfo* find(const Guid& clsid) const;
};

namespace detail {
// Objects made by this module's factories that are still alive (DllCanUnloadNow asks).
PLAT_COM_EXPORT std::atomic<long>& liveObjects();

template <class T>
class Factory final : public ClassFactory {
public:
    explicit Factory(bool global) : global_(global) {}
    ObjectRef createInstance() override {
        liveObjects()++;
        try {
            return std::shared_ptr<T>(new T, [](T* p) {
                delete p;
                liveObjects()--;
            });
        } catch (...) {
            liveObjects()--;
            throw;
        }
    }
    ObjectRef threadInstance() override {
        if (!global_) return createInstance();
        thread_local ObjectRef instance;
        if (!instance) instance = createInstance();
        return instance;
    }

private:
    bool global_;
};

PLAT_COM_EXPORT int32_t registerServer(const LibraryInfo& info, const void* addressInLibrary);
PLAT_COM_EXPORT int32_t unregisterServer(const LibraryInfo& info);
PLAT_COM_EXPORT int32_t getClassObject(const LibraryInfo& info, const Guid* clsid, ClassFactory** factory);
PLAT_COM_EXPORT int32_t canUnloadNow();
} // namespace detail

// A class of the library. T derives from plat::com::Dispatch<T> (and its C++ interface) and has
// a default constructor.
template <class T>
ClassInfo coclass(const char* name, const Guid& clsid, bool global = false) {
    static detail::Factory<T> factory(global);
    return ClassInfo{QString::fromUtf8(name), clsid, global, &factory};
}

// Writes the registration of every class of `info` for a library (InprocServer32) or a program
// serving its classes from its own process (LocalServer32) at `path`; and removes it.
enum class ServerKind { InProcess, LocalServer };
PLAT_COM_EXPORT bool registerClasses(const LibraryInfo& info, const QString& path, ServerKind kind);
PLAT_COM_EXPORT bool unregisterClasses(const LibraryInfo& info);

} // namespace plat::com

#define ORMLET_COM_EXPORT __attribute__((visibility("default")))

// Defines the entry points of a component library: register, unregister, class factory,
// can-unload, and the library's description for `regcomp --list`.
#define ORMLET_COMPONENT_LIBRARY(versionInfo, ...)                                                                     \
    static const ::plat::com::LibraryInfo& ormletComponentLibrary() {                                                  \
        static const ::plat::com::LibraryInfo info{versionInfo, {__VA_ARGS__}};                                        \
        return info;                                                                                                   \
    }                                                                                                                  \
    extern "C" ORMLET_COM_EXPORT int32_t DllRegisterServer() {                                                         \
        return ::plat::com::detail::registerServer(ormletComponentLibrary(),                                           \
                                                   reinterpret_cast<const void*>(&ormletComponentLibrary));            \
    }                                                                                                                  \
    extern "C" ORMLET_COM_EXPORT int32_t DllUnregisterServer() {                                                       \
        return ::plat::com::detail::unregisterServer(ormletComponentLibrary());                                        \
    }                                                                                                                  \
    extern "C" ORMLET_COM_EXPORT int32_t DllGetClassObject(const ::plat::com::Guid* clsid,                             \
                                                           ::plat::com::ClassFactory** factory) {                      \
        return ::plat::com::detail::getClassObject(ormletComponentLibrary(), clsid, factory);                          \
    }                                                                                                                  \
    extern "C" ORMLET_COM_EXPORT int32_t DllCanUnloadNow() { return ::plat::com::detail::canUnloadNow(); }             \
    extern "C" ORMLET_COM_EXPORT const ::plat::com::LibraryInfo* OrmletComponentInfo() {                               \
        return &ormletComponentLibrary();                                                                              \
    }

#pragma once
// The component runtime: classes registered under a ProgID and a class ID in the registry store,
// created late-bound (by ProgID, called by member name) or early-bound (by class ID, called
// through their C++ interface), with events, errors carried to the caller and per-thread
// global objects.
//
// Wrapping a class (the library's public header holds the interface and the class ID):
//
//   // include/Sample/ISample.h
//   inline constexpr plat::com::Guid CLSID_Sample{"{0D0C5A61-3E57-4C21-9C0B-6A1F8E2B7D40}"};
//   class ISample {                                     // early binding: pure virtual, slot order
//   public:
//       virtual ~ISample() = default;
//       virtual int32_t Add(int32_t a, int32_t b) = 0;
//       virtual void Swap(int32_t& x, int32_t& y) = 0;
//   };
//
//   // Sample.h / Sample.cpp
//   class Sample : public ISample, public plat::com::Dispatch<Sample> {
//   public:
//       int32_t Add(int32_t a, int32_t b) override { return a + b; }
//       void Swap(int32_t& x, int32_t& y) override { std::swap(x, y); }
//       static const plat::com::DispatchTable<Sample>& dispatchTable() {
//           static const auto t = plat::com::DispatchTable<Sample>()
//               .method("Add", &Sample::Add, {"a", plat::com::opt("b", 1)})
//               .method("Swap", &Sample::Swap, {"x", "y"});
//           return t;
//       }
//   };
//   inline const plat::com::VersionInfo kSampleVersion{"Sample", 1, 0, 0, "Sample component"};
//   ORMLET_COMPONENT_LIBRARY(kSampleVersion, plat::com::coclass<Sample>("Sample", CLSID_Sample))
//
//   # CMakeLists.txt: builds build/lib/libSample.so, registered for the tests.
//   ormlet_add_component(TARGET Sample SOURCES Sample.cpp LIBS plat_base)
//
// Using it:
//   plat::ObjectRef o = plat::com::createObject("Sample.Sample");          // late bound
//   std::vector<plat::Variant> args{int32_t(2)};
//   plat::Variant r = o->invoke("add", plat::CallKind::Method, args);      // 3
//   auto s = plat::com::createInstance<ISample>(CLSID_Sample);             // early bound
//   auto f = plat::com::globalInstance<_clsFADA>(CLSID_clsFADA);           // this thread's global
//
// Errors raised by a component reach the caller as plat::AutoError with the component's number
// (plat::kObjectErrorBase + its own code), source and description. A class that cannot be
// created (not registered, library missing or not loadable) raises 429; when the registry store
// itself cannot be read, its description says so, with the store's path and what is wrong.

#include <plat/base/dispatch.h>
#include <plat/base/error.h>
#include <plat/base/seam.h>
#include <plat/base/variant.h>
#include <plat/com/component.h>
#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>
#include <plat/com/export.h>
#include <plat/com/guid.h>

#include <functional>
#include <memory>
#include <optional>

namespace plat::com {

// Creates an object by ProgID ("Tamblin.clsFADA") or by class ID text ("{...}").
PLAT_COM_EXPORT ObjectRef createObject(const QString& progIdOrClassId);
PLAT_COM_EXPORT ObjectRef createObject(const Guid& clsid);
// The calling thread's instance of a global class (a new object for other classes).
PLAT_COM_EXPORT ObjectRef globalObject(const Guid& clsid);

// Early binding: the object's C++ interface. Error 430 when the object does not implement it.
template <class I>
std::shared_ptr<I> asInterface(const ObjectRef& obj) {
    auto p = std::dynamic_pointer_cast<I>(obj);
    if (!p && obj) raise(err::NoAutomation);
    return p;
}
template <class I>
std::shared_ptr<I> createInstance(const Guid& clsid) {
    return asInterface<I>(createObject(clsid));
}
template <class I>
std::shared_ptr<I> globalInstance(const Guid& clsid) {
    return asInterface<I>(globalObject(clsid));
}

PLAT_COM_EXPORT std::optional<Guid> classIdFromProgId(const QString& progId);
PLAT_COM_EXPORT QString progIdFromClassId(const Guid& clsid);

// Out-of-process classes (LocalServer32) are made by the layer that serves them, from the class
// ID and the registered program. That layer puts itself in force once (plat::rpc::
// enableLocalServers); tests install FakeLocalServers (<plat/com/fakes.h>). Without either such
// classes raise 429.
class PLAT_COM_EXPORT LocalServers {
public:
    virtual ~LocalServers() = default;
    virtual ObjectRef create(const Guid& clsid, const QString& program) = 0;
};
PLAT_COM_EXPORT Seam<LocalServers>& localServersSeam();

// A program serving classes makes them creatable in its own process (and reachable by the
// out-of-process layer); revoke with the cookie.
PLAT_COM_EXPORT uint32_t registerClassObject(const Guid& clsid, std::shared_ptr<ClassFactory> factory);
PLAT_COM_EXPORT void revokeClassObject(uint32_t cookie);
PLAT_COM_EXPORT std::shared_ptr<ClassFactory> classObject(const Guid& clsid); // null when none is registered

// Unloads the libraries that say they can be unloaded (no objects of theirs alive); answers how many.
PLAT_COM_EXPORT int freeUnusedLibraries();

} // namespace plat::com

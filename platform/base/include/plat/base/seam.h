#pragma once
// One shape for every service that tests replace (message boxes, dialogs, clipboard, drag engine,
// timers, clock, shell opener and notifier, printers, sound, ...):
//
//   // in the area's header
//   class Opener { public: virtual ~Opener() = default; virtual int32_t launch(const QString&) = 0; };
//   Seam<Opener>& openerSeam();        // defined once in the area's library: one per process
//   inline Opener& opener() { return openerSeam().get(); }
//
//   // in the area's source
//   Seam<Opener>& openerSeam() { return seamOf<Opener, DesktopOpener>(); }
//
//   // in the area's fakes.h
//   class FakeOpener : public ScopedFake<Opener> {
//   public:
//       FakeOpener() : ScopedFake(openerSeam()) {}
//       int32_t launch(const QString&) override;
//   };
//
// The rule, for every replaceable service of the platform:
// - the seam is defined once, in the area's library (a function-local static behind an exported
//   accessor), so the whole process (programs, component libraries, tests) shares it;
// - callers reach the service only through the one accessor; nothing but fakes installs one (the
//   out-of-process layer puts itself in force once, as the serving layer of its programs);
// - fakes are named Fake<Service>, live in <plat/<area>/fakes.h> and derive from ScopedFake.
// A fake installs itself for its scope and gives back what was there, so fakes nest. Installing
// and finding are atomic: services used off the main thread see either service whole.
#include <atomic>

namespace plat {

template <class Service>
class Seam {
public:
    // `makeDefault` answers the real service; it is asked only while no fake is installed.
    explicit constexpr Seam(Service& (*makeDefault)()) : makeDefault_(makeDefault) {}
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    Service& get() const {
        Service* installed = installed_.load(std::memory_order_acquire);
        return installed ? *installed : makeDefault_();
    }
    bool replaced() const { return installed_.load(std::memory_order_acquire) != nullptr; }

    // Puts `service` in force (nullptr: the default) and answers what was in force before.
    Service* exchange(Service* service) { return installed_.exchange(service, std::memory_order_acq_rel); }

private:
    Service& (*makeDefault_)();
    std::atomic<Service*> installed_{nullptr};
};

// The base of every fake: in force from its construction to its destruction.
template <class Service>
class ScopedFake : public Service {
public:
    explicit ScopedFake(Seam<Service>& seam) : seam_(seam), previous_(seam.exchange(this)) {}
    ~ScopedFake() override { seam_.exchange(previous_); }
    ScopedFake(const ScopedFake&) = delete;
    ScopedFake& operator=(const ScopedFake&) = delete;

private:
    Seam<Service>& seam_;
    Service* previous_;
};

// The seam of `Service` whose default is one `Default`, made when first asked for. Call it only from
// the area's accessor, so that the seam and its default are one per process.
template <class Service, class Default>
Seam<Service>& seamOf() {
    static Seam<Service> seam([]() -> Service& {
        static Default service;
        return service;
    });
    return seam;
}

} // namespace plat

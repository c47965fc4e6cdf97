#pragma once
// Events: a class raises them to every connected sink, synchronously and in the order the sinks
// connected. A sink is any object: the event is called on it as a method of the same name, and
// by-reference arguments come back in the argument list.
//
//   class Company : public ICompany, public plat::com::Dispatch<Company>, public plat::com::EventSource {
//       void check() {
//           VBool cancel = 0;
//           raiseEvent("Progress", int16_t(50), plat::com::byRefBool(cancel));   // may come back changed
//           // byRef(x) for other types; a by-value Boolean is passed as bool or Variant::fromVBool(b)
//       }
//   };
//
//   // A caller (C++): typed handlers; a T& parameter is by reference.
//   auto sink = std::make_shared<plat::com::EventSink>();
//   sink->on("Progress", [](int16_t percent, int16_t& cancel) { cancel = -1; });
//   auto cookie = plat::com::connectEvents(object, sink);

#include <plat/com/dispatch_table.h>
#include <plat/com/export.h>

#include <QHash>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace plat::com {

// An object that has events.
class PLAT_COM_EXPORT IEventSource {
public:
    virtual ~IEventSource() = default;
    // Connects a sink; answers a cookie for disconnecting it.
    virtual uint32_t advise(ObjectRef sink) = 0;
    virtual void unadvise(uint32_t cookie) = 0;
};

// Connects `sink` to the events of `source`; error 459 when the object has no events.
PLAT_COM_EXPORT uint32_t connectEvents(const ObjectRef& source, ObjectRef sink);
PLAT_COM_EXPORT void disconnectEvents(const ObjectRef& source, uint32_t cookie);

// Marks an argument of raiseEvent as by reference: it takes the value the sinks leave in it.
template <class V>
struct ByRef {
    V& ref;
    bool boolean = false;
};
template <class V>
ByRef<V> byRef(V& v) {
    return ByRef<V>{v};
}
// A by-reference VBool that the sinks see as a Boolean.
inline ByRef<VBool> byRefBool(VBool& v) { return ByRef<VBool>{v, true}; }

class PLAT_COM_EXPORT EventSource : public IEventSource {
public:
    uint32_t advise(ObjectRef sink) override;
    void unadvise(uint32_t cookie) override;
    size_t sinkCount() const;

    // Raises an event to every sink; `args` come back with what the sinks wrote into them.
    // A sink without a handler for the event, or one that fails, is passed over.
    void raiseEvent(const QString& name, std::vector<Variant>& args);

    template <class... A>
    void raiseEvent(const QString& name, A&&... args) {
        std::vector<Variant> list{toVariant(args)...};
        raiseEvent(name, list);
        size_t i = 0;
        (..., fromVariant(list[i++], args));
    }

private:
    template <class V>
    static Variant toVariant(const V& v) {
        return detail::Conv<detail::Bare<V>>::to(v, false);
    }
    template <class V>
    static Variant toVariant(const ByRef<V>& v) {
        return detail::Conv<V>::to(v.ref, v.boolean);
    }
    static Variant toVariant(const Variant& v) { return v; }
    static Variant toVariant(const char* v) { return Variant(v); }
    template <class V>
    static void fromVariant(const Variant&, const V&) {}
    template <class V>
    static void fromVariant(const Variant& v, const ByRef<V>& r) {
        r.ref = detail::Conv<V>::from(v, r.boolean);
    }

    mutable std::mutex lock_;
    std::vector<std::pair<uint32_t, ObjectRef>> sinks_;
    uint32_t nextCookie_ = 1;
};

// A sink made of C++ handlers, one per event name (case-insensitive).
class PLAT_COM_EXPORT EventSink : public IDispatch {
public:
    // A handler with typed parameters; a non-const lvalue reference parameter is by reference.
    template <class F>
    EventSink& on(const QString& event, F handler) {
        handlers_[detail::foldMember(event)] = [h = std::move(handler)](std::vector<Variant>& args) mutable {
            // By-reference values go back in the type the event gave them.
            std::vector<VarType> types;
            for (const Variant& a : args) types.push_back(a.type());
            detail::Callable<F>::call(h, args, MemberInfo{});
            for (size_t i = 0; i < args.size(); ++i)
                if (args[i].type() != types[i] && !args[i].isArray())
                    if (auto v = args[i].tryChangeType(types[i])) args[i] = *v;
        };
        return *this;
    }
    // A handler that takes the arguments as they come.
    EventSink& onRaw(const QString& event, std::function<void(std::vector<Variant>&)> handler);
    // Called for every event that has no handler of its own.
    EventSink& onAny(std::function<void(const QString& event, std::vector<Variant>&)> handler);

    Variant invoke(const QString& name, CallKind kind, std::vector<Variant>& args) override;

private:
    QHash<QString, std::function<void(std::vector<Variant>&)>> handlers_;
    std::function<void(const QString&, std::vector<Variant>&)> any_;
};

} // namespace plat::com

#pragma once
// Late binding for a C++ class: a table of its members by name, with the argument coercion done
// by templates. See <plat/com/com.h> for a complete example.
//
//   const plat::com::DispatchTable<Sample>& Sample::dispatchTable() {
//       using namespace plat::com;
//       static const auto table = DispatchTable<Sample>()
//           .method("Add", &Sample::Add, {"a", opt("b", 1)})         // optional b, default 1
//           .method("Swap", &Sample::Swap, {"x", "y"})               // int32_t& parameters: by reference
//           .method("IsEven", &Sample::IsEven, {"n"}).asBool()        // VBool result shown as a Boolean
//           .property("Caption", &Sample::Caption, &Sample::setCaption)
//           .get("Item", &Sample::Item, {"index"});                  // parameterised property get
//       return table;
//   }
//
// Parameter types: QString, int16_t, int32_t, uint8_t, float, double, bool, VBool (an int16_t
// marked with asBool / boolean / a Boolean default), Currency, OleDate, Variant, ObjectRef,
// std::shared_ptr<Interface>, enumerations (32-bit), and a trailing std::vector<Variant> that
// takes all remaining arguments. A non-const lvalue reference parameter is by reference: its
// new value is written back into the caller's argument.
// Errors: 438 no such member, 449 a required argument omitted, 450 too many arguments, and the
// coercion errors of Variant (13 type mismatch, 6 overflow, ...).

#include <plat/base/dispatch.h>
#include <plat/base/error.h>
#include <plat/base/variant.h>
#include <plat/com/export.h>

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat::com {

// One parameter of a member.
struct PLAT_COM_EXPORT Param {
    QString name;
    bool optional = false;
    bool boolean = false; // an int16_t (VBool) that carries a Boolean
    bool byRef = false;   // the callee may write it back (filled in from the C++ signature)
    Variant defaultValue = Variant::missing();

    Param(const char* n) : name(QString::fromUtf8(n)) {}
    Param(QString n) : name(std::move(n)) {}
    Param asBool() const {
        Param p = *this;
        p.boolean = true;
        return p;
    }
};

// An optional parameter. An omitted argument takes `def`; without a default, a Variant parameter
// receives Variant::missing() and any other type its empty value (0, False, null text).
// A Boolean default marks a VBool parameter.
inline Param opt(const char* name, Variant def = Variant::missing()) {
    Param p(name);
    p.optional = true;
    p.boolean = def.type() == VarType::Bool;
    p.defaultValue = std::move(def);
    return p;
}
// A required VBool parameter.
inline Param boolean(const char* name) { return Param(name).asBool(); }
// A by-reference parameter, where the C++ signature cannot say so (an event's parameters).
inline Param ref(const char* name) {
    Param p(name);
    p.byRef = true;
    return p;
}

// What the thunks know of the member they serve.
struct PLAT_COM_EXPORT MemberInfo {
    QString name;
    CallKind kind = CallKind::Method;
    std::vector<Param> params;
    bool boolValue = false; // the result (or a let's value) is a Boolean
};

// What a class offers to callers by name, as its dispatch table declares it: tools list it (the
// out-of-process layer shows it to D-Bus introspection).
struct PLAT_COM_EXPORT TypeDescription {
    QString typeName;                // what typeNameOf answers; empty: "Object"
    std::vector<MemberInfo> members; // in the table's order; every parameter named
    std::vector<MemberInfo> events;  // declared with DispatchTable::event
};

class PLAT_COM_EXPORT IDescribed {
public:
    virtual ~IDescribed() = default;
    virtual TypeDescription describe() const = 0;
};

namespace detail {

template <class A>
using Bare = std::remove_cvref_t<A>;

template <class A>
inline constexpr bool isByRef = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

template <class A>
struct Conv;

template <>
struct Conv<QString> {
    static QString from(const Variant& v, bool) { return v.toString(); }
    static Variant to(const QString& x, bool) { return Variant(x); }
};
template <>
struct Conv<int16_t> {
    static int16_t from(const Variant& v, bool b) { return b ? v.toBool() : v.toInteger(); }
    static Variant to(int16_t x, bool b) { return b ? Variant::fromVBool(x) : Variant(x); }
};
template <>
struct Conv<int32_t> {
    static int32_t from(const Variant& v, bool) { return v.toLong(); }
    static Variant to(int32_t x, bool) { return Variant(x); }
};
template <>
struct Conv<uint8_t> {
    static uint8_t from(const Variant& v, bool) { return v.toByte(); }
    static Variant to(uint8_t x, bool) { return Variant(x); }
};
template <>
struct Conv<float> {
    static float from(const Variant& v, bool) { return v.toSingle(); }
    static Variant to(float x, bool) { return Variant(x); }
};
template <>
struct Conv<double> {
    static double from(const Variant& v, bool) { return v.toDouble(); }
    static Variant to(double x, bool) { return Variant(x); }
};
template <>
struct Conv<bool> {
    static bool from(const Variant& v, bool) { return v.toBool() != 0; }
    static Variant to(bool x, bool) { return Variant(x); }
};
template <>
struct Conv<Currency> {
    static Currency from(const Variant& v, bool) { return v.toCurrency(); }
    static Variant to(Currency x, bool) { return Variant(x); }
};
template <>
struct Conv<OleDate> {
    static OleDate from(const Variant& v, bool) { return v.toDate(); }
    static Variant to(OleDate x, bool) { return Variant(x); }
};
template <>
struct Conv<Variant> {
    static Variant from(const Variant& v, bool) { return v; }
    static Variant to(const Variant& x, bool) { return x; }
};
template <>
struct Conv<ObjectRef> {
    static ObjectRef from(const Variant& v, bool) { return v.toObject(); }
    static Variant to(const ObjectRef& x, bool) { return Variant(x); }
};
// An object passed as one of its C++ interfaces.
template <class I>
requires(std::is_polymorphic_v<I> && !std::is_same_v<I, IDispatch>) struct Conv<std::shared_ptr<I>> {
    static std::shared_ptr<I> from(const Variant& v, bool) {
        ObjectRef o = v.toObject();
        if (!o) return {};
        auto p = std::dynamic_pointer_cast<I>(o);
        if (!p) raise(err::TypeMismatch);
        return p;
    }
    static Variant to(const std::shared_ptr<I>& x, bool) {
        if constexpr (std::is_base_of_v<IDispatch, I>)
            return Variant(ObjectRef(x));
        else
            return Variant(std::dynamic_pointer_cast<IDispatch>(x));
    }
};
template <class E>
requires std::is_enum_v<E>
struct Conv<E> {
    static E from(const Variant& v, bool) { return static_cast<E>(v.toLong()); }
    static Variant to(E x, bool) { return Variant(static_cast<int32_t>(x)); }
};

template <class V>
inline constexpr bool isParamArray = std::is_same_v<V, std::vector<Variant>>;

// The value for parameter i from the caller's arguments.
template <class V>
V fetch(std::vector<Variant>& args, const MemberInfo& info, size_t i) {
    if constexpr (isParamArray<V>) {
        return i < args.size() ? V(args.begin() + std::ptrdiff_t(i), args.end()) : V{};
    } else {
        const Param* p = i < info.params.size() ? &info.params[i] : nullptr;
        const bool b = p && p->boolean;
        if (i < args.size() && !args[i].isMissing()) return Conv<V>::from(args[i], b);
        if (!p || !p->optional) raise(err::ArgumentNotOptional);
        if (!p->defaultValue.isMissing()) return Conv<V>::from(p->defaultValue, b);
        if constexpr (std::is_same_v<V, Variant>)
            return Variant::missing();
        else
            return V{};
    }
}

template <class V>
void writeBack(std::vector<Variant>& args, const MemberInfo& info, size_t i, const V& value) {
    if (i >= args.size() || args[i].isMissing()) return;
    const bool b = i < info.params.size() && info.params[i].boolean;
    args[i] = Conv<V>::to(value, b);
}

// Calls `call` with the arguments converted to A..., writes back the by-reference ones and
// gives the result as a Variant.
template <class R, class... A, class Call, size_t... I>
Variant callWith(Call&& call, std::vector<Variant>& args, const MemberInfo& info, std::index_sequence<I...>) {
    constexpr size_t n = sizeof...(A);
    constexpr bool hasParamArray = [] {
        if constexpr (n == 0)
            return false;
        else
            return isParamArray<Bare<std::tuple_element_t<n - 1, std::tuple<A...>>>>;
    }();
    if (!hasParamArray && args.size() > n) raise(err::WrongArgumentCount);
    // Braced initialisation converts the arguments left to right.
    std::tuple<Bare<A>...> values{fetch<Bare<A>>(args, info, I)...};
    auto finish = [&] {
        (..., [&] {
            if constexpr (isByRef<A>) writeBack(args, info, I, std::get<I>(values));
        }());
    };
    if constexpr (std::is_void_v<R>) {
        call(std::get<I>(values)...);
        finish();
        return Variant();
    } else {
        Variant result = Conv<Bare<R>>::to(call(std::get<I>(values)...), info.boolValue);
        finish();
        return result;
    }
}

template <class T>
using Thunk = std::function<Variant(T&, std::vector<Variant>&, const MemberInfo&)>;

template <class T, class M>
struct MemberFn;
template <class T, class C, class R, class... A>
struct MemberFn<T, R (C::*)(A...)> {
    using Result = R;
    static constexpr size_t arity = sizeof...(A);
    static std::vector<bool> refs() { return {isByRef<A>...}; }
    static Thunk<T> thunk(R (C::*fn)(A...)) {
        return [fn](T& self, std::vector<Variant>& args, const MemberInfo& info) {
            return callWith<R, A...>([&](Bare<A>&... a) -> R { return (self.*fn)(a...); }, args, info,
                                     std::index_sequence_for<A...>{});
        };
    }
};
template <class T, class C, class R, class... A>
struct MemberFn<T, R (C::*)(A...) const> {
    using Result = R;
    static constexpr size_t arity = sizeof...(A);
    static std::vector<bool> refs() { return {isByRef<A>...}; }
    static Thunk<T> thunk(R (C::*fn)(A...) const) {
        return [fn](T& self, std::vector<Variant>& args, const MemberInfo& info) {
            return callWith<R, A...>([&](Bare<A>&... a) -> R { return (self.*fn)(a...); }, args, info,
                                     std::index_sequence_for<A...>{});
        };
    }
};

// The parameter signature of a plain callable (a lambda with fixed parameter types).
template <class F>
struct Callable : Callable<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct Callable<R (C::*)(A...) const> {
    template <class F>
    static Variant call(F& f, std::vector<Variant>& args, const MemberInfo& info) {
        return callWith<R, A...>([&](Bare<A>&... a) -> R { return f(a...); }, args, info,
                                 std::index_sequence_for<A...>{});
    }
};
template <class C, class R, class... A>
struct Callable<R (C::*)(A...)> : Callable<R (C::*)(A...) const> {};

// Unexpected C++ exceptions become automation errors at the boundary.
[[noreturn]] PLAT_COM_EXPORT void rethrowAsAutoError();

PLAT_COM_EXPORT QString foldMember(const QString& name);

} // namespace detail

template <class T>
class DispatchTable {
public:
    // A method; a member function returning void gives Empty.
    template <class M>
    DispatchTable& method(const char* name, M fn, std::vector<Param> params = {}) {
        return add(name, CallKind::Method, std::move(params), detail::MemberFn<T, M>::thunk(fn),
                   detail::MemberFn<T, M>::arity, detail::MemberFn<T, M>::refs());
    }
    // A property get, with parameters when it is a parameterised property.
    template <class M>
    DispatchTable& get(const char* name, M fn, std::vector<Param> params = {}) {
        return add(name, CallKind::PropertyGet, std::move(params), detail::MemberFn<T, M>::thunk(fn),
                   detail::MemberFn<T, M>::arity, detail::MemberFn<T, M>::refs());
    }
    // A property let: the assigned value is the last argument (after any index arguments).
    template <class M>
    DispatchTable& let(const char* name, M fn, std::vector<Param> params = {}) {
        return add(name, CallKind::PropertyLet, std::move(params), detail::MemberFn<T, M>::thunk(fn),
                   detail::MemberFn<T, M>::arity, detail::MemberFn<T, M>::refs());
    }
    // A property set (an object assigned with Set).
    template <class M>
    DispatchTable& set(const char* name, M fn, std::vector<Param> params = {}) {
        return add(name, CallKind::PropertySet, std::move(params), detail::MemberFn<T, M>::thunk(fn),
                   detail::MemberFn<T, M>::arity, detail::MemberFn<T, M>::refs());
    }
    // A read and write property: get and let.
    template <class G, class L>
    DispatchTable& property(const char* name, G getter, L letter) {
        get(name, getter);
        let(name, letter);
        last_ = 2;
        return *this;
    }
    // A member written by hand: receives the arguments as they came.
    DispatchTable& raw(const char* name, CallKind kind, std::function<Variant(T&, std::vector<Variant>&)> fn) {
        return add(
            name, kind, {},
            [fn = std::move(fn)](T& self, std::vector<Variant>& args, const MemberInfo&) { return fn(self, args); }, 0);
    }
    // The value of the member just added is a Boolean (VBool): a result, or a let's value.
    DispatchTable& asBool() {
        for (size_t i = entries_.size() - last_; i < entries_.size(); ++i) {
            MemberInfo& m = entries_[i].info;
            m.boolValue = true;
            if (m.kind == CallKind::PropertyLet && arity_[i] > 0) param(m, arity_[i] - 1).boolean = true;
        }
        return *this;
    }
    // An event the class raises (to sinks, through EventSource), declared for those that list the
    // class's events; mark by-reference parameters with ref().
    DispatchTable& event(const char* name, std::vector<Param> params = {}) {
        events_.push_back(MemberInfo{QString::fromUtf8(name), CallKind::Method, std::move(params), false});
        return *this;
    }
    // The name of the class as callers test it (typeNameOf), such as "ImageList".
    DispatchTable& typeName(const char* name) {
        typeName_ = QString::fromUtf8(name);
        return *this;
    }
    // The member just added is the object's default member (called by a null name).
    DispatchTable& defaultMember() {
        defaultName_ = entries_.back().info.name;
        return *this;
    }

    bool has(const QString& name, CallKind kind) const { return find(name, kind) != nullptr; }

    TypeDescription description() const {
        TypeDescription d;
        d.typeName = typeName_;
        for (const Entry& e : entries_) d.members.push_back(e.info);
        d.events = events_;
        return d;
    }

    Variant invoke(T& self, const QString& name, CallKind kind, std::vector<Variant>& args) const {
        const Entry* e = find(name.isNull() ? defaultName_ : name, kind);
        if (!e) raise(err::MemberNotSupported);
        try {
            return e->thunk(self, args, e->info);
        } catch (const AutoError&) {
            throw;
        } catch (...) {
            detail::rethrowAsAutoError();
        }
    }

private:
    struct Entry {
        MemberInfo info;
        detail::Thunk<T> thunk;
    };

    static Param& param(MemberInfo& m, size_t i) {
        while (m.params.size() <= i) m.params.push_back(Param(QStringLiteral("arg%1").arg(m.params.size() + 1)));
        return m.params[i];
    }

    DispatchTable& add(const char* name, CallKind kind, std::vector<Param> params, detail::Thunk<T> thunk, size_t arity,
                       const std::vector<bool>& refs = {}) {
        Entry e{MemberInfo{QString::fromUtf8(name), kind, std::move(params), false}, std::move(thunk)};
        if (arity > 0) param(e.info, arity - 1); // every parameter named, for those that list them
        for (size_t i = 0; i < refs.size(); ++i) e.info.params[i].byRef = refs[i];
        index_[detail::foldMember(e.info.name)].push_back(entries_.size());
        entries_.push_back(std::move(e));
        arity_.push_back(arity);
        last_ = 1;
        return *this;
    }

    const Entry* find(const QString& name, CallKind kind) const {
        if (name.isNull()) return nullptr;
        auto it = index_.find(detail::foldMember(name));
        if (it == index_.end()) return nullptr;
        // A method and a property get answer each other's calls, as automation callers ask for either.
        const Entry* other = nullptr;
        for (size_t i : *it) {
            const Entry& e = entries_[i];
            if (e.info.kind == kind) return &e;
            const bool readLike = (e.info.kind == CallKind::Method || e.info.kind == CallKind::PropertyGet);
            if (readLike && (kind == CallKind::Method || kind == CallKind::PropertyGet)) other = &e;
        }
        return other;
    }

    std::vector<Entry> entries_;
    std::vector<MemberInfo> events_;
    std::vector<size_t> arity_;
    QHash<QString, std::vector<size_t>> index_;
    QString defaultName_;
    QString typeName_;
    size_t last_ = 0;
};

// Base of a class reached by name: implements IDispatch::invoke through T::dispatchTable().
// Use Dispatch<T, YourInterface> when your C++ interface itself derives from plat::IDispatch.
template <class T, class Base = IDispatch>
class Dispatch : public Base, public IDescribed {
public:
    Variant invoke(const QString& name, CallKind kind, std::vector<Variant>& args) override {
        return T::dispatchTable().invoke(static_cast<T&>(*this), name, kind, args);
    }
    TypeDescription describe() const override { return T::dispatchTable().description(); }
};

// The type name of an object as its dispatch table declares it: "Nothing" for no object,
// "Object" for one that declares none.
inline QString typeNameOf(const ObjectRef& object) {
    if (!object) return QStringLiteral("Nothing");
    if (auto* described = dynamic_cast<const IDescribed*>(object.get())) {
        QString name = described->describe().typeName;
        if (!name.isEmpty()) return name;
    }
    return QStringLiteral("Object");
}

} // namespace plat::com

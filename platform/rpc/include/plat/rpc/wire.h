#pragma once
// How automation values cross the session bus: the wire form every out-of-process call uses, and
// the names of the runtime's interfaces. Anything that speaks D-Bus (gdbus, busctl, Python) can
// build and read these forms.
//
// A value is the struct `(qv)`: its type number (the automation VARTYPE, with 0x2000 for arrays)
// and a D-Bus variant holding the value:
//
//   tag          value                 notes
//   0 Empty      y 0                   `y 0` stands for "no value"
//   1 Null       y 0
//   2 Integer    n
//   3 Long       i
//   4 Single     d                     widened to a double, exact
//   5 Double     d
//   6 Currency   x                     the amount times 10,000
//   7 Date       d                     days since 1899-12-30
//   8 String     s                     the text
//                aq                    UTF-16 code units, for texts a D-Bus string cannot hold
//                                      (NUL characters, unpaired surrogates)
//                y 0                   the null text (no text at all; "" is the empty text)
//   9 Object     o                     an object path; "/" is Nothing (see below)
//   10 Error     i                     the error code (0x80020004: an omitted argument)
//   11 Boolean   b
//   14 Decimal   (ybtu)                scale 0-28, negative, mantissa low 64 and high 32 bits
//   17 Byte      y
//   0x2000|T     (a(ii)a(qv))          array of element type T (12: Variant): per dimension its
//                                      lower bound and element count, then the elements in
//                                      storage order (first index fastest), each a tagged value
//
// Objects: a path names an object that the sending connection serves, unless it is one of the
// paths the receiver serves itself, which names the receiver's own object. Objects are passed by
// reference: the receiver gets a proxy whose calls go back to the sender.
//
// Calls (interface org.zvek.Rpc.Dispatch, on every object):
//   Invoke(s name, q kind, a(qv) args) -> ((qv) result, a(u(qv)) written)
//       kind: 1 method, 2 property get, 4 property let, 8 property set; an empty name is the
//       object's default member. `written` lists the arguments the callee changed (by-reference
//       arguments), by index from 0.
//   Release(u count)        the caller drops `count` references it received (1 for a created object)
//   Advise(o sink) -> u     connects the caller's sink object (it receives each event as an Invoke
//                           of kind 1 named after the event, and returns its by-reference changes)
//   Unadvise(u cookie)
// Errors are the D-Bus error org.zvek.Rpc.Error with the arguments (s description, i number,
// s source).

#include <plat/base/variant.h>
#include <plat/rpc/export.h>

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>

namespace plat::rpc {

namespace names {
inline constexpr char kRootPath[] = "/org/zvek/Rpc";
inline constexpr char kDispatch[] = "org.zvek.Rpc.Dispatch";
inline constexpr char kFactory[] = "org.zvek.Rpc.Factory";
inline constexpr char kSpawner[] = "org.zvek.Rpc.Spawner";
inline constexpr char kError[] = "org.zvek.Rpc.Error";
inline constexpr char kBusNamePrefix[] = "org.zvek.";
} // namespace names

// One tagged value as it travels: `(qv)`.
struct PLAT_RPC_EXPORT WireValue {
    quint16 tag = 0;
    QDBusVariant value;
};
using WireList = QList<WireValue>;
// An argument the callee changed: `(u(qv))`.
struct PLAT_RPC_EXPORT WireWritten {
    quint32 index = 0;
    WireValue value;
};
using WireWrittenList = QList<WireWritten>;

// Maps objects to paths and back for one conversation.
class PLAT_RPC_EXPORT ObjectMapper {
public:
    virtual ~ObjectMapper() = default;
    // The path under which the receiver reaches `obj` (never null here).
    virtual QDBusObjectPath exportObject(const ObjectRef& obj) = 0;
    // The object a received path names (never "/" here); raises AutoError when it cannot be reached.
    virtual ObjectRef importObject(const QDBusObjectPath& path) = 0;
};

// Registers the wire types with QtDBus; called by every function below, cheap after the first time.
PLAT_RPC_EXPORT void registerWireTypes();

// Value to wire form and back. Objects go through `mapper`; without one, an object other than
// Nothing raises error 13. A malformed wire value raises a WireError.
PLAT_RPC_EXPORT WireValue toWire(const Variant& v, ObjectMapper* mapper = nullptr);
PLAT_RPC_EXPORT Variant fromWire(const WireValue& w, ObjectMapper* mapper = nullptr);
PLAT_RPC_EXPORT WireList toWire(const std::vector<Variant>& values, ObjectMapper* mapper = nullptr);
PLAT_RPC_EXPORT std::vector<Variant> fromWireList(const WireList& list, ObjectMapper* mapper = nullptr);

// A received wire value that breaks the form above.
class PLAT_RPC_EXPORT WireError : public std::exception {
public:
    explicit WireError(QString what) : what_(std::move(what)), utf8_(what_.toUtf8()) {}
    const QString& message() const noexcept { return what_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString what_;
    QByteArray utf8_;
};

// Whether two values are the same value of the same type, held the same way (texts equal and
// both null or not, objects the same object, arrays alike element by element). Decides which
// arguments a call changed.
PLAT_RPC_EXPORT bool sameValue(const Variant& a, const Variant& b);

PLAT_RPC_EXPORT QDBusArgument& operator<<(QDBusArgument& arg, const WireValue& v);
PLAT_RPC_EXPORT const QDBusArgument& operator>>(const QDBusArgument& arg, WireValue& v);
PLAT_RPC_EXPORT QDBusArgument& operator<<(QDBusArgument& arg, const WireWritten& v);
PLAT_RPC_EXPORT const QDBusArgument& operator>>(const QDBusArgument& arg, WireWritten& v);

} // namespace plat::rpc

Q_DECLARE_METATYPE(plat::rpc::WireValue)
Q_DECLARE_METATYPE(plat::rpc::WireWritten)

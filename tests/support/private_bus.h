#pragma once
// A session bus of the test's own, started with an environment the test chooses: the bus starts
// the programs of the service files in $XDG_DATA_HOME/dbus-1/services with that environment, as a
// desktop session starts them with its own. The test talks to the programs' factories and objects
// over it as a host in any language does. Link with ormlet_test_bus.
#include <plat/base/variant.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>

#include <vector>

namespace testbus {

// An object a program's factory handed out: the bus name of its server and its path.
struct ServedObject {
    QString server;
    QString path;
};

class PrivateBus {
public:
    explicit PrivateBus(const QProcessEnvironment& environment);
    // Ends the bus; the servers it started end when they see it gone.
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool running() const { return connection_.isConnected(); }
    // For other programs: DBUS_SESSION_BUS_ADDRESS.
    QString address() const { return address_; }

    // Asks the factory of `busName` (starting the program if need be) for a new object of
    // `className`; the answer, an error answer included (ServedObject holds it when it came).
    QDBusMessage createObject(const QString& busName, const QString& className, ServedObject* object);
    // Invokes a member of the object (org.zvek.Rpc.Dispatch.Invoke); the answer.
    QDBusMessage invoke(const ServedObject& object, const QString& member, plat::CallKind kind,
                        const std::vector<plat::Variant>& args = {});
    // The value a successful invoke answered.
    static plat::Variant result(const QDBusMessage& answer);
    // Gives the object back; its server ends when it holds nothing and shows nothing.
    QDBusMessage release(const ServedObject& object);
    // The process that owns a bus name; 0 when none does.
    int64_t processOf(const QString& busName);

private:
    QDBusMessage call(const QDBusMessage& message);

    QProcess daemon_;
    QString name_;
    QString address_;
    QDBusConnection connection_{QString()};
};

} // namespace testbus

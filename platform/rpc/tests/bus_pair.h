#pragma once
// A second connection to the session bus inside the test program, serving an object that answers
// every call with the arguments it received: values sent to it cross the bus both ways.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

namespace rpctest {

class EchoPeer {
public:
    EchoPeer();
    ~EchoPeer();
    EchoPeer(const EchoPeer&) = delete;
    EchoPeer& operator=(const EchoPeer&) = delete;

    // Sends `args` from the main session connection to the echo object and answers its reply
    // (an error reply when the echo side refused the message).
    QDBusMessage echo(const QVariantList& args);

private:
    QString name_;
    QDBusConnection conn_;
    class Echo* echo_;
};

// Sends `msg` and waits for its answer while serving this thread's events.
QDBusMessage callAndWait(const QDBusConnection& conn, const QDBusMessage& msg, int timeoutMs = 10000);

} // namespace rpctest

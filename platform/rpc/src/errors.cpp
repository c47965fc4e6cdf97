/*
 * Converts between automation errors and D-Bus error replies. rpcError gives the runtime's own
 * numbers their standard texts. answerCall turns any exception thrown while serving into an error
 * reply, and errorFromReply reads a received error reply back into an AutoError, mapping bus
 * failures onto the runtime's numbers.
 */
#include "errors.h"

#include <plat/rpc/wire.h>

namespace plat::rpc::detail {

// A known number gets its fixed text, with the detail appended after a space, so kAccessDenied
// with detail "x" gives "Access is denied. x". An unknown number gets the detail alone, or an
// empty description. The source is always empty.
AutoError rpcError(int32_t number, const QString& detail) {
    QString text;
    switch (number) {
    case kServerUnavailable: text = QStringLiteral("The RPC server is unavailable."); break;
    case kObjectDisconnected: text = QStringLiteral("The object invoked has disconnected from its clients."); break;
    case kCallTimedOut: text = QStringLiteral("This operation returned because the timeout period expired."); break;
    case kWrongThread:
        text = QStringLiteral("The application called an interface that was marshalled for a different thread.");
        break;
    case kAccessDenied: text = QStringLiteral("Access is denied."); break;
    case kServerExecFailure: text = QStringLiteral("Server execution failed"); break;
    case kUnspecified: text = QStringLiteral("Unspecified error"); break;
    default: break;
    }
    if (!detail.isEmpty()) text = text.isEmpty() ? detail : text + QLatin1Char(' ') + detail;
    return AutoError(number, QString(), text);
}

// D-Bus strings cannot hold NUL, so each NUL becomes U+FFFD before text goes into a reply; every
// other character passes unchanged.
QString busSafeText(const QString& text) {
    QString s = text;
    s.replace(QChar(0), QChar(0xFFFD));
    return s;
}

QDBusMessage errorReply(const QDBusMessage& call, const AutoError& e) {
    QDBusMessage reply = call.createErrorReply(QString::fromLatin1(names::kError), busSafeText(e.description()));
    // The description goes first, as the error's message; the number and the source follow.
    reply.setArguments({QVariant::fromValue(qint32(e.number())), busSafeText(e.source())});
    return reply;
}

QDBusMessage busErrorReply(const QDBusMessage& call, QDBusError::ErrorType kind, const QString& text) {
    return call.createErrorReply(kind, busSafeText(text));
}

QDBusMessage busErrorReply(const QDBusMessage& call, const char* name, const QString& text) {
    return call.createErrorReply(QString::fromLatin1(name), busSafeText(text));
}

// Only valid inside a catch block, since the bare throw rethrows the exception being handled. An
// AutoError passes unchanged, a std::exception becomes kUnspecified with its what() text, and
// anything else becomes a bare kUnspecified.
AutoError caughtError() {
    try {
        throw;
    } catch (const AutoError& e) {
        return e;
    } catch (const std::exception& e) {
        return rpcError(kUnspecified, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return rpcError(kUnspecified);
    }
}

// WireError is caught first so that malformed input is answered with the standard InvalidArgs bus
// error rather than an automation error.
QDBusMessage answerCall(const QDBusMessage& call, const std::function<QDBusMessage()>& work) {
    try {
        return work();
    } catch (const WireError& e) {
        return busErrorReply(call, QDBusError::InvalidArgs, e.message());
    } catch (...) {
        return errorReply(call, caughtError());
    }
}

AutoError errorFromReply(const QDBusMessage& reply, bool peerGone) {
    const QString name = reply.errorName();
    const QList<QVariant> args = reply.arguments();
    if (name == QLatin1String(names::kError)) {
        const QString description = args.value(0).toString();
        // A reply carrying only the description falls back to kUnspecified, and a missing source
        // reads as an empty text.
        const int32_t number = args.size() > 1 ? args.at(1).value<qint32>() : kUnspecified;
        return AutoError(number, args.value(2).toString(), description);
    }
    // Qt has no kind of its own for this one.
    if (name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) return rpcError(kServerUnavailable);
    switch (QDBusError(reply).type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected: return rpcError(kServerUnavailable);
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    // When the caller knows the peer has left, a missing answer counts as the server being gone
    // rather than as a slow call.
    case QDBusError::TimedOut: return rpcError(peerGone ? kServerUnavailable : kCallTimedOut);
    case QDBusError::UnknownObject: return rpcError(kObjectDisconnected);
    case QDBusError::AccessDenied: return rpcError(kAccessDenied);
    // Unlisted bus errors keep the bus's message as the detail.
    default: return rpcError(kUnspecified, reply.errorMessage());
    }
}

} // namespace plat::rpc::detail

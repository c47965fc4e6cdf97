#include "errors.h"

#include <plat/rpc/wire.h>

namespace plat::rpc::detail {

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

QDBusMessage busErrorReply(const QDBusMessage& call, const char* name, const QString& text) {
    return call.createErrorReply(QString::fromLatin1(name), busSafeText(text));
}

AutoError errorFromReply(const QDBusMessage& reply, bool peerGone) {
    const QString name = reply.errorName();
    const QList<QVariant> args = reply.arguments();
    if (name == QLatin1String(names::kError)) {
        const QString description = args.value(0).toString();
        const int32_t number = args.size() > 1 ? args.at(1).value<qint32>() : kUnspecified;
        return AutoError(number, args.value(2).toString(), description);
    }
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
        return rpcError(kServerUnavailable);
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
        name == QLatin1String("org.freedesktop.DBus.Error.TimedOut"))
        return rpcError(peerGone ? kServerUnavailable : kCallTimedOut);
    if (name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject")) return rpcError(kObjectDisconnected);
    if (name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied")) return rpcError(kAccessDenied);
    return rpcError(kUnspecified, reply.errorMessage());
}

} // namespace plat::rpc::detail

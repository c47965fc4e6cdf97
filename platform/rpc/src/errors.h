#pragma once
// Errors of out-of-process calls: automation errors carried as D-Bus errors, and the numbers the
// runtime itself raises when the other side cannot be reached.
#include <plat/base/error.h>

#include <QDBusError>
#include <QDBusMessage>
#include <functional>

namespace plat::rpc::detail {

inline constexpr int32_t kServerUnavailable = static_cast<int32_t>(0x800706BAu);  // the server is gone
inline constexpr int32_t kObjectDisconnected = static_cast<int32_t>(0x80010108u); // released or unknown
inline constexpr int32_t kCallTimedOut = static_cast<int32_t>(0x8001011Fu);       // no answer in time
inline constexpr int32_t kWrongThread = static_cast<int32_t>(0x8001010Eu);
inline constexpr int32_t kAccessDenied = static_cast<int32_t>(0x80070005u);
inline constexpr int32_t kServerExecFailure = static_cast<int32_t>(0x80080005u); // did not start serving
inline constexpr int32_t kUnspecified = static_cast<int32_t>(0x80004005u);

// The runtime's own text for its numbers; other numbers take the standard text.
AutoError rpcError(int32_t number, const QString& detail = {});

// The error answer to `call` that carries `e` (number, source, description).
QDBusMessage errorReply(const QDBusMessage& call, const AutoError& e);
// An answer in the bus's own terms (access denied, unknown object, bad arguments).
QDBusMessage busErrorReply(const QDBusMessage& call, QDBusError::ErrorType kind, const QString& text);
// The same for a bus error that Qt has no kind for.
QDBusMessage busErrorReply(const QDBusMessage& call, const char* name, const QString& text);

// Inside a catch: the automation error the exception in flight stands for.
AutoError caughtError();

// The answer to an incoming call: what `work` answers, or the failure it raised in its form (a
// malformed wire value as bad arguments, an automation error as itself, anything else as an
// unspecified failure). Every incoming call is answered through it.
QDBusMessage answerCall(const QDBusMessage& call, const std::function<QDBusMessage()>& work);

// The automation error an error answer stands for. `peerGone` tells a lost peer from a slow one
// when no answer came at all.
AutoError errorFromReply(const QDBusMessage& reply, bool peerGone);

// Texts go out as D-Bus strings, which cannot hold NUL characters.
QString busSafeText(const QString& text);

} // namespace plat::rpc::detail

#pragma once
// A small HTTP (or HTTPS) server on 127.0.0.1 for tests, in a thread of its own so that a test may
// block its own thread on a download. Each path answers as its Route says: whole bytes, a status,
// a redirect, a stall after the headers, a slow drip, a body cut short of its Content-Length,
// chunked (with or without its end), a large body made while it is sent, or no answer at all.
// Whole and chunked answers keep the connection open for the next request; the others close it.
// An answer may be preceded by interim answers, and may carry a Content-Length of any text.
// Requests are logged.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>

namespace testsupport {

struct Route {
    enum class Mode {
        Whole,        // headers and the whole body
        Stall,        // headers (with the body's length), then nothing until the client leaves
        Drip,         // headers, then dripBytes every dripMs
        Cut,          // headers with the whole length, cutAfter bytes of the body, then close
        Chunked,      // the body in chunks of chunkBytes and the closing chunk
        ChunkedNoEnd, // the same, stopping inside the last chunk, then close
        Silent,       // no answer at all, not even the headers, until the client leaves
        Generated,    // generatedBytes of "abc...zabc..." with their length, made as the client
                      // takes them (the server holds no more than a few blocks), then close
    };
    QByteArray body;
    int status = 200;
    QByteArray location; // sent as Location when not empty
    Mode mode = Mode::Whole;
    int dripMs = 50;
    int dripBytes = 1;
    qint64 cutAfter = 0;
    int chunkBytes = 7;
    qint64 generatedBytes = 0;
    QByteArray headers; // more header lines, each ending in CRLF, sent after the server's own
    QByteArray interim; // sent before the answer's head: whole interim answers ("HTTP/1.1 100 Continue\r\n\r\n")
    std::optional<QByteArray> length; // the Content-Length value as sent, instead of the body's length

    static Route bytes(const QByteArray& body, int status = 200) {
        Route r;
        r.body = body;
        r.status = status;
        return r;
    }
    static Route redirect(const QByteArray& location, int status = 302) {
        Route r;
        r.status = status;
        r.location = location;
        return r;
    }
    static Route with(Mode mode, const QByteArray& body) {
        Route r;
        r.body = body;
        r.mode = mode;
        return r;
    }
    static Route generated(qint64 size) {
        Route r;
        r.mode = Mode::Generated;
        r.generatedBytes = size;
        return r;
    }
};

// A server certificate and key in PEM, and the authority that signed it (itself when self-signed).
struct TlsIdentity {
    QSslCertificate certificate;
    QSslKey key;
    QSslCertificate authority;
};

// Made with `openssl req` in a fresh folder; fails the calling test when openssl fails.
// altName is a subjectAltName entry such as "IP:127.0.0.1" or "DNS:elsewhere.example".
TlsIdentity makeSelfSigned(const QString& altName = QStringLiteral("IP:127.0.0.1"));
// Signed by the one test authority of this process (testAuthority()).
TlsIdentity makeSignedByTestAuthority(const QString& altName = QStringLiteral("IP:127.0.0.1"));
QSslCertificate testAuthority();

// Adds a certificate authority to the process's default TLS configuration for its lifetime.
class ScopedTrust {
public:
    explicit ScopedTrust(const QSslCertificate& authority);
    ~ScopedTrust();
    ScopedTrust(const ScopedTrust&) = delete;
    ScopedTrust& operator=(const ScopedTrust&) = delete;

private:
    QList<QSslCertificate> previous_;
};

class LoopbackHttp {
public:
    // Plain HTTP, or HTTPS with the identity.
    explicit LoopbackHttp(std::optional<TlsIdentity> tls = std::nullopt);
    ~LoopbackHttp();
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    void route(const QByteArray& path, const Route& route);
    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port><path>" (https with TLS).
    QUrl url(const QByteArray& path) const;
    // Closes the connections that Silent routes hold, as a server that gives up; blocks until they are closed.
    void closeSilent();
    // "GET /path" per request received, in order.
    QStringList requests() const;
    int requestCount(const QByteArray& path) const;

    // Used by the server thread.
    std::optional<Route> routeFor(const QByteArray& path) const;
    void logRequest(const QString& line);

private:
    class Server;
    std::optional<TlsIdentity> tls_;
    QThread thread_;
    std::unique_ptr<QObject> anchor_; // lives in thread_: calls into the thread go through it
    Server* server_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    std::map<QByteArray, Route> routes_;
    QStringList log_;
};

} // namespace testsupport

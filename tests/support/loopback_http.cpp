#include "loopback_http.h"

#include <QFile>
#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

struct Pem {
    QByteArray certificate;
    QByteArray key;
};

// An unreadable file gives empty bytes, which later make a null certificate or key.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One `openssl req -x509` run: a fresh P-256 key and its certificate, signed by `signer` when given.
Pem runOpensslReq(const QString& subject, const QString& altName, const Pem* signer) {
    // The key, certificate and signer files all live in this folder and go with it when the
    // function returns, after readAll has taken their contents.
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QStringList args{QStringLiteral("req"),
                     QStringLiteral("-x509"),
                     QStringLiteral("-newkey"),
                     QStringLiteral("ec"),
                     QStringLiteral("-pkeyopt"),
                     QStringLiteral("ec_paramgen_curve:prime256v1"),
                     QStringLiteral("-nodes"),
                     QStringLiteral("-keyout"),
                     key,
                     QStringLiteral("-out"),
                     cert,
                     QStringLiteral("-days"),
                     QStringLiteral("2"),
                     QStringLiteral("-subj"),
                     subject};
    if (!altName.isEmpty()) args << QStringLiteral("-addext") << QStringLiteral("subjectAltName=") + altName;
    // openssl takes the signer as file paths, so its PEM is written out first; with -CA and -CAkey
    // the new certificate is signed by them instead of by its own key.
    if (signer) {
        const QString caCert = dir.filePath(QStringLiteral("ca.pem"));
        const QString caKey = dir.filePath(QStringLiteral("ca.key"));
        QFile c(caCert), k(caKey);
        if (c.open(QIODevice::WriteOnly)) c.write(signer->certificate);
        if (k.open(QIODevice::WriteOnly)) k.write(signer->key);
        c.close();
        k.close();
        args << QStringLiteral("-CA") << caCert << QStringLiteral("-CAkey") << caKey;
    }
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), args);
    const bool ran = openssl.waitForFinished(60'000);
    // ADD_FAILURE marks the running test failed but lets it go on; the empty Pem then yields null
    // certificate and key.
    if (!ran || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        ADD_FAILURE() << "openssl req failed: " << openssl.readAllStandardError().toStdString();
        return {};
    }
    return Pem{readAll(cert), readAll(key)};
}

const Pem& authorityPem() {
    // A function-local static, so the authority is made once, on first use, and every signed
    // identity shares it; a failed run stays empty for the rest of the process.
    static const Pem pem = runOpensslReq(QStringLiteral("/CN=Ormlet Test Authority"), QString(), nullptr);
    return pem;
}

TlsIdentity identity(const Pem& pem, const QByteArray& authority) {
    // The key is read as EC, matching the P-256 key that runOpensslReq asks for.
    return TlsIdentity{QSslCertificate(pem.certificate), QSslKey(pem.key, QSsl::Ec), QSslCertificate(authority)};
}

QByteArray reason(int status) {
    // Only these codes get their standard phrase; any other status is sent with the phrase
    // "Status".
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// A whole number of alphabets, so that the generated body runs on across blocks.
constexpr qsizetype GeneratedBlock = 26 * 2520;

// One client connection: reads the request head, answers as the route says, closes.
class Connection : public QObject {
public:
    // The socket becomes the Connection's child and goes with it; disconnection deletes the
    // Connection. onReadyRead runs at once because bytes may have arrived before readyRead was
    // connected.
    Connection(QTcpSocket* socket, LoopbackHttp& owner) : socket_(socket), owner_(owner) {
        socket_->setParent(this);
        connect(socket_, &QTcpSocket::readyRead, this, &Connection::onReadyRead);
        connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(&drip_, &QTimer::timeout, this, &Connection::dripOnce);
        // Each drain of the socket's buffer lets a Generated answer write more.
        connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
            if (route_.mode == Route::Mode::Generated) generateMore();
        });
        onReadyRead();
    }

    void closeIfSilent() {
        // Abort drops the connection at once, discarding anything unsent.
        if (silent_) socket_->abort();
    }

private:
    // Answers every whole request head in the buffer; whole and chunked answers keep the
    // connection for the next request, the others end it.
    void onReadyRead() {
        // head_ gathers bytes across signals, so a head split over packets waits for its blank
        // line. For "GET /a HTTP/1.1\r\nHost: x\r\n\r\n" the first line is "GET /a HTTP/1.1",
        // method "GET", path "/a"; no request body is read.
        head_ += socket_->readAll();
        qsizetype end;
        while (!closing_ && (end = head_.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray line = head_.left(head_.indexOf("\r\n"));
            head_.remove(0, end + 4);
            const QList<QByteArray> words = line.split(' ');
            const QByteArray method = words.value(0);
            const QByteArray path = words.value(1);
            owner_.logRequest(QString::fromLatin1(method + ' ' + path));
            // A path with no route gets 404 with the body "not here".
            answer(owner_.routeFor(path).value_or(Route::bytes("not here", 404)));
        }
    }

    void answer(const Route& route) {
        route_ = route;
        if (route.mode == Route::Mode::Silent) {
            closing_ = true; // later requests on this connection go unanswered as well
            silent_ = true;
            return;
        }
        const bool chunked = route.mode == Route::Mode::Chunked || route.mode == Route::Mode::ChunkedNoEnd;
        const bool keep = route.mode == Route::Mode::Whole || route.mode == Route::Mode::Chunked ||
                          route.mode == Route::Mode::ChunkedNoEnd;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason(route.status) + "\r\n";
        head += "Content-Type: application/octet-stream\r\n";
        if (!keep) head += "Connection: close\r\n";
        if (!route.location.isEmpty()) head += "Location: " + route.location + "\r\n";
        // A Generated route has no body, so its length comes from generatedBytes.
        const qint64 length = route.mode == Route::Mode::Generated ? route.generatedBytes : route.body.size();
        head += chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                        : "Content-Length: " + route.length.value_or(QByteArray::number(length)) + "\r\n";
        // Interim answers such as "HTTP/1.1 100 Continue\r\n\r\n" go out before the real head.
        if (!route.interim.isEmpty()) socket_->write(route.interim);
        socket_->write(head + route.headers + "\r\n");
        switch (route.mode) {
        case Route::Mode::Whole: socket_->write(route.body); return;
        case Route::Mode::Stall: closing_ = true; return;
        case Route::Mode::Silent: return; // handled above
        case Route::Mode::Drip: closing_ = true; return drip_.start(route.dripMs);
        case Route::Mode::Generated: closing_ = true; return generateMore();
        // The head still gives the whole length: with a 10-byte body and cutAfter 4,
        // Content-Length is 10 and 4 bytes arrive before the close.
        case Route::Mode::Cut: socket_->write(route.body.left(route.cutAfter)); return close();
        case Route::Mode::Chunked:
        case Route::Mode::ChunkedNoEnd:
            // With a 10-byte body and chunkBytes 7: "7\r\n" and 7 bytes and "\r\n", then "3\r\n"
            // and 3 bytes and "\r\n"; the size is in hexadecimal.
            for (qsizetype at = 0; at < route.body.size(); at += route.chunkBytes) {
                const QByteArray part = route.body.mid(at, route.chunkBytes);
                // For the 3-byte last chunk of ChunkedNoEnd, 3 / 2 + 2 = 3 bytes are chopped: the
                // CRLF and one data byte, leaving "3\r\n" and 2 bytes.
                const bool last = at + route.chunkBytes >= route.body.size();
                QByteArray chunk = QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
                // Without its end, the body stops inside its last chunk.
                if (last && route.mode == Route::Mode::ChunkedNoEnd) chunk.chop(part.size() / 2 + 2);
                socket_->write(chunk);
            }
            // The comma expression writes the closing chunk and still returns void; the connection
            // stays open.
            if (route.mode == Route::Mode::Chunked) return socket_->write("0\r\n\r\n"), void();
            return close();
        }
    }

    // Keeps a few blocks on their way until the whole generated body is sent.
    void generateMore() {
        // bytesWritten keeps firing while the last bytes drain; this stops further writes.
        if (generated_ >= route_.generatedBytes) return;
        // Made once; each block is 26 × 2520 = 65520 letters cycling a to z, and since that is a
        // whole number of alphabets each block starts at 'a' where the last ended at 'z'.
        static const QByteArray block = [] {
            QByteArray b(GeneratedBlock, Qt::Uninitialized);
            for (qsizetype i = 0; i < b.size(); ++i) b[i] = char('a' + i % 26);
            return b;
        }();
        // At most 4 × 65520 = 262080 bytes wait in the socket; bytesWritten calls back here to
        // refill.
        while (generated_ < route_.generatedBytes && socket_->bytesToWrite() < 4 * GeneratedBlock) {
            const qint64 n = std::min<qint64>(GeneratedBlock, route_.generatedBytes - generated_);
            socket_->write(block.constData(), n);
            generated_ += n;
        }
        // disconnectFromHost closes only after the pending bytes are written.
        if (generated_ >= route_.generatedBytes) socket_->disconnectFromHost();
    }

    void dripOnce() {
        // For body "hello" and dripBytes 2 the pieces are "he", "ll", "o"; dripped_ reaches 6,
        // past the size of 5, and the drip ends.
        socket_->write(route_.body.mid(dripped_, route_.dripBytes));
        dripped_ += route_.dripBytes;
        if (dripped_ >= route_.body.size()) {
            drip_.stop();
            close();
        }
    }

    void close() {
        // Setting closing_ stops onReadyRead from answering heads still in the buffer.
        closing_ = true;
        socket_->disconnectFromHost();
    }

    QTcpSocket* socket_;
    LoopbackHttp& owner_;
    QByteArray head_;
    bool closing_ = false;
    bool silent_ = false; // holds a request it never answers
    Route route_;
    QTimer drip_;
    qsizetype dripped_ = 0;
    qint64 generated_ = 0;
};

} // namespace

class LoopbackHttp::Server : public QObject {
public:
    Server(LoopbackHttp& owner, const std::optional<TlsIdentity>& tls) : owner_(owner) {
        if (tls) {
            // QSslServer does the handshake itself; VerifyNone means no client certificate is
            // asked for.
            auto* ssl = new QSslServer(this);
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            conf.setLocalCertificate(tls->certificate);
            conf.setPrivateKey(tls->key);
            conf.setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->setSslConfiguration(conf);
            listener_ = ssl;
        } else {
            listener_ = new QTcpServer(this);
        }
        // With QSslServer this fires once a socket's handshake is done, so Connections only see
        // encrypted sockets.
        connect(listener_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // Connections deleted by deleteLater leave null pointers; dropping them keeps the list
            // from growing.
            connections_.removeIf([](const QPointer<Connection>& c) { return c.isNull(); });
            while (QTcpSocket* socket = listener_->nextPendingConnection())
                connections_.append(new Connection(socket, owner_));
        });
        // Port 0 lets the system pick a free port; when listening fails serverPort() stays 0,
        // which the constructor reports.
        listener_->listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return listener_->serverPort(); }
    void closeSilent() {
        for (const QPointer<Connection>& c : std::as_const(connections_))
            if (c) c->closeIfSilent();
    }

private:
    LoopbackHttp& owner_;
    QTcpServer* listener_ = nullptr;
    QList<QPointer<Connection>> connections_;
};

TlsIdentity makeSelfSigned(const QString& altName) {
    // Self-signed: the certificate is its own authority.
    const Pem pem = runOpensslReq(QStringLiteral("/CN=Ormlet self-signed"), altName, nullptr);
    return identity(pem, pem.certificate);
}

TlsIdentity makeSignedByTestAuthority(const QString& altName) {
    const Pem pem = runOpensslReq(QStringLiteral("/CN=Ormlet test server"), altName, &authorityPem());
    return identity(pem, authorityPem().certificate);
}

QSslCertificate testAuthority() { return QSslCertificate(authorityPem().certificate); }

ScopedTrust::ScopedTrust(const QSslCertificate& authority) {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    // The previous list is put back as it was in the destructor, so nested ScopedTrust objects
    // must end in reverse order.
    previous_ = conf.caCertificates();
    conf.addCaCertificate(authority);
    QSslConfiguration::setDefaultConfiguration(conf);
}

ScopedTrust::~ScopedTrust() {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setCaCertificates(previous_);
    QSslConfiguration::setDefaultConfiguration(conf);
}

LoopbackHttp::LoopbackHttp(std::optional<TlsIdentity> tls) : tls_(std::move(tls)) {
    anchor_ = std::make_unique<QObject>();
    // The anchor must be in thread_ before the blocking call, or the lambda would run on this
    // thread; the call waits, so port_ is set when the constructor returns.
    anchor_->moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        anchor_.get(),
        [this] {
            server_ = new Server(*this, tls_);
            port_ = server_->port();
        },
        Qt::BlockingQueuedConnection);
    if (port_ == 0) ADD_FAILURE() << "the loopback server could not listen on 127.0.0.1";
}

LoopbackHttp::~LoopbackHttp() {
    QMetaObject::invokeMethod(
        anchor_.get(), [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void LoopbackHttp::route(const QByteArray& path, const Route& route) {
    QMutexLocker lock(&mutex_);
    // A route may be replaced while the server runs; the next request on that path sees the new
    // one.
    routes_[path] = route;
}

QUrl LoopbackHttp::url(const QByteArray& path) const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port_)
                    .arg(QString::fromLatin1(path)));
}

void LoopbackHttp::closeSilent() {
    QMetaObject::invokeMethod(
        anchor_.get(), [this] { server_->closeSilent(); }, Qt::BlockingQueuedConnection);
}

QStringList LoopbackHttp::requests() const {
    QMutexLocker lock(&mutex_);
    return log_;
}

int LoopbackHttp::requestCount(const QByteArray& path) const {
    // Matches by the suffix " /path", so "/a" counts "GET /a" but not "GET /ba".
    const QString suffix = QStringLiteral(" ") + QString::fromLatin1(path);
    int n = 0;
    for (const QString& line : requests()) n += line.endsWith(suffix) ? 1 : 0;
    return n;
}

std::optional<Route> LoopbackHttp::routeFor(const QByteArray& path) const {
    QMutexLocker lock(&mutex_);
    const auto it = routes_.find(path);
    if (it == routes_.end()) return std::nullopt;
    // A copy is returned so the server thread can use it after the lock is released.
    return it->second;
}

void LoopbackHttp::logRequest(const QString& line) {
    QMutexLocker lock(&mutex_);
    log_ << line;
}

} // namespace testsupport

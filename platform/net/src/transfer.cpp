/*
 * A small HTTP/1.1 GET client over a plain or TLS socket, with no proxy. connectTo opens the
 * socket, sendRequest writes one request with Connection: close, and onReadyRead feeds the buffer
 * to readHead and then to readBody. readBody handles a fixed-length body, a chunked body, or a
 * body that runs until the socket closes. A redirect reconnects to the new address, and body bytes
 * go to the sink device or, without one, into body_. Every end passes through finish, which the
 * running_ flag limits to one call per start; it stops both timers, drops the socket and emits
 * finished. The stall timer restarts on each read, while the deadline covers the whole transfer,
 * redirects included.
 */
#include <plat/net/transfer.h>

#include <QIODevice>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <algorithm>
#include <optional>

namespace plat::net {
namespace {

// Longest status line and headers we read before calling the answer malformed.
constexpr qsizetype MaxHeadBytes = 64 * 1024;
// Longest chunk-size or trailer line.
constexpr qsizetype MaxLineBytes = 4096;
// The most the socket takes in from the system before we read it: the sender waits beyond that,
// so a fast server never fills our memory.
constexpr qint64 ReadBufferBytes = 256 * 1024;
// The answer to a range request: a part of the file only.
constexpr int PartialContent = 206;
// The one 1xx answer that is final: the connection would speak another protocol. We never ask for it.
constexpr int SwitchingProtocols = 101;

// 100 and 103 are interim; 101 and 200 are not.
bool isInterim(int status) { return status >= 100 && status < 200 && status != SwitchingProtocols; }

// A Content-Length is decimal digits only; a sign, an inner space or any other character leaves
// the body's end unknown.
bool isPlainNumber(const QByteArray& text) {
    // "1000" passes; "+1000", "-1", "0x3e8" and "" fail. The caller also checks toLongLong, which
    // rejects digit runs too long for a qint64.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isHttps(const QUrl& url) { return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0; }

// 300 and 304 are not followed; they fall through to the status check.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One line ending in CRLF taken off the front of buffer; nothing while it is incomplete.
std::optional<QByteArray> takeLine(QByteArray& buffer) {
    // From "5\r\nhello", gives "5" and leaves "hello"; from "5" alone, gives nothing and leaves
    // the buffer untouched.
    const qsizetype end = buffer.indexOf("\r\n");
    if (end < 0) return std::nullopt;
    QByteArray line = buffer.left(end);
    buffer.remove(0, end + 2);
    return line;
}

} // namespace

// An Outcome with no case here gives an empty string.
QString outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Done: return QStringLiteral("Done");
    case Outcome::HttpStatus: return QStringLiteral("HttpStatus");
    case Outcome::Tls: return QStringLiteral("Tls");
    case Outcome::TimedOut: return QStringLiteral("TimedOut");
    case Outcome::TooLarge: return QStringLiteral("TooLarge");
    case Outcome::Truncated: return QStringLiteral("Truncated");
    case Outcome::Network: return QStringLiteral("Network");
    case Outcome::Cancelled: return QStringLiteral("Cancelled");
    case Outcome::Refused: return QStringLiteral("Refused");
    case Outcome::FileError: return QStringLiteral("FileError");
    }
    return QString();
}

bool isWebAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

Transfer::Transfer(QObject* parent) : QObject(parent) {
    // Both timers fire once and end the transfer as TimedOut, each with its own message.
    stall_.setSingleShot(true);
    deadline_.setSingleShot(true);
    connect(&stall_, &QTimer::timeout, this,
            [this] { finish(Outcome::TimedOut, QStringLiteral("No data for %1 ms").arg(limits_.stallMs)); });
    connect(&deadline_, &QTimer::timeout, this,
            [this] { finish(Outcome::TimedOut, QStringLiteral("Not done in %1 ms").arg(limits_.deadlineMs)); });
}

Transfer::~Transfer() { dropSocket(); }

// Resets all per-transfer state, so one Transfer can be reused. A running transfer is first
// cancelled and emits Cancelled. A null sink keeps the body in body_.
void Transfer::start(const QUrl& url, const Limits& limits, QIODevice* sink) {
    if (running_) cancel();
    limits_ = limits;
    sink_ = sink;
    running_ = true;
    outcome_ = Outcome::Done;
    errorText_.clear();
    redirects_ = 0;
    received_ = 0;
    total_ = -1;
    body_.clear();
    if (!isWebAddress(url)) {
        // Reported from the event loop, as every other end is.
        QMetaObject::invokeMethod(
            this, [this] { finish(Outcome::Refused, QStringLiteral("Not an http or https address")); },
            Qt::QueuedConnection);
        return;
    }
    // The deadline starts once per start and connectTo never restarts it, so redirects share it; 0
    // or less means no deadline.
    if (limits_.deadlineMs > 0) deadline_.start(limits_.deadlineMs);
    connectTo(url);
}

void Transfer::cancel() {
    if (running_) finish(Outcome::Cancelled, QStringLiteral("Cancelled"));
}

void Transfer::connectTo(const QUrl& url) {
    // Runs for the first address and for every redirect; it clears the per-answer state but keeps
    // redirects_ and received_.
    dropSocket();
    current_ = url;
    stage_ = Stage::Head;
    buffer_.clear();
    status_ = 0;
    chunked_ = false;
    total_ = -1;
    const QString host = url.host(QUrl::FullyEncoded);
    if (isHttps(url)) {
        auto* ssl = new QSslSocket(this);
        // The peer's certificate chain and its name are checked; no error is ever ignored.
        ssl->setPeerVerifyMode(QSslSocket::VerifyPeer);
        ssl->setPeerVerifyName(url.host());
        socket_ = ssl;
        connect(ssl, &QSslSocket::encrypted, this, &Transfer::sendRequest);
    } else {
        socket_ = new QTcpSocket(this);
        connect(socket_, &QTcpSocket::connected, this, &Transfer::sendRequest);
    }
    // Connects directly even when the application has a default proxy set.
    socket_->setProxy(QNetworkProxy::NoProxy);
    socket_->setReadBufferSize(ReadBufferBytes);
    connect(socket_, &QTcpSocket::readyRead, this, &Transfer::onReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &Transfer::onClosed);
    connect(socket_, &QTcpSocket::errorOccurred, this, &Transfer::onSocketError);
    // Started here, the stall timer also bounds the TCP connect and the TLS handshake.
    stall_.start(limits_.stallMs);
    // An explicit port in the URL wins over 443 or 80.
    const quint16 port = url.port(isHttps(url) ? 443 : 80);
    if (auto* ssl = qobject_cast<QSslSocket*>(socket_))
        ssl->connectToHostEncrypted(host, port);
    else
        socket_->connectToHost(host, port);
}

void Transfer::sendRequest() {
    QByteArray target = current_.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (current_.hasQuery()) target += '?' + current_.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = current_.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    if (current_.port() != -1) host += ':' + QByteArray::number(current_.port());
    // Accept-Encoding: identity asks for the bytes unencoded, so they can be written to the file
    // as they come. Connection: close lets a body with no length end when the socket closes.
    socket_->write("GET " + target + " HTTP/1.1\r\nHost: " + host +
                   "\r\nUser-Agent: Ormlet\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
}

// Each non-empty read restarts the stall timer. Bytes left over after the head are handled as body
// in the same call.
void Transfer::onReadyRead() {
    if (!running_ || !socket_) return;
    const QByteArray bytes = socket_->readAll();
    if (bytes.isEmpty()) return;
    stall_.start(limits_.stallMs);
    buffer_ += bytes;
    if (stage_ == Stage::Head && !readHead()) return;
    if (running_ && stage_ != Stage::Head) readBody();
}

// Reads the status line and headers; false while they are incomplete or when the transfer ended.
bool Transfer::readHead() {
    // Loops over complete heads and drops interim ones. "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200
    // OK\r\n..." takes two passes, and only the 200's lines stay in lines.
    QList<QByteArray> lines;
    for (;;) {
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0) {
            // The size limit is checked only while the head has no end yet.
            if (buffer_.size() > MaxHeadBytes) finish(Outcome::Network, QStringLiteral("Answer head too long"));
            return false;
        }
        // Lines split on '\n' only; the trim below removes each trailing '\r'.
        lines = buffer_.left(end).split('\n');
        buffer_.remove(0, end + 4);
        const QList<QByteArray> statusWords = lines.value(0).trimmed().split(' ');
        bool ok = false;
        // "HTTP/1.1 200 OK" splits into "HTTP/1.1", "200", "OK"; a line starting "HTTP/2" or a
        // non-numeric status is refused.
        status_ = statusWords.value(1).toInt(&ok);
        if (!statusWords.value(0).startsWith("HTTP/1.") || !ok) {
            status_ = 0;
            finish(Outcome::Network, QStringLiteral("Not an HTTP answer"));
            return false;
        }
        if (!isInterim(status_)) break;
        // An interim answer (100 Continue, ...) has no body, and its headers say nothing of the
        // final answer that follows.
        status_ = 0;
    }
    QByteArray location;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon or with a colon at the start are skipped.
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            // " 1000 " is already trimmed and passes. "99999999999999999999999" is all digits, but
            // toLongLong fails on it.
            if (!isPlainNumber(value) || !ok) {
                finish(Outcome::Network, QStringLiteral("Bad Content-Length"));
                return false;
            }
            // Repeats of one length are harmless; two lengths leave the body's end unknown.
            if (total_ >= 0 && length != total_) {
                finish(Outcome::Network, QStringLiteral("Two different Content-Length headers"));
                return false;
            }
            total_ = length;
        } else if (name == "transfer-encoding") {
            // "gzip, chunked" counts as chunked; a list whose last coding is not chunked does not.
            chunked_ = value.toLower().endsWith("chunked");
        } else if (name == "location") {
            location = value;
        }
    }
    if (chunked_) total_ = -1; // the chunks decide the length
    // A redirect status without a Location is judged as an ordinary status below.
    if (isRedirect(status_) && !location.isEmpty()) {
        followRedirect(location);
        return false;
    }
    // A partial answer is only a piece of the file, never the whole.
    if (!statusOk() || status_ == PartialContent) {
        finish(Outcome::HttpStatus, QStringLiteral("HTTP status %1").arg(status_));
        return false;
    }
    // An announced length over the limit ends the transfer before any body byte is taken: 2000
    // announced against a limit of 1000 ends as TooLarge.
    if (total_ > limits_.maxBytes) {
        finish(Outcome::TooLarge, QStringLiteral("Announced %1 bytes, more than %2").arg(total_).arg(limits_.maxBytes));
        return false;
    }
    stage_ = chunked_ ? Stage::ChunkSize : Stage::Body;
    // A 204 or an announced length of 0 is done at once, with nothing written.
    if (status_ == 204 || total_ == 0) {
        finish(Outcome::Done, QString());
        return false;
    }
    return true;
}

// A state machine over buffer_. It returns true when it needs more bytes, and false once finish
// has run. Each chunk case consumes its part and moves on with break, so one call can go through
// many chunks.
bool Transfer::readBody() {
    while (running_) {
        switch (stage_) {
        case Stage::Head: return true;
        case Stage::Body: {
            // With a known length, at most the rest is taken: total 1000, received 990 and 30
            // bytes buffered takes 10, and the extra 20 are never written.
            const qint64 wanted = total_ >= 0 ? total_ - received_ : buffer_.size();
            QByteArray part = buffer_.left(wanted);
            buffer_.remove(0, part.size());
            if (!takeBody(std::move(part))) return false;
            if (total_ >= 0 && received_ >= total_) return finish(Outcome::Done, QString()), false;
            return true;
        }
        case Stage::ChunkSize: {
            std::optional<QByteArray> line = takeLine(buffer_);
            if (!line) {
                // A size line longer than MaxLineBytes with no CRLF yet ends the transfer.
                if (buffer_.size() > MaxLineBytes) return finish(Outcome::Network, QStringLiteral("Bad chunk")), false;
                return true;
            }
            const qsizetype semicolon = line->indexOf(';'); // chunk extensions are ignored
            bool ok = false;
            // Hex size before any ';': "1a;x=1" gives 26. An empty or non-hex line fails ok.
            chunkLeft_ = line->left(semicolon < 0 ? line->size() : semicolon).trimmed().toLongLong(&ok, 16);
            if (!ok || chunkLeft_ < 0) return finish(Outcome::Network, QStringLiteral("Bad chunk size")), false;
            // A size of 0 is the last chunk; the trailer follows.
            stage_ = chunkLeft_ == 0 ? Stage::Trailer : Stage::ChunkData;
            break;
        }
        case Stage::ChunkData: {
            if (buffer_.isEmpty()) return true;
            // Takes the smaller of what the chunk still owes and what is buffered.
            QByteArray part = buffer_.left(chunkLeft_);
            buffer_.remove(0, part.size());
            chunkLeft_ -= part.size();
            if (!takeBody(std::move(part))) return false;
            if (chunkLeft_ == 0) stage_ = Stage::ChunkEnd;
            break;
        }
        case Stage::ChunkEnd: {
            // Waits until both bytes of the CRLF after the chunk data are here.
            if (buffer_.size() < 2) return true;
            if (!buffer_.startsWith("\r\n")) return finish(Outcome::Network, QStringLiteral("Bad chunk end")), false;
            buffer_.remove(0, 2);
            stage_ = Stage::ChunkSize;
            break;
        }
        case Stage::Trailer: {
            std::optional<QByteArray> line = takeLine(buffer_);
            if (!line) return true;
            // Trailer lines are skipped; the empty line that closes them ends the body.
            if (line->isEmpty()) return finish(Outcome::Done, QString()), false;
            break;
        }
        }
    }
    return false;
}

// Counts before writing, so a part that crosses maxBytes is never written. A short write ends the
// transfer as FileError.
bool Transfer::takeBody(QByteArray bytes) {
    if (bytes.isEmpty()) return true;
    received_ += bytes.size();
    if (received_ > limits_.maxBytes) {
        finish(Outcome::TooLarge, QStringLiteral("More than %1 bytes").arg(limits_.maxBytes));
        return false;
    }
    if (sink_) {
        if (sink_->write(bytes) != bytes.size()) {
            finish(Outcome::FileError, QStringLiteral("Cannot write: %1").arg(sink_->errorString()));
            return false;
        }
    } else {
        body_ += bytes;
    }
    emit progress(received_, total_);
    // Returns running_ because a progress listener may have cancelled.
    return running_;
}

void Transfer::followRedirect(const QByteArray& location) {
    const QUrl target = current_.resolved(QUrl::fromEncoded(location));
    // The count rises before the other checks, so refused redirects count too.
    if (++redirects_ > MaxRedirects) return finish(Outcome::Refused, QStringLiteral("Too many redirects"));
    if (!isWebAddress(target)) return finish(Outcome::Refused, QStringLiteral("Redirect to a refused address"));
    // http to https is allowed; only a step down from https is refused.
    if (isHttps(current_) && !isHttps(target))
        return finish(Outcome::Refused, QStringLiteral("Redirect from https to http"));
    emit redirected(target);
    connectTo(target);
}

// Reads what came with the close before judging how the transfer ended.
void Transfer::onClosed() {
    if (!running_ || !socket_) return;
    onReadyRead();
    if (!running_) return;
    // A close before a complete head is Truncated if a status was recorded, Network otherwise.
    if (stage_ == Stage::Head)
        return finish(status_ ? Outcome::Truncated : Outcome::Network,
                      QStringLiteral("Connection closed before an answer"));
    // A body without length or chunks ends with its connection.
    if (stage_ == Stage::Body && total_ < 0) return finish(Outcome::Done, QString());
    // A known length or chunked body closed early: a cut after 30 of 100 bytes ends here.
    finish(Outcome::Truncated, QStringLiteral("Connection closed after %1 bytes of the body").arg(received_));
}

void Transfer::onSocketError() {
    if (!running_ || !socket_) return;
    const QAbstractSocket::SocketError error = socket_->error();
    // A close reported as an error goes to onClosed, so a body with no length still ends as Done.
    if (error == QAbstractSocket::RemoteHostClosedError) return onClosed();
    if (error == QAbstractSocket::SslHandshakeFailedError || error == QAbstractSocket::SslInternalError ||
        error == QAbstractSocket::SslInvalidUserDataError)
        return finish(Outcome::Tls, socket_->errorString());
    // Past the head, a socket error means a partial body.
    if (stage_ != Stage::Head) return finish(Outcome::Truncated, socket_->errorString());
    finish(Outcome::Network, socket_->errorString());
}

// Returns at once when not running, so the first outcome stands: a timer firing after Done changes
// nothing.
void Transfer::finish(Outcome outcome, const QString& text) {
    if (!running_) return;
    running_ = false;
    stall_.stop();
    deadline_.stop();
    outcome_ = outcome;
    errorText_ = text;
    // The socket goes before finished is emitted, so a listener that calls start again gets a
    // fresh socket.
    dropSocket();
    emit finished(outcome);
}

// Clears the member first and disconnects before abort, so abort's signals do not reenter.
// deleteLater matters because this often runs inside one of the socket's own signals (readyRead
// leading to finish).
void Transfer::dropSocket() {
    if (!socket_) return;
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace plat::net

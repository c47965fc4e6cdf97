#pragma once
// One read of an http or https address: an HTTP/1.1 GET of our own over Qt's sockets, so that
// every byte of the framing is checked (a body short of its Content-Length, or a chunked body
// without its last chunk, never passes as whole). Certificates and host names are always checked
// against the system's store (and whatever the process's default TLS configuration adds),
// redirects are followed at most MaxRedirects times and never from https to http, and a transfer
// fails when no byte arrives for the stall time, when it outlives its deadline or passes its
// size cap.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <plat/net/export.h>

class QIODevice;
class QTcpSocket;

namespace plat::net {

enum class Outcome {
    Done,       // a 2xx answer, its whole body read
    HttpStatus, // the server answered with a status other than 2xx, or with a part of the file (206)
    Tls,        // the TLS handshake failed: certificate not trusted, wrong host, ...
    TimedOut,   // no byte for the stall time, or the deadline passed
    TooLarge,   // the body is larger than the size cap
    Truncated,  // the connection ended short of the announced length or of the chunked end
    Network,    // no connection (host unknown, refused, lost before an answer) or a malformed answer
    Cancelled,  // the caller cancelled
    Refused,    // an address or redirect we do not follow: not http/https, https to http, too many
    FileError,  // the body could not be written where it was to go
};

// The outcome's name, for messages and test output.
PLAT_NET_EXPORT QString outcomeName(Outcome outcome);

inline constexpr int MaxRedirects = 5;
inline constexpr int DefaultStallMs = 30'000;

struct PLAT_NET_EXPORT Limits {
    qint64 maxBytes = 64 * 1024 * 1024; // size cap of the body
    int stallMs = DefaultStallMs;       // longest wait for the next byte
    int deadlineMs = 0;                 // longest whole transfer; 0: none
};

// True for an http or https address with a host.
PLAT_NET_EXPORT bool isWebAddress(const QUrl& url);

class PLAT_NET_EXPORT Transfer : public QObject {
    Q_OBJECT

public:
    explicit Transfer(QObject* parent = nullptr);
    ~Transfer() override;

    // Starts reading url. The body goes to sink when one is given (it must be open for writing),
    // else it is kept (body()). finished() follows exactly once, also for an address refused at
    // once (then from the event loop, so that a caller may connect after start()).
    void start(const QUrl& url, const Limits& limits = {}, QIODevice* sink = nullptr);
    // Stops a running transfer: it finishes with Cancelled.
    void cancel();

    bool isRunning() const { return running_; }
    Outcome outcome() const { return outcome_; }
    int httpStatus() const { return status_; } // the last status seen, 0 before any
    QString errorText() const { return errorText_; }
    qint64 received() const { return received_; }
    const QByteArray& body() const { return body_; }

signals:
    // Bytes of the body read so far, and its announced length or -1.
    void progress(qint64 received, qint64 total);
    // A redirect is followed to target.
    void redirected(const QUrl& target);
    void finished(plat::net::Outcome outcome);

private:
    void connectTo(const QUrl& url);
    void sendRequest();
    void onReadyRead();
    void onClosed();
    void onSocketError();
    bool readHead();
    bool readBody();
    bool takeBody(QByteArray bytes);
    void followRedirect(const QByteArray& location);
    void finish(Outcome outcome, const QString& text);
    void dropSocket();
    bool statusOk() const { return status_ >= 200 && status_ < 300; }

    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

    QTcpSocket* socket_ = nullptr;
    QIODevice* sink_ = nullptr;
    QTimer stall_;
    QTimer deadline_;
    Limits limits_;
    QUrl current_;
    bool running_ = false;
    Outcome outcome_ = Outcome::Done;
    QString errorText_;
    Stage stage_ = Stage::Head;
    QByteArray buffer_;
    int status_ = 0;
    int redirects_ = 0;
    bool chunked_ = false;
    qint64 chunkLeft_ = 0;
    qint64 received_ = 0;
    qint64 total_ = -1;
    QByteArray body_;
};

} // namespace plat::net

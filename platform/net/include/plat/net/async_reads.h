#pragma once
// Asynchronous reads of addresses, each into a file, reported on the thread that started them:
// progress while the bytes arrive, and one completion at the end. The body is written to a
// temporary file beside the target as it arrives and replaces the target only when whole; a read
// that fails or is cancelled leaves the target as it was. A read is named by its target's path.
// A cancelled read sends nothing more.
#include <plat/net/file_transfer.h>
#include <plat/net/transfer.h>

#include <QObject>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <plat/net/export.h>
#include <vector>

namespace plat::net {

// The status codes that progress and completion carry.
namespace ReadStatus {
inline constexpr int32_t Error = 0;       // the read failed (completion only)
inline constexpr int32_t Redirecting = 3; // a redirect is being followed
inline constexpr int32_t FirstData = 4;   // the first bytes arrived
inline constexpr int32_t MoreData = 5;    // more bytes arrived
inline constexpr int32_t LastData = 6;    // the whole body is read (end of data)
} // namespace ReadStatus

// Read option flags. Every read fetches a fresh copy (there is no cache); other flags are ignored.
namespace ReadOption {
inline constexpr int32_t FreshCopy = 16;
} // namespace ReadOption

// The limits of an asynchronous read: no overall deadline (downloads may be large), counts in
// 32 bits. The body goes to disk, never to memory, whatever its size.
inline constexpr Limits AsyncReadLimits{INT32_MAX, DefaultStallMs, 0};

// What a reader of named reads offers; tests drive the signals of a fake by hand.
class PLAT_NET_EXPORT AsyncReader : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts reading url into the file at path; false (and no signal) when it cannot start, e.g.
    // for a scheme other than http or https. Several reads may share one path.
    virtual bool startRead(const QUrl& url, const QString& path, int32_t options) = 0;
    // Stops every read into path; false when none runs.
    virtual bool cancelRead(const QString& path) = 0;

signals:
    // maxSize is 0 while the size is not known.
    void progress(const QString& path, int32_t bytesRead, int32_t maxSize, int32_t status);
    // status is ReadStatus::LastData once the whole body of size bytes stands in the file, else
    // ReadStatus::Error (the answer, the connection or the file failed) with size 0.
    void completed(const QString& path, int32_t status, int32_t size);
};

// Reads over plat::net::Transfer.
class PLAT_NET_EXPORT AsyncReads : public AsyncReader {
    Q_OBJECT

public:
    explicit AsyncReads(const Limits& limits = AsyncReadLimits, QObject* parent = nullptr);
    ~AsyncReads() override;

    bool startRead(const QUrl& url, const QString& path, int32_t options) override;
    bool cancelRead(const QString& path) override;
    // Reads under way.
    int running() const { return static_cast<int>(reads_.size()); }

private:
    struct Read {
        QString path;
        FileTransfer* transfer;
        bool hadData = false;
    };
    void onProgress(FileTransfer* transfer, qint64 received, qint64 total);
    void onFinished(FileTransfer* transfer, Outcome outcome);
    std::vector<Read>::iterator find(FileTransfer* transfer);

    Limits limits_;
    std::vector<Read> reads_;
};

} // namespace plat::net

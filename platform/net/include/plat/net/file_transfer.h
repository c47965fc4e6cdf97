#pragma once
// One read of an address into a file. The body goes to a temporary file beside the target as it
// arrives, so memory stays flat whatever its size; the temporary file replaces the target only
// when the body is whole. Any other end (an answer that fails, a write that fails, a cancel)
// removes the temporary file and leaves the target as it was.
#include <plat/net/export.h>
#include <plat/net/transfer.h>

#include <QObject>
#include <QSaveFile>
#include <QString>
#include <QUrl>

namespace plat::net {

class PLAT_NET_EXPORT FileTransfer : public QObject {
    Q_OBJECT

public:
    explicit FileTransfer(QObject* parent = nullptr);
    ~FileTransfer() override;

    // Starts reading url into the file at path. finished() follows exactly once, from the event
    // loop when the address is refused or no temporary file can be made beside path.
    void start(const QUrl& url, const QString& path, const Limits& limits = {});
    // Stops a running read: it finishes with Cancelled.
    void cancel();

    bool isRunning() const { return running_; }
    Outcome outcome() const { return outcome_; }
    // Bytes of the body read (and written) so far.
    qint64 received() const { return transfer_.received(); }

signals:
    void progress(qint64 received, qint64 total);
    void redirected(const QUrl& target);
    // Done only once the file stands whole at its path.
    void finished(plat::net::Outcome outcome);

private:
    void onTransferFinished(Outcome outcome);
    void end(Outcome outcome);

    QSaveFile file_;
    Transfer transfer_; // declared after the file it writes, so it ends first
    bool running_ = false;
    Outcome outcome_ = Outcome::Done;
};

} // namespace plat::net
